#pragma once

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// Makes a data folder refuse writes as a device's storage can: mounted
// read-only, or full. The folder keeps the files it had. Tests run as root
// in CI, where permissions stop nothing, so both faults are real mounts
// (a read-only bind mount of the folder onto itself; a small tmpfs filled to
// the last byte); without root, read-only falls back to a folder without
// write permission and full is not available. Undone when destroyed.
class DataFolderFault {
public:
    enum class Kind { ReadOnly, Full };

    static const char* Name(Kind kind) { return kind == Kind::ReadOnly ? "read-only" : "full"; }
    // A test name for a suite run on each kind of fault.
    template <typename Param>
    static std::string TestName(const Param& info) {
        return info.param == Kind::ReadOnly ? "ReadOnly" : "Full";
    }

    // nullptr, with `why` set, when this machine cannot make the fault.
    static std::unique_ptr<DataFolderFault> Make(Kind kind, const std::filesystem::path& folder,
                                                 std::string& why) {
        std::unique_ptr<DataFolderFault> fault(new DataFolderFault(kind, folder));
        if (!(kind == Kind::ReadOnly ? fault->makeReadOnly(why) : fault->makeFull(why)))
            return nullptr;
        return fault;
    }

    ~DataFolderFault() {
        Lift();
        if (!mounted_)
            return;
        if (kind_ == Kind::Full)
            keepAside();
        ::umount2(folder_.c_str(), MNT_DETACH);
        if (kind_ == Kind::Full)
            bringBack();
    }
    DataFolderFault(const DataFolderFault&) = delete;
    DataFolderFault& operator=(const DataFolderFault&) = delete;

    // Writes work again, in the same place (files open stay valid): the
    // folder is writable again, or the space is freed.
    void Lift() {
        if (!applied_)
            return;
        applied_ = false;
        if (permissionsOnly_) {
            ::chmod(folder_.c_str(), mode_);
        } else if (kind_ == Kind::ReadOnly) {
            ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND, nullptr);
        } else {
            std::error_code error;
            std::filesystem::remove(folder_ / kFiller, error);
        }
    }

private:
    static constexpr const char* kFiller = "filler.bin";

    DataFolderFault(Kind kind, std::filesystem::path folder)
        : kind_(kind), folder_(std::move(folder)), aside_(folder_.string() + ".aside") {}

    static std::string errorText() { return std::strerror(errno); }

    bool makeReadOnly(std::string& why) {
        if (::mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) == 0) {
            mounted_ = true;
            if (::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                        nullptr) == 0) {
                applied_ = true;
                return true;
            }
            why = "cannot remount read-only: " + errorText();
            return false;
        }
        why = "cannot bind-mount the folder: " + errorText();
        if (::geteuid() == 0)
            return false;
        // Not root: permissions hold.
        struct stat st {};
        ::stat(folder_.c_str(), &st);
        mode_ = st.st_mode & 07777;
        if (::chmod(folder_.c_str(), 0555) != 0)
            return false;
        permissionsOnly_ = applied_ = true;
        return true;
    }

    bool makeFull(std::string& why) {
        keepAside();
        const std::string options = "size=" + std::to_string(sizeOf(aside_) + 128 * 1024);
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why = "cannot mount a small tmpfs (needs root): " + errorText();
            bringBack();
            return false;
        }
        mounted_ = applied_ = true;
        bringBack();
        fill();
        return true;
    }

    // The rest of the file system's room, taken by one file: the next write
    // of any size fails with "no space left".
    void fill() {
        std::ofstream filler(folder_ / kFiller, std::ios::binary);
        const std::vector<char> block(4096, 'x');
        for (std::size_t size = block.size(); size > 0 && filler; size /= 2) {
            while (filler.write(block.data(), static_cast<std::streamsize>(size)) &&
                   filler.flush()) {
            }
            filler.clear();
        }
    }

    static std::uintmax_t sizeOf(const std::filesystem::path& folder) {
        std::uintmax_t total = 0;
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
            total += entry.is_regular_file(error) ? entry.file_size(error) + 4096 : 4096;
        return total;
    }

    void keepAside() {
        std::error_code error;
        std::filesystem::remove_all(aside_, error);
        std::filesystem::copy(folder_, aside_, std::filesystem::copy_options::recursive, error);
        for (const auto& entry : std::filesystem::directory_iterator(folder_, error))
            std::filesystem::remove_all(entry.path(), error);
    }

    void bringBack() {
        std::error_code error;
        std::filesystem::copy(aside_, folder_,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing,
                              error);
        std::filesystem::remove_all(aside_, error);
    }

    Kind kind_;
    std::filesystem::path folder_;
    std::filesystem::path aside_;
    bool mounted_ = false;
    bool applied_ = false;
    bool permissionsOnly_ = false;
    mode_t mode_ = 0755;
};

}  // namespace testing_support
