#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// One JSON save file in the app's data folder (UTF-8 with a byte-order
// mark). Writes go to a temporary file that replaces the old one only once
// it is whole on disk, so a crash mid-write leaves the old save. A file that
// was read whole but holds no JSON object, or is past kMaxBytes, is never
// written over: it is moved aside under a new name first. A file that could
// not be read (an I/O error) is left where it is and is not written over.
class SaveFile {
public:
    enum class State {
        Missing,     // no save yet (also an empty file, or one just moved aside)
        Object,      // a JSON object; see text and object
        Blocked,     // unusable and could not be moved aside: do not write
        Unreadable,  // there, but a read failed: keep it, do not write, try again later
    };
    // Far beyond any real save (a record per level of every mode is a few
    // hundred kilobytes); a bigger file is refused rather than parsed.
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

    // What tells one version of the file from another without reading it:
    // a replacing write makes a new inode, an edit in place a new time.
    struct Identity {
        unsigned long long device = 0, inode = 0, size = 0;
        long long modifiedNs = 0;
        bool operator==(const Identity&) const = default;
    };
    // nullopt when the file is not there (or cannot be looked at).
    static std::optional<Identity> IdentityOf(const std::string& path);
    struct Contents {
        State state = State::Missing;
        std::string text;  // without the byte-order mark
        nlohmann::json object;
    };

    explicit SaveFile(std::string path) : _path(std::move(path)) {}

    const std::string& path() const { return _path; }

    // Reads the file for a change or a load. A file whose text is no JSON
    // object, or that is too big, is moved aside (logged) and reported as
    // Missing; one that cannot be read is reported as Unreadable (logged).
    Contents Load() const;

    // Replaces the file whole; false (logged) when it could not be written.
    // `placed` runs once the new file is in place (WriteTextFileAtomic).
    bool Write(std::string_view text, const std::function<void()>& placed = {}) const;

    // Moves a file that was read but holds no record the game can use out
    // of the way (logged with `why`): Missing once it is aside, Blocked
    // when it could not be moved.
    Contents SetAside(std::string_view why) const { return setAside(why); }

    // The name a broken save is kept under: path.corrupt-<local time>, with
    // a counter when that name is taken.
    static std::string AsideName(const std::string& path);

private:
    Contents setAside(std::string_view why) const;

    std::string _path;
};
