/*
 * Loads one save file as a JSON object and replaces it whole, keeping what it cannot use. Load
 * sorts the outcome into states: an absent or blank file is Missing, a failed read is Unreadable
 * and leaves the file in place, and oversized or non-object content goes to setAside, which
 * renames it and reports Missing, or Blocked when the rename fails. Write does not look at these
 * states itself, so callers must load first and hold back on Blocked or Unreadable.
 */
#include "core/SaveFile.h"

#include <sys/stat.h>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "diagnostics/VKLog.h"
#include "framework/TextFile.h"

namespace fs = std::filesystem;

namespace {

// Empty text counts as blank. The unsigned char parameter matters, since isspace is undefined for
// negative values.
bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

// A path whose state cannot be learned counts as taken, so it is neither
// written over nor picked as a name to move a save to.
bool exists(const std::string& path) {
    // symlink_status looks at a link itself, so a dangling link counts as present.
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

}  // namespace

SaveFile::Contents SaveFile::Load() const {
    TextFileRead read = ReadTextFileWhole(_path, kMaxBytes);
    switch (read.status) {
        case TextFileRead::Status::Missing:
            if (!exists(_path))
                return {};
            // Something is there that a read cannot reach: not a damaged save.
            VKLog::ErrorFormat("{0} cannot be reached; it is kept as it is", _path);
            return {State::Unreadable, {}, {}};
        case TextFileRead::Status::IoError:
            VKLog::ErrorFormat("{0} could not be read ({1}); it is kept as it is", _path,
                               std::strerror(read.error));
            return {State::Unreadable, {}, {}};
        case TextFileRead::Status::TooLarge:
            return setAside(fmt::format("it is larger than {} bytes", kMaxBytes));
        case TextFileRead::Status::Read:
            break;
    }
    std::string& text = read.text;
    // Tested before parsing, because blank text would fail to parse and be moved aside as damaged.
    if (isBlank(text)) {
        VKLog::WarnFormat("{0} is empty, starting a new one", _path);
        return {};
    }
    // With exceptions off, a syntax error yields a discarded value instead of a throw.
    nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (object.is_discarded())
        return setAside("it is no valid JSON");
    if (!object.is_object())
        return setAside("it holds no JSON object");
    return {State::Object, std::move(text), std::move(object)};
}

std::optional<SaveFile::Identity> SaveFile::IdentityOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    // The time is folded into nanoseconds: 12 s and 5 ns become 12000000005.
    return Identity{static_cast<unsigned long long>(st.st_dev),
                    static_cast<unsigned long long>(st.st_ino),
                    static_cast<unsigned long long>(st.st_size),
                    static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

bool SaveFile::Write(std::string_view text, const std::function<void()>& placed) const {
    std::error_code error;
    fs::path folder = fs::path(_path).parent_path();
    // A bare file name has no parent folder to create. The error is not examined, as a folder that
    // could not be made shows up as a failed write below.
    if (!folder.empty())
        fs::create_directories(folder, error);
    if (WriteTextFileAtomic(_path, std::string(text), true, placed))
        return true;
    VKLog::ErrorFormat("{0} could not be written; the save on disk is unchanged", _path);
    return false;
}

std::string SaveFile::AsideName(const std::string& path) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::string base = fmt::format("{}.corrupt-{:%Y%m%d-%H%M%S}", path, fmt::localtime(now));
    std::string name = base;
    // Tries the plain name, then -1, -2 and so on, for saves set aside within the same second.
    for (int n = 1; n < 1000 && exists(name); ++n)
        name = fmt::format("{}-{}", base, n);
    return name;
}

SaveFile::Contents SaveFile::setAside(std::string_view why) const {
    std::string aside = AsideName(_path);
    std::error_code error;
    fs::rename(_path, aside, error);
    if (error) {
        VKLog::ErrorFormat(
            "{0} is unusable ({1}) and could not be moved aside ({2}); it is left as it is", _path,
            why, error.message());
        return {State::Blocked, {}, {}};
    }
    VKLog::ErrorFormat("{0} is unusable ({1}); kept as {2}, starting a new one", _path, why, aside);
    return {};
}
