#pragma once

#include <string_view>
#include <vector>

namespace engine::java {

// A JNI method signature taken apart: "(Ljava/lang/String;I)Z" has the
// parameters "Ljava/lang/String;" and "I" and the result "Z". The parts
// point into the text given to Parse.
struct JavaSignature {
    std::vector<std::string_view> parameters;
    std::string_view result;

    // Throws std::invalid_argument when `signature` is no method signature.
    static JavaSignature Parse(std::string_view signature);

    // Whether `descriptor` names an object type (a class or an array).
    static bool IsObject(std::string_view descriptor) {
        return !descriptor.empty() && (descriptor.front() == 'L' || descriptor.front() == '[');
    }
};

}  // namespace engine::java
