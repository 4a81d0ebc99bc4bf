/*
 * Cuts a JNI method signature into views of its parameter and result descriptors, without copying
 * text. Parse walks the parameters up to ')', letting DescriptorLength measure one at a time, and
 * requires the rest to be exactly one result.
 */
#include "engine/platform/java/JavaSignature.h"

#include <stdexcept>
#include <string>

namespace engine::java {
namespace {

[[noreturn]] void Malformed(std::string_view signature) {
    throw std::invalid_argument("\"" + std::string(signature) + "\" is no JNI method signature");
}

// The length of the one type descriptor at the front of `text`; 0 if none.
std::size_t DescriptorLength(std::string_view text) {
    std::size_t dims = 0;
    while (dims < text.size() && text[dims] == '[')
        ++dims;
    // Brackets with no element type after them, or an empty text.
    if (dims == text.size())
        return 0;
    switch (text[dims]) {
        case 'B':
        case 'C':
        case 'D':
        case 'F':
        case 'I':
        case 'J':
        case 'S':
        case 'Z':
            return dims + 1;
        case 'L': {
            // The length covers the brackets and the ';': "[Ljava/lang/String;" gives 19.
            const auto end = text.find(';', dims);
            // A class name between 'L' and ';' that is not empty.
            if (end == std::string_view::npos || end == dims + 1)
                return 0;
            return end + 1;
        }
        default:
            return 0;
    }
}

}  // namespace

JavaSignature JavaSignature::Parse(std::string_view signature) {
    // The shortest signature, "()V", has three characters.
    if (signature.size() < 3 || signature.front() != '(')
        Malformed(signature);
    JavaSignature parsed;
    std::string_view rest = signature.substr(1);
    // Each round removes at least one character, as a length of 0 throws. "([IJ)V" yields "[I",
    // then "J", and stops at ')'.
    while (!rest.empty() && rest.front() != ')') {
        const std::size_t length = DescriptorLength(rest);
        if (length == 0)
            Malformed(signature);
        parsed.parameters.push_back(rest.substr(0, length));
        rest.remove_prefix(length);
    }
    if (rest.empty())
        Malformed(signature);
    rest.remove_prefix(1);
    // V is accepted only here; DescriptorLength does not know it, so "(V)V" is refused.
    if (rest == "V") {
        parsed.result = rest;
        return parsed;
    }
    // One descriptor has to fill the whole rest: "()II" measures 1 of 2 characters. The test for
    // empty is needed for "(I)", where both lengths are 0.
    if (DescriptorLength(rest) != rest.size() || rest.empty())
        Malformed(signature);
    parsed.result = rest;
    return parsed;
}

}  // namespace engine::java
