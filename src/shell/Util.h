#pragma once

// Small numeric helpers shared by the screens.
class Util {
public:
    // True when a and b differ by less than 0.0001.
    static bool FloatEqual(float a, float b);
};
