/*
 * Takes demangled C++ names apart by scanning characters and counting bracket depth, without a
 * real grammar. ParseFunction works from the outside in: it strips clone suffixes, cuts off the
 * parameter list found from the right, then splits what is left into return type, scopes and
 * method name. ShortTypeName uses the same splitter without the function rules. The helpers pass
 * string_views into the caller's text, and strings are made only for the results.
 */
#include "engine/core/DemangledName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kOperator = "operator";

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    // Once a non-blank character is found, find_last_not_of must succeed too, so the length is at
    // least 1.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool Opens(char c) {
    return c == '(' || c == '<' || c == '[' || c == '{';
}

bool Closes(char c) {
    return c == ')' || c == '>' || c == ']' || c == '}';
}

bool IdentifierChar(char c) {
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "operator" starting a component at `at` (not "operatorX" or "my_operator").
bool OperatorAt(std::string_view name, std::size_t at) {
    // compare shortens the range at the end of the text, so a name with fewer characters left
    // simply does not match.
    if (name.compare(at, kOperator.size(), kOperator) != 0)
        return false;
    if (at > 0 && IdentifierChar(name[at - 1]))
        return false;
    const std::size_t next = at + kOperator.size();
    return next == name.size() || !IdentifierChar(name[next]);
}

// " [clone .cold]", " [clone .isra.0]": copies the compiler made of one function.
std::string_view StripClones(std::string_view name) {
    // Suffixes can be stacked, so the last one is removed until none is left.
    for (;;) {
        const auto clone = name.rfind(" [clone ");
        if (clone == std::string_view::npos || name.back() != ']')
            return name;
        name = Trim(name.substr(0, clone));
    }
}

// Where the parenthesis closing at `close` opens, or npos.
std::size_t MatchingParenthesis(std::string_view name, std::size_t close) {
    int depth = 0;
    // Counts down from `close` itself, which makes depth 1 at once. In "f(void (*)(int))" the
    // inner pairs cancel out and the parenthesis after f is returned.
    for (std::size_t i = close + 1; i-- > 0;) {
        if (name[i] == ')')
            ++depth;
        else if (name[i] == '(' && --depth == 0)
            return i;
    }
    return std::string_view::npos;
}

// Pieces of `text` between top-level commas, trimmed, empty ones left out.
std::vector<std::string> SplitParameters(std::string_view text) {
    std::vector<std::string> out;
    int depth = 0;
    std::size_t start = 0;
    // `start` is captured by reference, so each call takes the piece since the last top-level
    // comma.
    const auto take = [&](std::size_t end) {
        const std::string_view piece = Trim(text.substr(start, end - start));
        if (!piece.empty())
            out.emplace_back(piece);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Opens(text[i]))
            ++depth;
        else if (Closes(text[i]) && depth > 0)
            --depth;
        else if (text[i] == ',' && depth == 0) {
            take(i);
            start = i + 1;
        }
    }
    // The last parameter has no comma after it.
    take(text.size());
    // "(void)"; and GCC's coroutine bodies, which take their frame: "(…::Failing()::_Z….Frame*)".
    if (out.size() == 1 && (out.front() == "void" || out.front().ends_with(".Frame*")))
        out.clear();
    return out;
}

struct Components {
    std::vector<std::string_view> scopes;  // outermost first
    std::string_view last;
};

// Splits at top-level "::". In a function name the components start after
// the return type (the last top-level blank), and an operator name ends the
// scan as the last component, whole.
Components SplitQualified(std::string_view name, bool function) {
    Components out;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // Checked before the brackets and blanks: the "<" of "operator<<" would raise the depth,
        // and the blank in "operator bool" would pass for the end of a return type.
        if (function && depth == 0 && OperatorAt(name, i)) {
            out.last = Trim(name.substr(i));
            return out;
        }
        if (Opens(c)) {
            ++depth;
        } else if (Closes(c) && depth > 0) {
            --depth;
        } else if (function && depth == 0 && c == ' ') {
            // Scopes seen so far belonged to the return type: in "std::string game::Name" the
            // blank discards "std" and leaves "game" and "Name".
            out.scopes.clear();
            start = i + 1;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out.scopes.push_back(Trim(name.substr(start, i - start)));
            start = i + 2;
            ++i;
        }
    }
    out.last = Trim(name.substr(start));
    return out;
}

// "Fill<int>" gives "Fill"; lambdas, operators and plain names stay.
std::string WithoutTemplateArguments(std::string_view component) {
    // "operator>" and "operator->" also end in '>', but theirs closes no argument list.
    if (component.empty() || component.back() != '>' || OperatorAt(component, 0))
        return std::string(component);
    int depth = 0;
    // Scans from the right to the '<' matching the final '>', so "Map<int, List<int>>" gives "Map"
    // and not "Map<int, List".
    for (std::size_t i = component.size(); i-- > 0;) {
        if (component[i] == '>')
            ++depth;
        else if (component[i] == '<' && --depth == 0)
            return std::string(Trim(component.substr(0, i)));
    }
    return std::string(component);
}

}  // namespace

std::string DemangledName::Demangle(const char* mangled) {
    if (mangled == nullptr)
        return {};
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer is released with free.
    std::unique_ptr<char, decltype(&std::free)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

DemangledName::Function DemangledName::ParseFunction(std::string_view demangled) {
    Function out;
    std::string_view name = StripClones(Trim(demangled));
    // Searching from the right skips a trailing " const" and lands on the end of the parameter
    // list.
    const auto close = name.rfind(')');
    const auto open = close == std::string_view::npos ? close : MatchingParenthesis(name, close);
    // A parenthesis at position 0 leaves no name before it, as in "(anonymous namespace)::x", so
    // it is not taken for a parameter list.
    if (open != std::string_view::npos && open > 0) {
        out.parameters = SplitParameters(name.substr(open + 1, close - open - 1));
        name = Trim(name.substr(0, open));
    }
    // For "void game::Board::Fill<int>" the scopes are "game" and "Board" and the last part is
    // "Fill<int>", giving type "Board" and method "Fill".
    const Components parts = SplitQualified(name, true);
    out.method = WithoutTemplateArguments(parts.last);
    if (!parts.scopes.empty())
        out.type = WithoutTemplateArguments(parts.scopes.back());
    return out;
}

std::string DemangledName::ShortTypeName(std::string_view qualified) {
    // Passing false keeps blanks as part of the name, so "unsigned int" comes back whole.
    const Components parts = SplitQualified(Trim(qualified), false);
    return std::string(parts.last);
}

}  // namespace engine
