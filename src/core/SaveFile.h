#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>

// One JSON save file in the app's data folder (UTF-8 with a byte-order
// mark). Writes go to a temporary file that replaces the old one only once
// it is whole on disk, so a crash mid-write leaves the old save. A file that
// cannot be read as a JSON object is never written over: it is moved aside
// under a new name first.
class SaveFile {
public:
    enum class State {
        Missing,  // no save yet (also an empty file, or one just moved aside)
        Object,   // a JSON object; see text and object
        Blocked,  // unreadable and could not be moved aside: do not write
    };
    struct Contents {
        State state = State::Missing;
        std::string text;  // without the byte-order mark
        nlohmann::json object;
    };

    explicit SaveFile(std::string path) : _path(std::move(path)) {}

    const std::string& path() const { return _path; }

    // Reads the file for a change or a load. A file whose text is no JSON
    // object is moved aside (logged) and reported as Missing.
    Contents Load() const;

    // Replaces the file whole; false (logged) when it could not be written.
    bool Write(std::string_view text) const;

    // The name a broken save is kept under: path.corrupt-<local time>, with
    // a counter when that name is taken.
    static std::string AsideName(const std::string& path);

private:
    Contents setAside(std::string_view why) const;

    std::string _path;
};
