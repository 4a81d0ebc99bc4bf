/*
 * Wraps a compiled PCRE2 pattern. The constructor compiles it into Code, which owns and frees it.
 * Each search allocates its own match data and only reads the pattern, so searches can run side by
 * side. FirstMatch copies the named groups into a Match that no longer depends on the subject,
 * while CountMatches steps through the subject and keeps nothing but a count.
 */
#include "diagnostics/NamedGroupRegex.h"

// Has to come before the include: it maps the generic pcre2 names to the 8-bit library, so all
// lengths and offsets here are in bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>

namespace {

struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

PCRE2_SPTR Units(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.data());
}

// The offset of the code point after `offset`, for stepping past an empty match.
std::size_t NextCharacter(std::string_view subject, std::size_t offset) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so a two-byte character at 0 leads to
    // 2. At the end of the subject the result is size + 1, which stops the loop in CountMatches.
    ++offset;
    while (offset < subject.size() && (static_cast<unsigned char>(subject[offset]) & 0xC0) == 0x80)
        ++offset;
    return offset;
}

}  // namespace

struct NamedGroupRegex::Code {
    pcre2_code* code = nullptr;
    // The pointer is still null when compiling failed and the constructor throws; pcre2_code_free
    // accepts that.
    ~Code() { pcre2_code_free(code); }

    // Matches at or after `offset`; the match data's ovector holds the result.
    bool MatchAt(std::string_view subject, std::size_t offset, pcre2_match_data* data) const {
        const int result =
            pcre2_match(code, Units(subject), subject.size(), offset, 0, data, nullptr);
        // Negative results cover both "no match" and matching errors, so an error such as an
        // exceeded match limit reads as no match.
        return result >= 0;
    }
};

NamedGroupRegex::NamedGroupRegex(std::string_view pattern, Option option)
    : code_(std::make_unique<Code>()) {
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    std::uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (option == Option::DotAll)
        flags |= PCRE2_DOTALL;
    code_->code =
        pcre2_compile(Units(pattern), pattern.size(), flags, &error, &errorOffset, nullptr);
    if (code_->code == nullptr) {
        PCRE2_UCHAR message[256];
        // The size is counted in code units, which equals sizeof only because units are 8 bits
        // wide.
        pcre2_get_error_message(error, message, sizeof message);
        throw std::invalid_argument(fmt::format("pattern \"{}\" at {}: {}", pattern, errorOffset,
                                                reinterpret_cast<const char*>(message)));
    }
}

// Defaulted here, where Code is complete, because unique_ptr needs its destructor. A moved-from
// object holds no Code and may only be assigned to or destroyed.
NamedGroupRegex::~NamedGroupRegex() = default;
NamedGroupRegex::NamedGroupRegex(NamedGroupRegex&&) noexcept = default;
NamedGroupRegex& NamedGroupRegex::operator=(NamedGroupRegex&&) noexcept = default;

std::optional<NamedGroupRegex::Match> NamedGroupRegex::FirstMatch(std::string_view subject) const {
    MatchData data(pcre2_match_data_create_from_pattern(code_->code, nullptr));
    if (!data || !code_->MatchAt(subject, 0, data.get()))
        return std::nullopt;
    // The ovector holds start and end offsets in pairs: pair 0 is the whole match, pair n is group
    // n.
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    const std::uint32_t pairs = pcre2_get_ovector_count(data.get());

    std::uint32_t count = 0;
    std::uint32_t entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(code_->code, PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info(code_->code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(code_->code, PCRE2_INFO_NAMETABLE, &table);

    Match match;
    // Each entry: the group's number in two bytes, then its name.
    for (std::uint32_t i = 0; i < count; ++i) {
        PCRE2_SPTR entry = table + static_cast<std::size_t>(i) * entrySize;
        // The high byte comes first: bytes 0 and 3 mean group 3.
        const std::uint32_t group = (static_cast<std::uint32_t>(entry[0]) << 8) | entry[1];
        const std::string name(reinterpret_cast<const char*>(entry + 2));
        std::optional<std::string> text;
        // A group that took no part stays std::nullopt, distinct from one that matched an empty
        // text.
        if (group < pairs && ovector[2 * group] != PCRE2_UNSET) {
            const PCRE2_SIZE start = ovector[2 * group];
            text = std::string(subject.substr(start, ovector[2 * group + 1] - start));
        }
        // A name used twice (duplicate names need a flag): the set one wins.
        auto& slot = match.groups_[name];
        if (!slot)
            slot = std::move(text);
    }
    return match;
}

std::size_t NamedGroupRegex::CountMatches(std::string_view subject) const {
    MatchData data(pcre2_match_data_create_from_pattern(code_->code, nullptr));
    if (!data)
        return 0;
    std::size_t matches = 0;
    std::size_t offset = 0;
    // "<=" allows an empty match at the very end. For a* on "baa" the matches are empty at 0, "aa"
    // at 1 and empty at 3, so the count is 3.
    while (offset <= subject.size() && code_->MatchAt(subject, offset, data.get())) {
        ++matches;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
        // An empty match would be found again at the same offset, so the search moves on by one
        // character.
        offset = ovector[1] > ovector[0] ? ovector[1] : NextCharacter(subject, ovector[1]);
    }
    return matches;
}

std::optional<std::string> NamedGroupRegex::Match::Group(std::string_view name) const {
    const auto found = groups_.find(name);
    return found != groups_.end() ? found->second : std::nullopt;
}
