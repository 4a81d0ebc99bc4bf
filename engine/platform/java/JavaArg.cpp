/*
 * Names an argument's kind in Java terms; the switch has no default, so a compiler can warn when a
 * new Kind lacks a case.
 */
#include "engine/platform/java/JavaArg.h"

namespace engine::java {

const char* JavaArg::KindName() const {
    switch (kind_) {
        case Kind::Int:
            return "int";
        case Kind::Long:
            return "long";
        case Kind::Boolean:
            return "boolean";
        case Kind::String:
            return "String";
        case Kind::Object:
            return "object";
        case Kind::Null:
            return "null";
    }
    return "?";
}

}  // namespace engine::java
