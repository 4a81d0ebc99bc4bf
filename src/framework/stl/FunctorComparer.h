#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "framework/stl/IComparer.h"

namespace Velkor::Framework::STL {

// Lets a comparison callable stand where sorting wants an IComparer.
template <typename T>
class FunctorComparer : public Utility::IComparer<T> {
public:
    using Comparison = std::function<int32_t(const T&, const T&)>;

    Comparison comparison;

    void SetComparison(Comparison value) { comparison = std::move(value); }

    int32_t Compare(const T& x, const T& y) const override { return comparison(x, y); }
};

}  // namespace Velkor::Framework::STL
