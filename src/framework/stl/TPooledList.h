#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>

#include "engine/core/EngineLog.h"
#include "framework/stl/PooledEmpty.h"
#include "framework/stl/TPooledListBase.h"

namespace Velkor::Framework::STL {

// Slot list of reference-like elements (pointers, shared pointers, callables,
// or any type PooledEmpty<T> knows): an empty slot holds PooledEmpty<T>::empty(),
// and adding an empty item changes nothing. Contains and Remove compare with ==.
template <typename T>
class TPooledList : public TPooledListBase<T> {
public:
    TPooledList() : TPooledListBase<T>(PooledEmpty<T>::empty()) {}
    explicit TPooledList(int32_t capacity)
        : TPooledListBase<T>(capacity, PooledEmpty<T>::empty()) {}

protected:
    bool IsEmptyItem(const T& item) const override { return PooledEmpty<T>::isEmpty(item); }

    using typename TPooledListBase<T>::SlotSearch;

    void LogSlotNotFound(SlotSearch operation) const override {
        const auto length = this->buffer().size();
        const std::string text =
            operation == SlotSearch::AddItem
                ? fmt::format(
                      "PoolList AddItem can't find slot!! Length:{0} FreeCount:{1} EndIndex:{2}",
                      length, this->FreeCount(), this->EndIndex())
                : fmt::format(
                      "PoolList GetFreeSlotIndex can't find slot!! Length:{0} FreeCount:{1} "
                      "EndIndex:{2}",
                      length, this->FreeCount(), this->EndIndex());
        engine::EngineLog::Write(engine::LogType::Error, text);
    }
};

}  // namespace Velkor::Framework::STL
