#pragma once

#include <cstddef>
#include <string>

namespace engine {

// A file mapped read-only into memory for as long as this lives; empty when
// it cannot be (data() nullptr, logged by nobody: the caller falls back to
// reading the file).
class MappedFile {
public:
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const void* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine
