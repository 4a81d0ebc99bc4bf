#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Outside data (backend answers and errors, names a player typed, SDK
// messages) as it may stand inside one log line: control characters, the
// backslash and bytes that are no UTF-8 are shown as escapes ("\n", "\x1b",
// "\\"), so no value can end a line or forge one; a value longer than
// `maxBytes` is cut at a character and followed by its length in bytes.
struct LogText {
    static constexpr std::size_t kMaxBytes = 200;

    static std::string Escape(std::string_view text, std::size_t maxBytes = kMaxBytes);
};
