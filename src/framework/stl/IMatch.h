/*
 * Declares the predicate searches and the bulk removal that a list type implements; the searches
 * are const, and RemoveAll alone may change the list.
 */
#pragma once

#include <cstdint>
#include <functional>

namespace Velkor::Framework::Utility {

// Predicate search over a list. A missing (empty) predicate is an argument
// error.
template <typename T>
class IMatch {
public:
    using Predicate = std::function<bool(const T&)>;

    virtual ~IMatch() = default;

    // Returns the element by value, so the result type has no separate mark for "no match"; Exists
    // answers that question directly.
    virtual T Find(const Predicate& match) const = 0;
    virtual T FindLast(const Predicate& match) const = 0;
    // The overloads differ in how much of the range the caller gives: start and count, start
    // alone, or neither.
    virtual int32_t FindIndex(int32_t startIndex, int32_t count, const Predicate& match) const = 0;
    virtual int32_t FindIndex(int32_t startIndex, const Predicate& match) const = 0;
    virtual int32_t FindIndex(const Predicate& match) const = 0;
    virtual int32_t FindLastIndex(int32_t startIndex, int32_t count,
                                  const Predicate& match) const = 0;
    virtual int32_t FindLastIndex(int32_t startIndex, const Predicate& match) const = 0;
    virtual int32_t FindLastIndex(const Predicate& match) const = 0;
    virtual bool Exists(const Predicate& match) const = 0;
    virtual int32_t RemoveAll(const Predicate& match) = 0;
};

}  // namespace Velkor::Framework::Utility
