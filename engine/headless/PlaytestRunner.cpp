/*
 * Plays a parsed script command by command through a HeadlessDriver and writes notes, failures and
 * a summary to out_. Run drives the loop and run carries out one command, handing clicks and
 * expectations to their own methods. Problems go through fail, which counts and prints them
 * without stopping the script, so one run can show several.
 */
#include "engine/headless/PlaytestRunner.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using Kind = PlaytestCommand::Kind;

// Quoted, with line breaks shown as \n, so that a mismatch in spaces or
// lines is visible.
std::string quoted(const std::string& text) {
    // Double quotes are escaped too, so the closing quote is clear: a"b is shown as "a\"b".
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"')
            out += "\\\"";
        else
            out += c;
    }
    return out + "\"";
}

// The press went to the object aimed at, to something inside it (a label),
// or to a parent that takes it (a button's background).
bool landsOn(const GameObject* hit, const GameObject& target) {
    // Climbs from the hit, then from the target, so either may contain the other. Two siblings
    // under one panel do not match, although they share a parent. A null hit never matches: the
    // first loop is skipped and the second compares only real objects.
    for (const GameObject* o = hit; o != nullptr; o = o->parent()) {
        if (o == &target)
            return true;
    }
    for (const GameObject* o = &target; o != nullptr; o = o->parent()) {
        if (o == hit)
            return true;
    }
    return false;
}

// Tells which commands must count as failed when a quit keeps them from running.
bool isExpectation(Kind kind) {
    return kind == Kind::ExpectText || kind == Kind::ExpectScene;
}

}  // namespace

// The object's own Text comes before one further down, so a path may name a button and still find
// its label. May return nullptr.
const Text* PlaytestRunner::TextOf(const GameObject& object) {
    if (const Text* own = object.GetComponent<Text>())
        return own;
    return object.GetComponentInChildren<Text>(true);
}

// True when nothing has failed. The counters are members and are not reset here, so another Run on
// the same runner adds to them.
bool PlaytestRunner::Run(const PlaytestScript& script) {
    const auto& commands = script.commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // Checked before each command, because any frame stepped by the one before may have
        // carried out a quit.
        if (driver_.runtime().engine().hasQuit()) {
            for (std::size_t j = i; j < commands.size(); ++j) {
                // Only expectations fail here; clicks, waits and the like after a quit are dropped
                // silently. A script whose last command is the quit therefore passes.
                if (isExpectation(commands[j].kind))
                    fail(commands[j], "not run: the app had quit");
            }
            break;
        }
        run(commands[i]);
    }
    // The first number is the script's length, including commands a quit cut off; expectations_
    // holds only those that ran.
    out_ << fmt::format("playtest: {} command(s), {} expectation(s), {} failure(s)\n",
                        commands.size(), expectations_, failures_);
    return failures_ == 0;
}

void PlaytestRunner::run(const PlaytestCommand& command) {
    HeadlessRuntime& runtime = driver_.runtime();
    switch (command.kind) {
        case Kind::Dt:
            // Stays in force for later commands: the runtime uses it for every frame stepped
            // without a time of its own, including those inside clicks.
            runtime.setFrameTime(command.seconds);
            break;
        case Kind::Frames:
            runtime.StepFrames(command.count);
            break;
        case Kind::Wait:
            runtime.RunFor(command.seconds);
            break;
        case Kind::Click:
            click(command);
            break;
        case Kind::Key:
            driver_.Key(command.key);
            break;
        case Kind::Type:
            driver_.Type(command.text);
            break;
        case Kind::Screenshot: {
            // With std::filesystem, an absolute path in the command replaces the output folder
            // instead of being added to it.
            const std::filesystem::path file = outputFolder_ / command.path;
            if (driver_.Screenshot(file.string()))
                out_ << fmt::format("screenshot: {}\n", std::filesystem::absolute(file).string());
            else
                fail(command, "the screenshot could not be written");
            break;
        }
        case Kind::ExpectText:
            expectText(command);
            break;
        case Kind::ExpectScene:
            expectScene(command);
            break;
        case Kind::Quit:
            Application::Quit();
            // Gives the engine a frame to carry out the quit, which Run looks for before the next
            // command.
            runtime.Step();
            break;
    }
}

void PlaytestRunner::click(const PlaytestCommand& command) {
    // Resolved here and not by the driver's path overload, so that a wrong path is reported as a
    // failure.
    GameObject* target = HeadlessDriver::Find(command.path);
    if (target == nullptr) {
        fail(command, "no object at this path");
        return;
    }
    const std::string aimedAt = target->path();
    const HeadlessDriver::ClickResult result = driver_.Click(*target);
    // Not a failure, as a real click there does the same; but worth knowing
    // when a script does not do what it seems to.
    if (!landsOn(result.hit, *target)) {
        out_ << fmt::format("line {}: note: the click at {} landed on {}\n", command.line, aimedAt,
                            result.hit != nullptr ? result.hit->path() : "nothing");
    }
}

void PlaytestRunner::expectText(const PlaytestCommand& command) {
    // Counted before any check, so an expectation whose object is missing still shows in the
    // summary.
    ++expectations_;
    GameObject* object = HeadlessDriver::Find(command.path);
    if (object == nullptr) {
        fail(command, "no object at this path");
        return;
    }
    const Text* label = TextOf(*object);
    if (label == nullptr) {
        fail(command, "the object has no Text");
        return;
    }
    // Comes before the comparison: the right text on an inactive or disabled label still fails, as
    // a player would not see it.
    if (!label->gameObject().activeInHierarchy() || !label->enabled()) {
        fail(command,
             fmt::format("nothing is shown: the Text {} is hidden", quoted(label->text())));
        return;
    }
    // The match is exact, including case, spaces and line breaks.
    if (label->text() != command.text)
        fail(command,
             fmt::format("expected {}, shown {}", quoted(command.text), quoted(label->text())));
}

void PlaytestRunner::expectScene(const PlaytestCommand& command) {
    ++expectations_;
    const std::string& active = SceneManager::GetActiveScene().name();
    // Compares with the scene active now; no frame is stepped to wait for a load.
    if (active != command.path)
        fail(command, fmt::format("expected scene \"{}\", the active scene is \"{}\"", command.path,
                                  active));
}

void PlaytestRunner::fail(const PlaytestCommand& command, const std::string& what) {
    ++failures_;
    out_ << fmt::format("line {}: {}: {}\n", command.line, command.source, what);
}

}  // namespace engine
