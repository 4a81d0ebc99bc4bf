/*
 * Converts clock moments to quoted local timestamps with a UTC offset and back, and to local day
 * numbers. Parse walks the text with one shared position that the small readers advance, checks
 * the ranges, then converts through UTC or the local zone depending on whether an offset was
 * given. What ToJson writes, Parse reads back to within 100 ns for moments from 1970 to 2199.
 */
#include "ads/LocalDateTime.h"

#include <charconv>
#include <ctime>

#include <fmt/format.h>

namespace {

using std::chrono::duration_cast;
using std::chrono::seconds;
using std::chrono::system_clock;

constexpr long long kTicksPerSecond = 10'000'000;   // the serializer's 100 ns units
constexpr std::time_t kEndSeconds = 7'258'118'400;  // 2200-01-01T00:00:00Z

std::tm LocalOf(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// Reads exactly `digits` decimal digits at `at`; advances past them.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t digits, int& out) {
    if (at + digits > text.size())
        return false;
    const char* first = text.data() + at;
    // The digit check comes first because from_chars would accept a minus sign. Callers ask for at
    // most four digits, so the int cannot overflow.
    for (std::size_t i = 0; i < digits; ++i) {
        if (first[i] < '0' || first[i] > '9')
            return false;
    }
    std::from_chars(first, first + digits, out);
    at += digits;
    return true;
}

// A mismatch leaves the position alone, which lets Parse try 'T' and then a space at the same
// place.
bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

// "+hh:mm", "+hhmm", "Z" or nothing; seconds east of UTC, or nullopt for
// local time. `ok` is false when something else follows.
std::optional<int> ReadOffset(std::string_view text, std::size_t& at, bool& ok) {
    ok = true;
    if (at == text.size())
        return std::nullopt;
    if (text[at] == 'Z' && at + 1 == text.size()) {
        ++at;
        return 0;
    }
    if (text[at] != '+' && text[at] != '-') {
        ok = false;
        return std::nullopt;
    }
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    int hours = 0;
    int minutes = 0;
    ok = ReadNumber(text, at, 2, hours);
    if (ok && at < text.size() && text[at] == ':')
        ++at;
    ok = ok && ReadNumber(text, at, 2, minutes) && at == text.size() && hours <= 14 && minutes < 60;
    // Computed even when the text was malformed, so the caller must test `ok` first. For "+05:30"
    // it is 5 * 3600 + 30 * 60 = 19800.
    return sign * (hours * 3600 + minutes * 60);
}

}  // namespace

std::string LocalDateTime::ToJson(TimePoint moment) {
    // Floor, not truncation, keeps the fraction non-negative before 1970: -0.25 s becomes second
    // -1 plus 0.75 s.
    const auto whole = std::chrono::floor<seconds>(moment);
    const std::time_t t = system_clock::to_time_t(whole);
    const std::tm local = LocalOf(t);
    const long long ticks =
        duration_cast<std::chrono::nanoseconds>(moment - whole).count() / 100 % kTicksPerSecond;
    const long offset = local.tm_gmtoff;
    // The sign is printed separately, so hours and minutes need a positive value: -12600 gives
    // "-03:30".
    const long magnitude = offset < 0 ? -offset : offset;
    return fmt::format("\"{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}\"",
                       local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec, ticks, offset < 0 ? '-' : '+', magnitude / 3600,
                       magnitude / 60 % 60);
}

std::optional<LocalDateTime::TimePoint> LocalDateTime::Parse(std::string_view stored) {
    std::string_view text = stored;
    // The quotes are optional; the size test stops a lone quote from counting as both ends.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    std::size_t at = 0;
    std::tm fields{};
    int year = 0;
    int month = 0;
    int day = 0;
    if (!ReadNumber(text, at, 4, year) || !Expect(text, at, '-') ||
        !ReadNumber(text, at, 2, month) || !Expect(text, at, '-') ||
        !ReadNumber(text, at, 2, day) || !(Expect(text, at, 'T') || Expect(text, at, ' ')) ||
        !ReadNumber(text, at, 2, fields.tm_hour) || !Expect(text, at, ':') ||
        !ReadNumber(text, at, 2, fields.tm_min) || !Expect(text, at, ':') ||
        !ReadNumber(text, at, 2, fields.tm_sec))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || fields.tm_hour > 23 ||
        fields.tm_min > 59 || fields.tm_sec > 60)
        return std::nullopt;
    long long ticks = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        // The first digit is worth a tenth of a second: ".25" adds 2,000,000 and 500,000 ticks, a
        // quarter second. After seven digits the scale is 0, so further digits are read but add
        // nothing.
        long long scale = kTicksPerSecond / 10;
        const std::size_t first = at;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            ticks += (text[at] - '0') * scale;
            scale /= 10;
        }
        if (at == first)
            return std::nullopt;
    }
    bool ok = true;
    const std::optional<int> offset = ReadOffset(text, at, ok);
    if (!ok)
        return std::nullopt;
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    std::time_t t = 0;
    if (offset) {
        // The fields are read as UTC, then the offset is taken off: 12:00 at +02:00 is 10:00 UTC.
        t = timegm(&fields) - *offset;
    } else {
        // -1 lets mktime work out daylight saving for that date; the zeroed field would claim
        // standard time and shift summer moments.
        fields.tm_isdst = -1;
        t = std::mktime(&fields);
    }
    // The clock counts nanoseconds in 64 bits, from 1677 to 2262: a moment
    // outside 1970-2199, or the time between it and now, would overflow it.
    // (mktime's failure, -1, is outside too.)
    if (t < 0 || t >= kEndSeconds)
        return std::nullopt;
    return system_clock::from_time_t(t) +
           duration_cast<system_clock::duration>(std::chrono::nanoseconds(ticks * 100));
}

// Packs the date as yyyymmdd, so 5 March 2024 gives 20240305 and later days compare greater.
int LocalDateTime::LocalDay(TimePoint moment) {
    const std::tm local = LocalOf(system_clock::to_time_t(moment));
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}
