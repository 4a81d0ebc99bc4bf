/*
 * Converts between UTF-8 and UTF-16 one code point at a time and uses that to make and read Java
 * strings. Input that is malformed in either encoding becomes U+FFFD and does not fail. The JNI
 * functions at the end pass UTF-16 with an explicit length, so an embedded U+0000 survives both
 * ways.
 */
#include "engine/platform/java/JavaString.h"

#include <limits>
#include <stdexcept>

namespace engine::java::jni {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// One character from the front of `text`, consuming it; an invalid byte is
// consumed alone and answers U+FFFD.
char32_t NextCodePoint(std::string_view& text) {
    // Needs a non-empty text. The lead byte gives the length and the smallest point that needs
    // that length. For E2 82 AC the point grows from 0x2 to 0x82 to 0x20AC.
    const auto lead = static_cast<unsigned char>(text.front());
    std::size_t length = 0;
    char32_t minimum = 0;
    char32_t point = 0;
    if (lead < 0x80) {
        text.remove_prefix(1);
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        point = lead & 0x07;
    } else {
        text.remove_prefix(1);
        return kReplacement;
    }
    if (text.size() < length) {
        // Only the lead byte is dropped, so the next call starts at the byte after it: a cut-off
        // E2 82 gives two U+FFFD, and a valid character after a stray lead byte is kept.
        text.remove_prefix(1);
        return kReplacement;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(byte)) {
            text.remove_prefix(1);
            return kReplacement;
        }
        point = (point << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and points beyond Unicode are no UTF-8.
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        text.remove_prefix(1);
        return kReplacement;
    }
    text.remove_prefix(length);
    return point;
}

// Expects a point up to 0x10FFFF that is no surrogate; both are settled by Utf16ToUtf8. For
// example, 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for the whole result: no UTF-8 sequence gives more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const char32_t point = NextCodePoint(utf8);
        if (point < 0x10000) {
            out += static_cast<char16_t>(point);
        } else {
            // Beyond the BMP a point takes two units of ten bits each: 0x1F600 has the offset
            // 0xF600, which gives 0xD83D and 0xDE00.
            const char32_t offset = point - 0x10000;
            out += static_cast<char16_t>(0xD800 + (offset >> 10));
            out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // Exact for ASCII only; other text makes the string grow.
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // counts as unpaired.
        if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            const char32_t high = unit - 0xD800;
            const char32_t low = utf16[i + 1] - 0xDC00;
            AppendUtf8(out, 0x10000 + ((high << 10) | low));
            // The low half was used up with the high one; without this step it would be met again
            // as unpaired.
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

LocalRef NewString(JNIEnv& env, std::string_view utf8) {
    const std::u16string utf16 = Utf8ToUtf16(utf8);
    // JNI counts UTF-16 units in a signed jsize, so the limit applies after conversion, not to the
    // UTF-8 length.
    if (utf16.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max()))
        throw std::length_error("text too long for a Java string");
    static_assert(sizeof(jchar) == sizeof(char16_t));
    LocalRef text(env, env.NewString(reinterpret_cast<const jchar*>(utf16.data()),
                                     static_cast<jsize>(utf16.size())));
    ThrowIfPending(env);
    return text;
}

std::optional<std::string> ToUtf8(JNIEnv& env, jstring text) {
    if (text == nullptr)
        return std::nullopt;
    const jsize length = env.GetStringLength(text);
    std::u16string utf16(static_cast<std::size_t>(length), u'\0');
    // Copies into our own buffer, so there are no pinned characters to release. An empty Java
    // string gives empty text, not std::nullopt.
    env.GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    ThrowIfPending(env);
    return Utf16ToUtf8(utf16);
}

}  // namespace engine::java::jni
