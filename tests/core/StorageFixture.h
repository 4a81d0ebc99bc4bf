/*
 * Gives each storage test its own folder on disk and a ConfigTable that reads its resources from a
 * map in memory. The table is built on the first call of table(), so a test can lay out save files
 * and resources before it, and the folder goes when the test ends.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/BasePlayerData.h"
#include "core/ConfigTable.h"

namespace storage_testing {

namespace fs = std::filesystem;

inline constexpr const char* kBom = "\xEF\xBB\xBF";

// A ConfigTable over a fresh temporary data folder and level-table resources
// the test puts into resources_.
class StorageFixture : public ::testing::Test {
protected:
    StorageFixture() {
        // mkdtemp writes the final name over the X's, so it needs a writable string.
        std::string pattern = (fs::temp_directory_path() / "shudu-save-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
    }
    ~StorageFixture() override { fs::remove_all(folder_); }

    ConfigTable& table() {
        if (!table_) {
            table_ = std::make_unique<ConfigTable>(ConfigTable::Platform{
                [this] { return folder_.string(); },
                [this](const std::string& name) -> std::optional<std::string> {
                    // Looked up at each request, so entries added after the table was built are
                    // found too.
                    auto it = resources_.find(name);
                    if (it == resources_.end())
                        return std::nullopt;
                    return it->second;
                }});
        }
        return *table_;
    }

    fs::path save() const { return folder_ / "localData.json"; }
    fs::path volume() const { return folder_ / "Volume.json"; }

    // Unchanged bytes, without newline translation; a file that cannot be opened gives an empty
    // string.
    static std::string bytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
    std::map<std::string, std::string> resources_;
    std::unique_ptr<ConfigTable> table_;
};

}  // namespace storage_testing
