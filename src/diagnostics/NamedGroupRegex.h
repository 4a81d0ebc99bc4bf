#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A regular expression with named groups, "(?<class>...)", on PCRE2 (the
// standard library's has no named groups). Patterns and subjects are UTF-8;
// \d and \s know Unicode, as in the system the stack-trace formats come
// from. A subject with invalid UTF-8 is matched as far as it is valid, never
// refused. Immutable after construction: any thread.
class NamedGroupRegex {
public:
    enum class Option {
        None,
        // "." also matches line breaks.
        DotAll,
    };

    // The named groups of one match.
    class Match {
    public:
        // The text group `name` matched; std::nullopt when it did not take
        // part in the match or the pattern has no such group.
        std::optional<std::string> Group(std::string_view name) const;

    private:
        friend class NamedGroupRegex;
        std::map<std::string, std::optional<std::string>, std::less<>> groups_;
    };

    // Throws std::invalid_argument, naming the position, when `pattern` does
    // not compile.
    explicit NamedGroupRegex(std::string_view pattern, Option option = Option::None);
    ~NamedGroupRegex();
    NamedGroupRegex(NamedGroupRegex&&) noexcept;
    NamedGroupRegex& operator=(NamedGroupRegex&&) noexcept;

    // The leftmost match, if any.
    std::optional<Match> FirstMatch(std::string_view subject) const;
    // How many matches follow each other through `subject`, none overlapping.
    std::size_t CountMatches(std::string_view subject) const;

private:
    struct Code;
    std::unique_ptr<Code> code_;
};
