#pragma once

#include <cstdint>

namespace Velkor::Framework::Utility {

// A three-way comparison as sorting takes it: negative when x sorts before y,
// zero when they are equal, positive when x sorts after y.
template <typename T>
class IComparer {
public:
    virtual ~IComparer() = default;

    virtual int32_t Compare(const T& x, const T& y) const = 0;
};

}  // namespace Velkor::Framework::Utility
