/*
 * Builds GET addresses in two steps: MakeFormat writes an fmt format string with numbered
 * placeholders, and Fill puts percent-encoded values into it. The order of the keys is the only
 * link between the two, so the values must be passed in that order.
 */
#include "backend/RequestUrl.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "diagnostics/VKLog.h"

std::string RequestUrl::MakeFormat(std::string_view baseUrl, std::string_view path,
                                   std::initializer_list<std::string_view> keys) {
    while (!baseUrl.empty() && baseUrl.back() == '/')
        baseUrl.remove_suffix(1);
    std::string format;
    for (char c : baseUrl) {
        format += c;
        if (c == '{' || c == '}')
            format += c;  // fmt's escape
    }
    format += path;
    int index = 0;
    for (std::string_view key : keys) {
        format += index == 0 ? '?' : '&';
        // Doubled braces print as single ones: key "v" at index 2 gives "v={2}".
        format += fmt::format("{}={{{}}}", key, index++);
    }
    return format;
}

std::string RequestUrl::Fill(std::string_view format, std::initializer_list<std::string> values) {
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    for (const std::string& value : values)
        args.push_back(Encode(value));
    try {
        // Too few values make fmt throw; the caller then gets an empty address, which
        // WebRequestWrapper::Send answers with onError.
        return fmt::vformat(format, args);
    } catch (const fmt::format_error& error) {
        VKLog::ErrorFormat("RequestUrl: the values do not fit the request format: {0}",
                           error.what());
        return {};
    }
}

std::string RequestUrl::Encode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // Unsigned, since a negative signed byte would give a negative index into kHex; 0xC3 becomes
    // "%C3".
    for (unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                                c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}
