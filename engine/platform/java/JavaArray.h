#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/java/JavaClass.h"
#include "engine/platform/java/JavaObject.h"

namespace engine::java {

// Java object arrays. Failures as for JavaObject's calls.
class JavaArray {
public:
    JavaArray() = delete;

    // A new array of `elementClass` holding `elements` in order (null
    // elements allowed).
    static JavaObject OfObjects(const JavaClass& elementClass,
                                const std::vector<JavaObject>& elements);

    static std::int32_t Length(const JavaObject& array);
    static JavaObject ObjectAt(const JavaObject& array, std::int32_t index);
};

}  // namespace engine::java
