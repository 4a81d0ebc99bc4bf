#pragma once

#include <concepts>
#include <memory>
#include <vector>

#include "framework/IClear.h"

namespace Velkor::Framework::Event {

// The main thread's pool of event payload records (SDK results and the
// like): a raiser takes a record, fills it, raises, and recycles it as soon
// as the raise returns. No locks: main thread only.
template <typename T>
requires std::derived_from<T, Interface::IClear> && std::default_initializable<T>
class TEventArgs {
public:
    TEventArgs() = delete;

    // A cleared record when one is free, otherwise a new one.
    static std::unique_ptr<T> AutoCreate() {
        auto& free = FreeList();
        if (free.empty())
            return std::make_unique<T>();
        std::unique_ptr<T> record = std::move(free.back());
        free.pop_back();
        return record;
    }

    // Clears the record and keeps it; an empty argument does nothing.
    static void Recycle(std::unique_ptr<T> record) {
        if (!record)
            return;
        record->Clear();
        FreeList().push_back(std::move(record));
    }

    static void ClearPool() { FreeList().clear(); }

    static std::size_t FreeCount() { return FreeList().size(); }

private:
    static std::vector<std::unique_ptr<T>>& FreeList() {
        static std::vector<std::unique_ptr<T>> freeList;
        return freeList;
    }
};

}  // namespace Velkor::Framework::Event
