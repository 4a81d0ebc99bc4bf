#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/headless/PlaytestScript.h"

namespace engine {

class GameObject;
class HeadlessDriver;
class Text;

// Runs a playtest script through a HeadlessDriver, command by command, and
// reports on `out`: every failed expectation or command with its line and
// what was there instead, and a closing summary. Failures do not stop the
// run; the app quitting does (what follows is reported as not run).
class PlaytestRunner {
public:
    PlaytestRunner(HeadlessDriver& driver, std::ostream& out) : driver_(driver), out_(out) {}

    // True when every command ran and every expectation held.
    bool Run(const PlaytestScript& script);

    // Where relative screenshot paths land; the working folder by default.
    void SetOutputFolder(std::filesystem::path folder) { outputFolder_ = std::move(folder); }

    int failures() const { return failures_; }
    int expectations() const { return expectations_; }

    // What expect-text compares: the Text on the object, else the first one
    // below it. nullptr when there is none.
    static const Text* TextOf(const GameObject& object);

private:
    void run(const PlaytestCommand& command);
    void click(const PlaytestCommand& command);
    void expectText(const PlaytestCommand& command);
    void expectScene(const PlaytestCommand& command);
    void fail(const PlaytestCommand& command, const std::string& what);

    HeadlessDriver& driver_;
    std::ostream& out_;
    std::filesystem::path outputFolder_;
    int failures_ = 0;
    int expectations_ = 0;
};

}  // namespace engine
