#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Local date-times as the ad limits store them: a JSON string in ISO 8601
// with the local UTC offset and seven fraction digits, the serializer's
// form ("\"2024-06-01T08:30:00.1234567+08:00\"").
struct LocalDateTime {
    using TimePoint = std::chrono::system_clock::time_point;

    LocalDateTime() = delete;

    static TimePoint Now() { return std::chrono::system_clock::now(); }
    // The moment in its stored form, in this machine's local time.
    static std::string ToJson(TimePoint moment);
    static std::string NowJson() { return ToJson(Now()); }
    // A stored form back to its moment. Accepted: the JSON string or its bare
    // text; "T" between date and time; an optional fraction of any length;
    // an offset "Z", "+hh:mm", "+hhmm" or none (then local time); a moment
    // from 1970 to 2199. nullopt for anything else (outside input: never
    // throws).
    static std::optional<TimePoint> Parse(std::string_view stored);
    // The local calendar day of a moment as one comparable number, yyyymmdd.
    static int LocalDay(TimePoint moment);
};
