/*
 * Copies text character by character, turning what could disturb a log line into escapes and
 * stopping at the byte limit.
 */
#include "diagnostics/LogText.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/render/Utf8.h"

namespace {

void AppendEscape(std::string& out, unsigned char byte) {
    switch (byte) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\\':
            out += "\\\\";
            return;
        default:
            out += fmt::format("\\x{:02x}", byte);
    }
}

// C0 and C1 controls, DEL, and the Unicode line and paragraph separators.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
}

}  // namespace

std::string LogText::Escape(std::string_view text, std::size_t maxBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 8);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t at = pos;
        const char32_t c = engine::Utf8::Next(text, pos);
        // The limit counts input bytes, not the longer escapes. With a limit of 200, a three-byte
        // character starting at byte 199 would end at 202, so it is left out whole and pos goes
        // back to 199, which also triggers the length note below.
        if (pos > maxBytes) {
            pos = at;
            break;
        }
        const std::string_view bytes = text.substr(at, pos - at);
        // A genuine U+FFFD in the input is these three bytes and is kept; other bytes decoded to
        // it are escaped.
        const bool malformed = c == engine::Utf8::kReplacement && bytes != "\xEF\xBF\xBD";
        if (malformed || c == U'\\' || IsControl(c)) {
            for (const char byte : bytes)
                AppendEscape(out, static_cast<unsigned char>(byte));
        } else {
            out += bytes;
        }
    }
    if (pos < text.size())
        out += fmt::format("…({} bytes)", text.size());
    return out;
}
