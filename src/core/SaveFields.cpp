/*
 * Reads typed fields from a JSON object so that a bad value never reaches the caller. Each reader
 * looks its key up, tests the kind and, where asked, the range, then returns the converted value
 * or hands the lookup's result to one shared fallback that logs and returns the default. The
 * looked-up pointer carries the reason: null for a missing key, non-null for a value that was
 * refused. ForWriting serves the other direction and prepares a float for storage.
 */
#include "core/SaveFields.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "diagnostics/VKLog.h"

namespace SaveFields {
namespace {

using nlohmann::json;

// The pointer refers into object, so it is valid only while that object lives unchanged. An array
// or null counts as having no keys.
const json* find(const json& object, const char* key) {
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Enough of a wrong value to recognise it in the log.
std::string shortDump(const json& value) {
    constexpr std::size_t limit = 60;
    // The replace handler matters: with the default one, dump throws on text that is not valid
    // UTF-8.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() <= limit)
        return text;
    std::size_t cut = limit;
    // Steps back over UTF-8 continuation bytes so that no character is split. If byte 60 is the
    // second half of a two-byte character, the cut moves to 59 and the whole character is dropped.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "...";
}

// The default goes through JSON too, so both values look alike in the log, strings in quotes.
template <typename T>
T fallBack(std::string_view record, const char* key, const json* value, const T& fallback) {
    std::string shown = shortDump(json(fallback));
    if (value == nullptr) {
        VKLog::WarnFormat("{0}: key \"{1}\" is missing, using {2}", record, key, shown);
    } else {
        VKLog::WarnFormat("{0}: key \"{1}\" holds {2}, using {3}", record, key, shortDump(*value),
                          shown);
    }
    return fallback;
}

// Whole numbers written as 12.0 are accepted; 12.9 or 1e12 are no int.
std::optional<int> asInt(const json& value) {
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    // Unsigned must be tested first: is_number_integer is true for unsigned values as well, and
    // one above the int64 range would not survive the signed read.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(highest))
            return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number >= lowest && number <= highest)
            return static_cast<int>(number);
    } else if (value.is_number_float()) {
        double number = value.get<double>();
        // The range is tested before the cast, because converting an out-of-range double to int is
        // undefined. Infinity passes the trunc test but fails here.
        if (std::trunc(number) == number && number >= static_cast<double>(lowest) &&
            number <= static_cast<double>(highest)) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

}  // namespace

int ReadInt(const json& object, std::string_view record, const char* key, int fallback) {
    const json* value = find(object, key);
    if (value != nullptr) {
        if (auto number = asInt(*value))
            return *number;
    }
    return fallBack(record, key, value, fallback);
}

float ReadFloat(const json& object, std::string_view record, const char* key, float fallback) {
    const json* value = find(object, key);
    if (value != nullptr && value->is_number()) {
        double number = value->get<double>();
        // Narrowing a double beyond the float range is undefined, so 1e39 takes the default.
        if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()) {
            return static_cast<float>(number);
        }
    }
    return fallBack(record, key, value, fallback);
}

int ReadIntIn(const json& object, std::string_view record, const char* key, int lowest, int highest,
              int fallback) {
    const json* value = find(object, key);
    if (value != nullptr) {
        if (auto number = asInt(*value); number && *number >= lowest && *number <= highest)
            return *number;
    }
    return fallBack(record, key, value, fallback);
}

float ReadFloatIn(const json& object, std::string_view record, const char* key, float lowest,
                  float highest, float fallback) {
    const json* value = find(object, key);
    if (value != nullptr && value->is_number()) {
        double number = value->get<double>();
        // NaN fails both comparisons, so it needs no test of its own.
        if (number >= static_cast<double>(lowest) && number <= static_cast<double>(highest))
            return static_cast<float>(number);
    }
    return fallBack(record, key, value, fallback);
}

bool ReadBool(const json& object, std::string_view record, const char* key, bool fallback) {
    const json* value = find(object, key);
    if (value != nullptr && value->is_boolean())
        return value->get<bool>();
    return fallBack(record, key, value, fallback);
}

std::string ReadString(const json& object, std::string_view record, const char* key,
                       const std::string& fallback) {
    const json* value = find(object, key);
    if (value != nullptr && value->is_string())
        return value->get<std::string>();
    return fallBack(record, key, value, fallback);
}

// Prints the shortest decimal text that reads back as the same float, then parses that text as a
// double. Should the parse not consume the whole text, the float is simply widened.
double ForWriting(float value) {
    std::string text = fmt::format("{}", value);
    double shortest = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), shortest);
    if (error != std::errc() || end != text.data() + text.size())
        return value;
    return shortest;
}

}  // namespace SaveFields
