/*
 * Compares with an absolute tolerance that does not grow with large values; NaN equals nothing.
 */
#include "shell/Util.h"

#include <cmath>

bool Util::FloatEqual(float a, float b) {
    return std::fabs(a - b) < 0.0001f;
}
