#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Backend addresses. A request format is the base address, a path and a
// query whose values are the placeholders {0}, {1}, ... in key order; filling
// it percent-encodes every value, so that text a player typed can never add
// or change a query parameter.
struct RequestUrl {
    RequestUrl() = delete;

    // base + path + "?k0={0}&k1={1}...". A "/" ending the base is dropped;
    // braces in the base are kept literally.
    static std::string MakeFormat(std::string_view baseUrl, std::string_view path,
                                  std::initializer_list<std::string_view> keys);
    // The format with each placeholder replaced, in order, by its value
    // percent-encoded. Empty when the values do not match the format.
    static std::string Fill(std::string_view format, std::initializer_list<std::string> values);
    // A URL query component: unreserved characters (letters, digits, "-",
    // "_", ".", "~") as they are, every other byte as %XX.
    static std::string Encode(std::string_view value);
};
