#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/EngineLog.h"
#include "framework/stl/TPooledListBase.h"

namespace Velkor::Framework::STL {

// Slot list of plain values. A slot is empty when it holds defaultValue (the
// value-initialised T unless given); every slot of a new or grown buffer and
// every cleared slot holds it, so a list with a non-zero defaultValue counts
// its fresh slots as free. defaultValue itself cannot be stored: adding or
// setting it changes nothing, so the counters always match the slots.
template <typename T>
class TPooledValueList : public TPooledListBase<T> {
public:
    TPooledValueList() : TPooledListBase<T>(T{}) {}
    explicit TPooledValueList(int32_t capacity, T defaultValue = T{})
        : TPooledListBase<T>(capacity, std::move(defaultValue)) {}

    const T& defaultValue() const { return this->emptyMarker(); }

protected:
    bool IsEmptyItem(const T& item) const override { return item == this->emptyMarker(); }

    using typename TPooledListBase<T>::SlotSearch;

    void LogSlotNotFound(SlotSearch operation) const override {
        engine::EngineLog::Write(engine::LogType::Error,
                                 operation == SlotSearch::AddItem
                                     ? "PoolList AddItem can't find slot!!"
                                     : "PoolList GetFreeSlotIndex can't find slot!!");
    }
};

}  // namespace Velkor::Framework::STL
