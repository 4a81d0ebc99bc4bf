/*
 * Converts parsed JSON values into record fields and back, refusing a value that does not fit
 * rather than altering it. ParseObject yields the object; a Reader then looks up each visited key
 * through Find and converts or checks the value before assigning it. A refused value therefore
 * leaves the field as it was, and the reader's flag, if given, is raised. Writer takes the same
 * field visit in the other direction.
 */
#include "backend/JsonFields.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "diagnostics/VKLog.h"
#include "engine/render/Utf8.h"

namespace Velkor::Framework::Update::JsonFields {

using nlohmann::json;

// The result points into `object`, so it is valid only while that object lives unchanged.
const json* Find(const json& object, const char* key) {
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

void LogWrongKind(std::string_view record, const char* key, const json& value) {
    VKLog::WarnFormat("{0}: key \"{1}\" holds a {2}, left at its default", record, key,
                      value.type_name());
}

std::optional<std::int32_t> AsInt32(const json& value) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    // Unsigned comes first because is_number_integer() is true for unsigned values too. Read as
    // int64, 18446744073709551615 would become -1 and pass the range test below.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(highest))
            return static_cast<std::int32_t>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= lowest && number <= highest)
            return static_cast<std::int32_t>(number);
    } else if (value.is_number_float()) {
        const double number = value.get<double>();
        // The range is tested before the cast, which is undefined for a double outside int32. NaN
        // fails the first comparison; infinity passes it but fails the range.
        if (std::trunc(number) == number && number >= static_cast<double>(lowest) &&
            number <= static_cast<double>(highest)) {
            return static_cast<std::int32_t>(number);
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> AsLenientInt32(const json& value) {
    if (!value.is_string())
        return AsInt32(value);
    // Backends written in PHP often send numbers as text: "3", " 3 ".
    const std::string& text = value.get_ref<const std::string&>();
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    // One past the last kept character: " 3 " gives first = 1 and last = 2.
    const std::size_t last = text.find_last_not_of(" \t") + 1;
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data() + first, text.data() + last, number);
    // "12a" stops before the "a" and "2147483648" is out of range; both are refused, not cut
    // short.
    if (error != std::errc() || end != text.data() + last)
        return std::nullopt;
    return number;
}

std::optional<json> ParseObject(std::string_view text, std::string_view record) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return std::nullopt;
    // The false turns exceptions off, so bad text comes back as a discarded value.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        VKLog::WarnFormat("{0}: the text is no JSON ({1} bytes)", record, text.size());
        return std::nullopt;
    }
    if (value.is_null())
        return std::nullopt;
    if (!value.is_object()) {
        VKLog::WarnFormat("{0}: the text is a JSON {1}, not an object", record, value.type_name());
        return std::nullopt;
    }
    return value;
}

// The flag is only ever set here, so one flag can collect failures across nested records.
void Reader::wrong(const char* key, const json& value) {
    LogWrongKind(record_, key, value);
    if (wrongKind_ != nullptr)
        *wrongKind_ = true;
}

void Reader::operator()(const char* key, std::int32_t& field) {
    const json* value = Find(object_, key);
    if (value == nullptr)
        return;
    if (std::optional<std::int32_t> number = AsLenientInt32(*value))
        field = *number;
    else
        wrong(key, *value);
}

namespace {

// Why a text does not fit its field; nullptr when it does.
const char* Unfit(const std::string& text, std::size_t maxChars) {
    // The limit also selects the rule: up to 48 characters means a name, where line breaks and
    // tabs are refused.
    const bool name = maxChars <= kNameChars;
    std::size_t chars = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t at = pos;
        const char32_t c = engine::Utf8::Next(text, pos);
        // A replacement character really present in the text is the bytes EF BF BD and is
        // accepted; from other bytes it marks a decoding failure.
        if (c == engine::Utf8::kReplacement && text.compare(at, pos - at, "\xEF\xBF\xBD") != 0)
            return "bytes that are no UTF-8";
        const bool lineOrTab = c == U'\n' || c == U'\r' || c == U'\t';
        if ((c < 0x20 && (name || !lineOrTab)) || (c >= 0x7f && c <= 0x9f) || c == 0x2028 ||
            c == 0x2029)
            return "a control character";
        // Counts decoded characters, not bytes: 48 three-byte characters fit a name with 144
        // bytes.
        if (++chars > maxChars)
            return "more characters than the field holds";
    }
    return nullptr;
}

}  // namespace

void Reader::operator()(const char* key, std::optional<std::string>& field, std::size_t maxChars) {
    const json* value = Find(object_, key);
    if (value == nullptr)
        return;
    if (!value->is_string()) {
        wrong(key, *value);
        return;
    }
    const std::string& text = value->get_ref<const std::string&>();
    if (const char* why = Unfit(text, maxChars)) {
        VKLog::WarnFormat(
            "{0}: key \"{1}\" holds a text of {2} bytes with {3}, left at its default", record_,
            key, text.size(), why);
        if (wrongKind_ != nullptr)
            *wrongKind_ = true;
        return;
    }
    field = text;
}

// The unnamed limit lets Fields make the same call for reading and writing; it is not enforced
// here. Find treats the null as missing, so an absent text reads back as absent.
void Writer::operator()(const char* key, const std::optional<std::string>& field, std::size_t) {
    if (field)
        out[key] = *field;
    else
        out[key] = nullptr;
}

}  // namespace Velkor::Framework::Update::JsonFields
