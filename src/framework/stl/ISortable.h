#pragma once

#include <cstdint>

#include "framework/stl/IComparer.h"

namespace Velkor::Framework::Utility {

// In-place sorting of a list or part of it. A null comparer means the
// element type's own ordering (operator<).
template <typename T>
class ISortable {
public:
    virtual ~ISortable() = default;

    virtual void Sort(int32_t index, int32_t count, const IComparer<T>* comparer) = 0;
    virtual void Sort(const IComparer<T>* comparer) = 0;
    virtual void Sort() = 0;
};

}  // namespace Velkor::Framework::Utility
