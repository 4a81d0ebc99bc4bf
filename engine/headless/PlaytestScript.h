#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/KeyCode.h"

namespace engine {

// One line of a playtest script.
struct PlaytestCommand {
    enum class Kind {
        Dt,           // dt SECONDS        frame time of the frames that follow
        Frames,       // frames N          step N frames
        Wait,         // wait SECONDS      step frames until SECONDS have passed
        Click,        // click PATH        press and release at the object's centre
        Key,          // key NAME          press and release a key
        Type,         // type TEXT         commit TEXT as typed text
        Screenshot,   // screenshot FILE   write the output as a PNG
        ExpectText,   // expect-text PATH TEXT
        ExpectScene,  // expect-scene NAME
        Quit,         // quit              quit the app; the script ends
    };

    Kind kind = Kind::Frames;
    int line = 0;
    std::string source;  // the line as written, for messages
    std::string path;    // Click, ExpectText; the file of Screenshot; the name of ExpectScene
    std::string text;    // Type, ExpectText
    float seconds = 0;   // Dt, Wait
    int count = 0;       // Frames
    KeyCode key = KeyCode::None;
};

// A playtest script: one command a line; blank lines and lines starting with
// "#" are skipped. PATH and NAME are one word. TEXT is the rest of the line;
// written in double quotes it may start or end with spaces or be empty, and
// "\n", "\"" and "\\" stand for a line break, a quote and a backslash.
class PlaytestScript {
public:
    struct Parsed;
    // Every line is checked; the errors name their lines.
    static Parsed Parse(std::string_view source);
    static Parsed Load(const std::string& file);

    const std::vector<PlaytestCommand>& commands() const { return commands_; }

private:
    std::vector<PlaytestCommand> commands_;
};

struct PlaytestScript::Parsed {
    std::optional<PlaytestScript> script;  // set when there are no errors
    std::vector<std::string> errors;
};

}  // namespace engine
