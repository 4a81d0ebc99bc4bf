/*
 * Turns the text of a playtest script into a list of commands, or into errors that name their
 * lines. Load reads a file whole and hands it to Parse, which cuts the text into lines, looks up
 * the first word in kCommands and lets parseArguments fill the fields that kind uses. A faulty
 * line does not stop the parse, so one pass can report several, but a single error withholds the
 * whole script. The helpers work on views into the source; what a command keeps is copied into its
 * own strings.
 */
#include "engine/headless/PlaytestScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include <fmt/format.h>

namespace engine {
namespace {

using Kind = PlaytestCommand::Kind;

struct CommandName {
    std::string_view word;
    Kind kind;
};

// Parse compares whole words, case included, so "Click" is not a command. A kind without a row
// here cannot be written in a script.
constexpr CommandName kCommands[] = {
    {"dt", Kind::Dt},
    {"frames", Kind::Frames},
    {"wait", Kind::Wait},
    {"click", Kind::Click},
    {"key", Kind::Key},
    {"type", Kind::Type},
    {"screenshot", Kind::Screenshot},
    {"expect-text", Kind::ExpectText},
    {"expect-scene", Kind::ExpectScene},
    {"quit", Kind::Quit},
};

// '\r' counts as space so that lines ending in "\r\n" lose it when trimmed. '\n' is absent because
// Parse has already cut the text there.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view trim(std::string_view s) {
    s = trimLeft(s);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// The first word of `rest`, which then holds what follows it.
std::string_view takeWord(std::string_view& rest) {
    // Leading space goes first, so an empty word means that nothing else was left. From "key  A"
    // the word is "key" and `rest` becomes "  A".
    rest = trimLeft(rest);
    std::size_t end = 0;
    while (end < rest.size() && !isSpace(rest[end]))
        ++end;
    std::string_view word = rest.substr(0, end);
    rest = rest.substr(end);
    return word;
}

// Without a quote at both ends the text is returned as it stands, backslashes included. nullopt
// means an unknown escape, and `error` is set then.
std::optional<std::string> unquote(std::string_view text, std::string& error) {
    text = trim(text);
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return std::string(text);
    std::string out;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        char c = text[i];
        // The bound keeps the closing quote from being taken as an escaped character. In "a\"
        // (four characters with its quotes) the backslash is at 2, and 2 + 2 < 4 fails, so it is
        // kept as a plain backslash.
        if (c == '\\' && i + 2 < text.size()) {
            const char next = text[++i];
            if (next == 'n') {
                out += '\n';
            } else if (next == '"' || next == '\\') {
                out += next;
            } else {
                error = fmt::format("unknown escape \\{} in the text", next);
                return std::nullopt;
            }
            continue;
        }
        out += c;
    }
    return out;
}

// The whole word must be a number: "0.5s" fails because `end` stops at the "s". from_chars also
// accepts "inf" and "nan", hence the finite check. `out` is untouched on failure.
bool readSeconds(std::string_view word, float& out, bool allowZero) {
    float value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return false;
    if (value < 0 || (!allowZero && value == 0))
        return false;
    out = value;
    return true;
}

// "2.5" fails because parsing stops at the dot, and a number too large for int fails through `ec`.
bool readCount(std::string_view word, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < 0)
        return false;
    out = value;
    return true;
}

// Fills `command` from the words after the command word; an error text or "".
std::string parseArguments(PlaytestCommand& command, std::string_view rest) {
    std::string error;
    switch (command.kind) {
        case Kind::Dt:
        case Kind::Wait: {
            const std::string_view word = takeWord(rest);
            // Only wait may be zero; "dt 0" is an error.
            if (!readSeconds(word, command.seconds, command.kind == Kind::Wait))
                return command.kind == Kind::Dt ? "dt needs a frame time in seconds above 0"
                                                : "wait needs seconds, 0 or more";
            break;
        }
        case Kind::Frames:
            if (!readCount(takeWord(rest), command.count))
                return "frames needs a whole number, 0 or more";
            break;
        case Kind::Key: {
            const std::string_view word = takeWord(rest);
            const auto key = KeyCodeFromName(word);
            if (!key)
                return fmt::format("unknown key \"{}\"", word);
            command.key = *key;
            break;
        }
        case Kind::Click:
        case Kind::ExpectScene:
        case Kind::Screenshot:
            // These take one word, so "click A B" stores "A" and the check at the end reports "B".
            command.path = std::string(takeWord(rest));
            if (command.path.empty())
                return command.kind == Kind::Screenshot ? "screenshot needs a file"
                       : command.kind == Kind::Click    ? "click needs a path"
                                                        : "expect-scene needs a scene name";
            break;
        case Kind::ExpectText: {
            command.path = std::string(takeWord(rest));
            if (command.path.empty())
                return "expect-text needs a path and a text";
            // The text owns the rest of the line, so this case returns before the check for
            // leftover words.
            auto text = unquote(rest, error);
            if (!text)
                return error;
            command.text = std::move(*text);
            return "";
        }
        case Kind::Type: {
            auto text = unquote(rest, error);
            if (!text)
                return error;
            command.text = std::move(*text);
            return "";
        }
        case Kind::Quit:
            break;
    }
    // Reached by the kinds with a fixed number of words: "quit now" is refused here.
    if (!trim(rest).empty())
        return fmt::format("unexpected \"{}\" after the command", trim(rest));
    return "";
}

}  // namespace

PlaytestScript::Parsed PlaytestScript::Parse(std::string_view source) {
    Parsed result;
    PlaytestScript script;
    int lineNumber = 0;
    std::size_t start = 0;
    // A last line without a line break is still read: for "quit", `end` becomes 4 and `start` 5,
    // which ends the loop.
    while (start <= source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos)
            end = source.size();
        const std::string_view line = trim(source.substr(start, end - start));
        // Counted before blank lines and remarks are skipped, so the numbers match the file.
        ++lineNumber;
        start = end + 1;
        if (line.empty() || line.front() == '#')
            continue;
        std::string_view rest = line;
        const std::string_view word = takeWord(rest);
        const CommandName* name = nullptr;
        for (const CommandName& c : kCommands) {
            if (c.word == word)
                name = &c;
        }
        if (name == nullptr) {
            result.errors.push_back(
                fmt::format("line {}: unknown command \"{}\"", lineNumber, word));
            continue;
        }
        PlaytestCommand command;
        command.kind = name->kind;
        command.line = lineNumber;
        command.source = std::string(line);
        if (std::string error = parseArguments(command, rest); !error.empty()) {
            result.errors.push_back(fmt::format("line {}: {}", lineNumber, error));
            continue;
        }
        script.commands_.push_back(std::move(command));
    }
    // A source without commands still gives a script, an empty one; only errors leave it unset.
    if (result.errors.empty())
        result.script = std::move(script);
    return result;
}

PlaytestScript::Parsed PlaytestScript::Load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Parsed failed;
        failed.errors.push_back(fmt::format("cannot read the script {}", file));
        return failed;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lives until Parse returns, and the result holds copies, so no view
    // outlives it.
    return Parse(text.str());
}

}  // namespace engine
