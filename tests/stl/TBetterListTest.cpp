/*
 * Checks TBetterList, a growable list whose backing buffer can be inspected through Buffer(). The
 * buffer may be larger than the list: size() bounds what can be accessed, and the tests read the
 * buffer directly to check growth, cleared slots and reuse. Tables of cases cover capacity rules
 * and argument errors, where the exception type, parameter name and message key all count. Plain
 * tests cover editing, searching, sorting and enumeration, with special care for calls whose
 * argument lies inside the list itself. Sorting with a comparison function goes through one static
 * comparer, which is state shared by the lists of an element type.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <ranges>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/stl/TBetterList.h"

using Velkor::Framework::STL::ArgumentException;
using Velkor::Framework::STL::ArgumentNullException;
using Velkor::Framework::STL::ArgumentOutOfRangeException;
using Velkor::Framework::STL::FunctorComparer;
using Velkor::Framework::STL::InvalidOperationException;
using Velkor::Framework::STL::TBetterList;

namespace {

using IntList = TBetterList<int>;
using Ints = std::vector<int>;

// Adds the elements singly, so the capacity follows the growth rules and not the number of items:
// one to four items give 4, five give 8.
IntList listOf(const Ints& items) {
    IntList list;
    for (int v : items)
        list.Add(v);
    return list;
}

// The buffer's length is the capacity. It can exceed size(), and the surplus slots hold cleared or
// old values.
int capacity(const IntList& list) {
    return static_cast<int>(list.Buffer().size());
}

// ---- growth ---------------------------------------------------------------

struct GrowthCase {
    const char* name;
    int initialCapacity;  // -1: default constructor
    // A positive value is the fixed number of slots added at each growth; zero or less means
    // doubling.
    int addPlace;
    int adds;
    int expectedCapacity;
};

class TBetterListGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(TBetterListGrowth, AddGrowsByTheStep) {
    const GrowthCase& c = GetParam();
    IntList list = c.initialCapacity < 0 ? IntList() : IntList(c.initialCapacity);
    list.addPlace = c.addPlace;
    for (int i = 0; i < c.adds; ++i)
        list.Add(i);
    EXPECT_EQ(capacity(list), c.expectedCapacity);
    EXPECT_EQ(list.size(), c.adds);
    // Reading everything back proves that the elements survived each move to a larger buffer.
    for (int i = 0; i < c.adds; ++i)
        EXPECT_EQ(list[i], i);
}

// Growth never ends below 4: a buffer of 1 would become 2 by doubling or by a step of 1, but is
// raised to 4. A step of 3 goes from 4 to 7 at the fifth add and to 10 at the eighth. The first
// buffer has 4 slots even with a step of 5.
INSTANTIATE_TEST_SUITE_P(Rules, TBetterListGrowth,
                         ::testing::Values(GrowthCase{"FirstAddMakesFour", -1, 0, 1, 4},
                                           GrowthCase{"FourFit", -1, 0, 4, 4},
                                           GrowthCase{"FifthDoubles", -1, 0, 5, 8},
                                           GrowthCase{"NinthDoublesAgain", -1, 0, 9, 16},
                                           GrowthCase{"StepThree", -1, 3, 5, 7},
                                           GrowthCase{"StepThreeTwice", -1, 3, 8, 10},
                                           GrowthCase{"SmallBufferGrowsToFour", 1, 0, 2, 4},
                                           GrowthCase{"SmallBufferWithStep", 1, 1, 2, 4},
                                           GrowthCase{"NegativeStepDoubles", -1, -3, 5, 8},
                                           GrowthCase{"ZeroCapacityIsNoBuffer", 0, 5, 1, 4}),
                         [](const auto& p) { return std::string(p.param.name); });

struct EnsureCase {
    const char* name;
    int initialCapacity;  // 0: no buffer
    int addPlace;
    int min;
    int expectedCapacity;
};

class TBetterListEnsure : public ::testing::TestWithParam<EnsureCase> {};

// The list stays empty throughout, so the result depends on the buffer, the step and the requested
// minimum alone.
TEST_P(TBetterListEnsure, EnsureCapacity) {
    const EnsureCase& c = GetParam();
    IntList list(c.initialCapacity);
    list.addPlace = c.addPlace;
    list.EnsureCapacity(c.min);
    EXPECT_EQ(capacity(list), c.expectedCapacity);
}

// The new capacity is the larger of the request and one growth step. From 4, a request for 6 gives
// 8 by doubling, or 7 with a step of 3, while 10 and 9 are met exactly. Without a buffer at least
// 4 slots are made, even for a negative request. A request that already fits changes nothing.
INSTANTIATE_TEST_SUITE_P(Rules, TBetterListEnsure,
                         ::testing::Values(EnsureCase{"NewListSmallMin", 0, 0, 2, 4},
                                           EnsureCase{"NewListLargeMin", 0, 0, 10, 10},
                                           EnsureCase{"NewListNegativeMin", 0, 0, -5, 4},
                                           EnsureCase{"EnoughAlready", 4, 0, 3, 4},
                                           EnsureCase{"MinAboveDoubling", 4, 0, 10, 10},
                                           EnsureCase{"DoublingAboveMin", 4, 0, 6, 8},
                                           EnsureCase{"StepAboveMin", 4, 3, 6, 7},
                                           EnsureCase{"MinAboveStep", 4, 3, 9, 9}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TBetterList, GrowthKeepsElementsAndClearKeepsTheBuffer) {
    IntList list = listOf({1, 2, 3, 4, 5});
    const int* before = list.Buffer().data();
    list.Clear();
    EXPECT_EQ(list.size(), 0);
    EXPECT_EQ(capacity(list), 8);
    // Five adds left 8 slots, so eight new elements fit exactly and the buffer must not be
    // allocated anew.
    for (int i = 0; i < 8; ++i)
        list.Add(i);
    EXPECT_EQ(list.Buffer().data(), before);
}

TEST(TBetterList, Constructors) {
    // Written with try and catch, because the parameter name and message key are checked along
    // with the type.
    try {
        IntList bad(-1);
        FAIL() << "negative capacity accepted";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.paramName(), "capacity");
        EXPECT_EQ(e.messageKey(), "ArgumentOutOfRange_NeedNonNegNum");
    }
    EXPECT_TRUE(IntList(0).Buffer().empty());
    EXPECT_EQ(capacity(IntList(3)), 3);

    const Ints source{5, 6, 7};
    IntList fromRange(source);
    EXPECT_EQ(fromRange.ToArray(), source);
    // Building from a range allocates exactly what is needed, so the minimum of 4 slots used for
    // growth does not apply.
    EXPECT_EQ(capacity(fromRange), 3);

    // A filtered view doesn't know its length in advance, yet the finished list must still have no
    // spare slots.
    auto odd = source | std::views::filter([](int v) { return v % 2 == 1; });
    IntList fromView(odd);
    EXPECT_EQ(fromView.ToArray(), (Ints{5, 7}));
    EXPECT_EQ(capacity(fromView), 2);
}

// ---- element access --------------------------------------------------------

// Every argument error must leave the list as it was.
enum class Kind { Null, OutOfRange, Argument };

struct ErrorCase {
    const char* name;
    Ints start;
    std::function<void(IntList&)> call;
    Kind kind;
    // An empty text means that the error names no parameter.
    const char* param;
    const char* key;
};

class TBetterListErrors : public ::testing::TestWithParam<ErrorCase> {};

// The list is compared before and after the failing call. Since the capacity may not change
// either, arguments have to be checked before any growth or shifting starts.
TEST_P(TBetterListErrors, ThrowsAndChangesNothing) {
    const ErrorCase& c = GetParam();
    IntList list = listOf(c.start);
    const int capacityBefore = capacity(list);
    try {
        c.call(list);
        FAIL() << "no error";
    } catch (const ArgumentException& e) {
        // The handler catches the base type, so a derived exception would get in unnoticed. typeid
        // compares the dynamic type, which for Kind::Argument must be the base class itself.
        switch (c.kind) {
            case Kind::Null:
                EXPECT_EQ(typeid(e), typeid(ArgumentNullException));
                break;
            case Kind::OutOfRange:
                EXPECT_EQ(typeid(e), typeid(ArgumentOutOfRangeException));
                break;
            case Kind::Argument:
                EXPECT_EQ(typeid(e), typeid(ArgumentException));
                break;
        }
        EXPECT_EQ(e.paramName(), c.param);
        EXPECT_EQ(e.messageKey(), c.key);
        EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos);
    }
    EXPECT_EQ(list.ToArray(), c.start);
    EXPECT_EQ(capacity(list), capacityBefore);
}

const auto kAny = [](const int&) { return true; };
// An empty function takes the place of a null predicate.
const IntList::Predicate kNone;

constexpr Kind N = Kind::Null;
constexpr Kind R = Kind::OutOfRange;
constexpr Kind A = Kind::Argument;
const char* const kIndex = "ArgumentOutOfRange_Index";
const char* const kCount = "ArgumentOutOfRange_Count";
const char* const kNonNeg = "ArgumentOutOfRange_NeedNonNegNum";
const char* const kOffLen = "Argument_InvalidOffLen";

// Access is checked against the size. Writing at index size is an error and does not append,
// whereas Insert allows that index and rejects the one after it. Peek on an empty list throws,
// unlike Pop, which returns a default value.
INSTANTIATE_TEST_SUITE_P(
    Access, TBetterListErrors,
    ::testing::Values(
        ErrorCase{"ReadPastSize", {1, 2}, [](IntList& l) { (void)l[2]; }, R, "index", kIndex},
        ErrorCase{"ReadNegative", {1, 2}, [](IntList& l) { (void)l[-1]; }, R, "index", kIndex},
        ErrorCase{"WriteAtSize", {1, 2}, [](IntList& l) { l[2] = 9; }, R, "index", kIndex},
        ErrorCase{"PeekEmpty", {}, [](IntList& l) { l.Peek(); }, R, "index", kIndex},
        ErrorCase{"RemoveAtSize", {1}, [](IntList& l) { l.RemoveAt(1); }, R, "index", kIndex},
        ErrorCase{"RemoveAtEmpty", {}, [](IntList& l) { l.RemoveAt(0); }, R, "index", kIndex},
        ErrorCase{"InsertPastSize", {1}, [](IntList& l) { l.Insert(2, 5); }, R, "index", kIndex},
        ErrorCase{"CopyToNegative",
                  {1},
                  [](IntList& l) {
                      Ints out(3);
                      l.CopyTo(out, -1);
                  },
                  R,
                  "arrayIndex",
                  kNonNeg},
        ErrorCase{"CopyToTooSmall",
                  {1, 2},
                  [](IntList& l) {
                      // Three slots from offset 2 leave one place for two elements. No single
                      // argument is wrong by itself, so the error names none.
                      Ints out(3);
                      l.CopyTo(out, 2);
                  },
                  A,
                  "",
                  "Arg_ArrayPlusOffTooSmall"}),
    [](const auto& p) { return std::string(p.param.name); });

// Where several arguments are wrong, the case fixes which one is reported: FindIndex checks the
// start, the count and then the predicate, FindLastIndex the predicate first. Searching backwards
// from index 1 covers two elements at most, so a count of 3 fails. On an empty list the one valid
// start is -1, which is invalid on any other. The parameter name is "Match" for Find and FindLast
// but "match" elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Search, TBetterListErrors,
    ::testing::Values(
        ErrorCase{
            "FindNull", {1}, [](IntList& l) { l.Find(kNone); }, N, "Match", "ArgumentNull_Generic"},
        ErrorCase{"FindLastNull",
                  {1},
                  [](IntList& l) { l.FindLast(kNone); },
                  N,
                  "Match",
                  "ArgumentNull_Generic"},
        ErrorCase{"FindAllNull",
                  {1},
                  [](IntList& l) { l.FindAll(kNone); },
                  N,
                  "match",
                  "ArgumentNull_Generic"},
        ErrorCase{"ExistsNull",
                  {1},
                  [](IntList& l) { l.Exists(kNone); },
                  N,
                  "match",
                  "ArgumentNull_Generic"},
        ErrorCase{"RemoveAllNull",
                  {1},
                  [](IntList& l) { l.RemoveAll(kNone); },
                  N,
                  "match",
                  "ArgumentNull_Generic"},
        // FindIndex: start, then count, then the predicate.
        ErrorCase{"FindIndexStartBeforeNull",
                  {1, 2, 3},
                  [](IntList& l) { l.FindIndex(4, 0, kNone); },
                  R,
                  "startIndex",
                  kIndex},
        ErrorCase{"FindIndexNegativeStart",
                  {1, 2, 3},
                  [](IntList& l) { l.FindIndex(-1, kAny); },
                  R,
                  "startIndex",
                  kIndex},
        ErrorCase{"FindIndexCountBeforeNull",
                  {1, 2, 3},
                  [](IntList& l) { l.FindIndex(1, 3, kNone); },
                  R,
                  "count",
                  kCount},
        ErrorCase{"FindIndexNegativeCount",
                  {1, 2, 3},
                  [](IntList& l) { l.FindIndex(0, -1, kAny); },
                  R,
                  "count",
                  kCount},
        ErrorCase{"FindIndexNull",
                  {1, 2, 3},
                  [](IntList& l) { l.FindIndex(0, 3, kNone); },
                  N,
                  "match",
                  "ArgumentNull_Generic"},
        // FindLastIndex: the predicate, then start, then count.
        ErrorCase{"FindLastIndexNullFirst",
                  {1, 2, 3},
                  [](IntList& l) { l.FindLastIndex(9, -9, kNone); },
                  N,
                  "match",
                  "ArgumentNull_Generic"},
        ErrorCase{"FindLastIndexStartAtSize",
                  {1, 2, 3},
                  [](IntList& l) { l.FindLastIndex(3, 1, kAny); },
                  R,
                  "startIndex",
                  kIndex},
        ErrorCase{"FindLastIndexMinusOneNeedsEmpty",
                  {1, 2, 3},
                  [](IntList& l) { l.FindLastIndex(-1, 0, kAny); },
                  R,
                  "startIndex",
                  kIndex},
        ErrorCase{"FindLastIndexEmptyNeedsMinusOne",
                  {},
                  [](IntList& l) { l.FindLastIndex(0, 0, kAny); },
                  R,
                  "startIndex",
                  kIndex},
        ErrorCase{"FindLastIndexCountBelowZero",
                  {1, 2, 3},
                  [](IntList& l) { l.FindLastIndex(1, 3, kAny); },
                  R,
                  "count",
                  kCount},
        ErrorCase{"FindLastIndexNegativeCount",
                  {1, 2, 3},
                  [](IntList& l) { l.FindLastIndex(0, -1, kAny); },
                  R,
                  "count",
                  kCount},
        ErrorCase{"FindLastIndexEmptyCountOne",
                  {},
                  [](IntList& l) { l.FindLastIndex(-1, 1, kAny); },
                  R,
                  "count",
                  kCount}),
    [](const auto& p) { return std::string(p.param.name); });

// Similar mistakes are reported differently, and callers may depend on it. A range past the end is
// a plain argument error for Sort, RemoveRange and GetRange, but an out-of-range error for
// Reverse. A negative index has the key kIndex in Sort and kNonNeg in Reverse and RemoveRange. The
// casts on the null collections pick the pointer overloads.
INSTANTIATE_TEST_SUITE_P(
    Ranges, TBetterListErrors,
    ::testing::Values(
        ErrorCase{"SortNegativeIndex",
                  {3, 1},
                  [](IntList& l) { l.Sort(-1, 0, nullptr); },
                  R,
                  "index",
                  kIndex},
        ErrorCase{"SortNegativeCount",
                  {3, 1},
                  [](IntList& l) { l.Sort(0, -1, nullptr); },
                  R,
                  "count",
                  kNonNeg},
        ErrorCase{"SortPastEnd", {3, 1}, [](IntList& l) { l.Sort(1, 2, nullptr); }, A, "", kOffLen},
        ErrorCase{"SortMissingComparison",
                  {3, 1},
                  [](IntList& l) { l.Sort(IntList::Comparison()); },
                  R,
                  "match",
                  "Arg_ArgumentOutOfRangeException"},
        ErrorCase{"ReverseNegativeIndex",
                  {1, 2},
                  [](IntList& l) { l.Reverse(-1, -1); },
                  R,
                  "index",
                  kNonNeg},
        ErrorCase{"ReverseNegativeCount",
                  {1, 2},
                  [](IntList& l) { l.Reverse(0, -1); },
                  R,
                  "count",
                  kNonNeg},
        ErrorCase{"ReversePastEnd", {1, 2}, [](IntList& l) { l.Reverse(1, 2); }, R, "", kOffLen},
        ErrorCase{"RemoveRangeNegativeIndex",
                  {1, 2},
                  [](IntList& l) { l.RemoveRange(-1, 0); },
                  R,
                  "index",
                  kNonNeg},
        ErrorCase{"RemoveRangeNegativeCount",
                  {1, 2},
                  [](IntList& l) { l.RemoveRange(0, -1); },
                  R,
                  "count",
                  kNonNeg},
        ErrorCase{
            "RemoveRangePastEnd", {1, 2}, [](IntList& l) { l.RemoveRange(2, 1); }, A, "", kOffLen},
        ErrorCase{"GetRangeNegativeCount",
                  {1, 2},
                  [](IntList& l) { l.GetRange(0, -1); },
                  R,
                  "count",
                  kNonNeg},
        ErrorCase{"GetRangePastEnd", {1, 2}, [](IntList& l) { l.GetRange(1, 2); }, A, "", kOffLen},
        ErrorCase{"InsertRangeNull",
                  {1, 2},
                  [](IntList& l) { l.InsertRange(0, static_cast<const Ints*>(nullptr)); },
                  N,
                  "collection",
                  "ArgumentNull_Generic"},
        ErrorCase{"AddRangeNull",
                  {1, 2},
                  [](IntList& l) { l.AddRange(static_cast<const IntList*>(nullptr)); },
                  N,
                  "collection",
                  "ArgumentNull_Generic"},
        ErrorCase{"InsertRangePastSize",
                  {1, 2},
                  [](IntList& l) { l.InsertRange(3, Ints{9}); },
                  R,
                  "index",
                  kIndex}),
    [](const auto& p) { return std::string(p.param.name); });

// Clear resets the size without touching the slots, so the old 7 is still there. The index check
// must therefore use the size and not the buffer's length.
TEST(TBetterList, ClearedElementsAreOutOfReachThoughStillBuffered) {
    IntList list = listOf({7});
    list.Clear();
    EXPECT_EQ(list.Buffer()[0], 7);
    EXPECT_THROW((void)list[0], ArgumentOutOfRangeException);
}

TEST(TBetterList, StackOperations) {
    IntList list;
    // Pop on an empty list returns a default value and does not throw, so a 0 doesn't tell whether
    // the list was empty or held a 0.
    EXPECT_EQ(list.Pop(), 0) << "empty without buffer";
    list.Push(1);
    list.Push(2);
    EXPECT_EQ(list.Peek(), 2);
    EXPECT_EQ(list.Pop(), 2);
    EXPECT_EQ(list.Pop(), 1);
    EXPECT_EQ(list.Pop(), 0);
    EXPECT_EQ(list.size(), 0);

    // Reference counts make a leftover copy visible: if Pop left the pointer in its slot, the
    // count would be 2 and the object would live longer than expected.
    TBetterList<std::shared_ptr<int>> refs;
    auto value = std::make_shared<int>(3);
    refs.Push(value);
    EXPECT_EQ(refs.Pop(), value);
    EXPECT_EQ(value.use_count(), 1) << "the popped slot must be cleared";
}

TEST(TBetterList, InsertRemoveAndSearchByValue) {
    IntList list = listOf({1, 2, 4});
    list.Insert(2, 3);
    // The list holds four elements in four slots at this point, so this insert has to grow and
    // shift. The next one uses the index equal to the size and appends.
    list.Insert(0, 0);
    list.Insert(5, 5);
    EXPECT_EQ(list.ToArray(), (Ints{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(list.IndexOf(3), 3);
    EXPECT_EQ(list.IndexOf(9), -1);
    EXPECT_TRUE(list.Contains(5));
    // Remove takes a value and RemoveAt an index. After the value 0 is gone, index 4 holds the 5,
    // and its slot must be reset.
    EXPECT_TRUE(list.Remove(0));
    EXPECT_FALSE(list.Remove(9));
    list.RemoveAt(4);
    EXPECT_EQ(list.ToArray(), (Ints{1, 2, 3, 4}));
    EXPECT_EQ(list.Buffer()[4], 0) << "freed slot cleared";

    // A list without a buffer must not report the default value as found.
    EXPECT_EQ(IntList().IndexOf(0), -1);
    EXPECT_FALSE(IntList().Contains(0));
}

TEST(TBetterList, AddingAnOwnElementWhileGrowing) {
    TBetterList<std::string> list;
    for (const char* s : {"a", "b", "c", "d"})
        list.Add(s);
    // The four slots are full, so this Add moves the buffer while its argument still refers to the
    // old one. The value has to be secured before the move.
    list.Add(list[0]);
    // There is room now, but shifting puts "d" into slot 4, which the argument refers to. Reading
    // it after the shift would insert "d" at the front and not "a".
    list.Insert(0, list[4]);
    EXPECT_EQ(list.ToArray(), (std::vector<std::string>{"a", "a", "b", "c", "d", "a"}));
}

TEST(TBetterList, ToArrayCopyToTrimDispose) {
    IntList full = listOf({1, 2, 3, 4});
    EXPECT_EQ(capacity(full), 4);
    EXPECT_EQ(full.ToArray(), (Ints{1, 2, 3, 4}));
    EXPECT_TRUE(IntList().ToArray().empty());

    Ints out(6, -1);
    // The -1 entries on both sides show that CopyTo writes the four elements from offset 1 and
    // nothing beyond them.
    full.CopyTo(out, 1);
    EXPECT_EQ(out, (Ints{-1, 1, 2, 3, 4, -1}));

    IntList five = listOf({1, 2, 3, 4, 5});
    // Five adds made 8 slots, and Trim cuts them to the five in use. It leaves an empty list
    // alone, so it can't be used to free the buffer.
    five.Trim();
    EXPECT_EQ(capacity(five), 5);
    five.Clear();
    five.Trim();
    EXPECT_EQ(capacity(five), 5) << "an empty list keeps its buffer";

    five.Dispose();
    EXPECT_EQ(capacity(five), 5) << "disposing an empty list changes nothing";
    // With an element in the list, Dispose drops the buffer as well as the contents.
    five.Add(1);
    five.Dispose();
    EXPECT_TRUE(five.Buffer().empty());
    EXPECT_EQ(five.size(), 0);
}

TEST(TBetterList, PredicateSearch) {
    const IntList list = listOf({10, 25, 30, 45});
    const auto odd = [](const int& v) { return v % 2 == 1; };
    EXPECT_EQ(list.Find(odd), 25);
    EXPECT_EQ(list.FindLast(odd), 45);
    // No match gives the default value, which looks the same as a stored 0. FindIndex tells the
    // two apart by returning -1.
    EXPECT_EQ(list.Find([](const int& v) { return v > 99; }), 0);
    EXPECT_EQ(list.FindIndex(odd), 1);
    EXPECT_EQ(list.FindIndex(2, odd), 3);
    // Start 2 and count 1 cover just the 30, so the 45 after it is not reached.
    EXPECT_EQ(list.FindIndex(2, 1, odd), -1);
    EXPECT_EQ(list.FindIndex(4, odd), -1) << "start at size is allowed";
    EXPECT_EQ(list.FindLastIndex(odd), 3);
    // Backward searches start at the given index: from 2 the 30 is passed over and the 25 at index
    // 1 is found. Below, start 3 with count 1 looks at the 45 alone.
    EXPECT_EQ(list.FindLastIndex(2, odd), 1);
    EXPECT_EQ(list.FindLastIndex(3, 1, [](const int& v) { return v == 25; }), -1);
    EXPECT_TRUE(list.Exists(odd));
    EXPECT_EQ(list.FindAll(odd).ToArray(), (Ints{25, 45}));

    const IntList empty;
    // Without an explicit start, an empty list is searched with no error, though the start must
    // otherwise be -1.
    EXPECT_EQ(empty.FindLastIndex(odd), -1);
    EXPECT_EQ(empty.FindIndex(odd), -1);
    EXPECT_FALSE(empty.Exists(odd));
}

TEST(TBetterList, RemoveAll) {
    IntList list = listOf({1, 2, 3, 4, 5});
    EXPECT_EQ(list.RemoveAll([](const int& v) { return v % 2 == 0; }), 2);
    EXPECT_EQ(list.ToArray(), (Ints{1, 3, 5}));
    // Three elements remain, so the freed slots 3 and 4 must be reset; otherwise removed values
    // would stay in the buffer.
    EXPECT_EQ(list.Buffer()[3], 0);
    EXPECT_EQ(list.Buffer()[4], 0);
    EXPECT_EQ(list.RemoveAll([](const int& v) { return v > 9; }), 0);
    EXPECT_EQ(list.ToArray(), (Ints{1, 3, 5}));
    EXPECT_EQ(list.RemoveAll(kAny), 3);
    EXPECT_EQ(list.size(), 0);
}

TEST(TBetterList, Sorting) {
    IntList list = listOf({5, 1, 4, 2, 3});
    // Sorts the three elements from index 1, so 1, 4, 2 become 1, 2, 4, while the 5 and the 3
    // outside the range keep their places. A null comparer means natural order.
    list.Sort(1, 3, nullptr);
    EXPECT_EQ(list.ToArray(), (Ints{5, 1, 2, 4, 3}));
    list.Sort();
    EXPECT_EQ(list.ToArray(), (Ints{1, 2, 3, 4, 5}));

    // A comparison returns a negative, zero or positive number. b - a puts larger values first,
    // and the subtraction is fine for these small numbers.
    list.Sort([](const int& a, const int& b) { return b - a; });
    EXPECT_EQ(list.ToArray(), (Ints{5, 4, 3, 2, 1}));
    ASSERT_TRUE(IntList::comparer.comparison);
    EXPECT_GT(IntList::comparer.Compare(1, 2), 0)
        << "the comparison is kept in the shared comparer";

    // A comparer passed by pointer is used in place of the shared one, which still holds the
    // descending comparison from above.
    FunctorComparer<int> ascending;
    ascending.SetComparison([](const int& a, const int& b) { return a - b; });
    list.Sort(&ascending);
    EXPECT_EQ(list.ToArray(), (Ints{1, 2, 3, 4, 5}));
}

// A comparison that sorts another list of the same element type replaces
// the shared comparer mid-sort; the outer sort must still finish correctly.
TEST(TBetterList, NestedSortThroughTheSharedComparer) {
    IntList outer = listOf({3, 1, 2, 5, 4, 9, 7, 8, 6, 0, 12, 11, 10, 15, 14, 13, 16, 18, 17});
    IntList inner = listOf({2, 1});
    outer.Sort([&inner](const int& a, const int& b) {
        // Runs inside each comparison of the outer sort and puts a descending comparison into the
        // shared comparer. An outer sort that looked its comparison up there again would change
        // direction midway.
        inner.Sort([](const int& x, const int& y) { return y - x; });
        return a - b;
    });
    EXPECT_TRUE(std::ranges::is_sorted(outer));
    // Descending order leaves 2, 1 as it is, so this shows that the inner sort really used its own
    // comparison.
    EXPECT_EQ(inner.ToArray(), (Ints{2, 1}));
}

// Has no ordering operator, so the list has no natural order to fall back on.
struct Unordered {
    int v = 0;
};

TEST(TBetterList, UnorderedElementsNeedAComparer) {
    TBetterList<Unordered> list;
    list.Add({2});
    list.Add({1});
    // The missing order is reported when sorting and not when compiling, so a list of such
    // elements can be used freely until it is sorted without a comparison.
    EXPECT_THROW(list.Sort(), InvalidOperationException);
    list.Sort([](const Unordered& a, const Unordered& b) { return a.v - b.v; });
    EXPECT_EQ(list[0].v, 1);
}

TEST(TBetterList, ReverseRemoveRangeGetRange) {
    IntList list = listOf({1, 2, 3, 4, 5, 6});
    // The second argument is a count: three elements from index 1, so 2, 3, 4 turn into 4, 3, 2.
    list.Reverse(1, 3);
    EXPECT_EQ(list.ToArray(), (Ints{1, 4, 3, 2, 5, 6}));
    list.Reverse();
    EXPECT_EQ(list.ToArray(), (Ints{6, 5, 2, 3, 4, 1}));

    IntList range = list.GetRange(1, 3);
    EXPECT_EQ(range.ToArray(), (Ints{5, 2, 3}));
    EXPECT_EQ(capacity(range), 3);
    // The index may equal the size when the count is zero. The result is then an empty list for
    // which no buffer is allocated.
    EXPECT_TRUE(list.GetRange(6, 0).Buffer().empty());

    list.RemoveRange(1, 3);
    // 5, 2, 3 are taken out and 4, 1 move up. Slots 3 to 5 are then free and must hold the default
    // value.
    EXPECT_EQ(list.ToArray(), (Ints{6, 4, 1}));
    EXPECT_EQ(list.Buffer()[3], 0);
    EXPECT_EQ(list.Buffer()[5], 0);
    list.RemoveRange(3, 0);
    EXPECT_EQ(list.size(), 3);
}

struct InsertCase {
    const char* name;
    Ints start;
    int index;
    Ints expected;
};

class TBetterListSelfInsert : public ::testing::TestWithParam<InsertCase> {};

// Source and target are the same list. All three filled cases need six slots where four exist, so
// the buffer moves as well. Inserting in the middle also splits the source: 1 stays in front, 2, 3
// move behind the gap, and the copy must still read 1, 2, 3.
TEST_P(TBetterListSelfInsert, InsertsACopyOfItself) {
    const InsertCase& c = GetParam();
    IntList list = listOf(c.start);
    list.InsertRange(c.index, &list);
    EXPECT_EQ(list.ToArray(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Positions, TBetterListSelfInsert,
                         ::testing::Values(InsertCase{"Front", {1, 2, 3}, 0, {1, 2, 3, 1, 2, 3}},
                                           InsertCase{"Middle", {1, 2, 3}, 1, {1, 1, 2, 3, 2, 3}},
                                           InsertCase{"End", {1, 2, 3}, 3, {1, 2, 3, 1, 2, 3}},
                                           InsertCase{"Empty", {}, 0, {}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TBetterList, InsertRangeFromOtherCollections) {
    IntList list = listOf({1, 5});
    // Two elements sit in four slots and five are needed, so one doubling to 8 exceeds the need.
    list.InsertRange(1, Ints{2, 3, 4});
    EXPECT_EQ(list.ToArray(), (Ints{1, 2, 3, 4, 5}));
    EXPECT_EQ(capacity(list), 8) << "the larger of the need and the doubled capacity";

    const Ints source{6, 7, 8, 9};
    // The view can't tell its length beforehand, so AddRange has to cope with a range whose size
    // is unknown until it has been read.
    auto odd = source | std::views::filter([](int v) { return v % 2 == 1; });
    list.AddRange(odd);
    EXPECT_EQ(list.ToArray(), (Ints{1, 2, 3, 4, 5, 7, 9}));

    // A view over the list's own buffer is read before the buffer moves.
    IntList small = listOf({1, 2, 3, 4});
    std::span<const int> own = small.Buffer();
    // The span covers the four slots in use, and inserting four more forces the buffer to grow.
    // The span must not be used after this call, since its memory may be gone.
    small.InsertRange(0, &own);
    EXPECT_EQ(small.ToArray(), (Ints{1, 2, 3, 4, 1, 2, 3, 4}));

    IntList none;
    // Adding nothing to a list without a buffer must not allocate one.
    none.AddRange(Ints{});
    EXPECT_TRUE(none.Buffer().empty());
}

// The enumerator has two ways to read. Current returns the default value once the end is passed,
// while UntypedCurrent throws both before the first element and after the last, so a caller who
// needs to detect misuse has to take the latter.
TEST(TBetterList, Enumerator) {
    const IntList list = listOf({7, 8});
    IntList::Enumerator e = list.GetEnumerator();
    EXPECT_THROW(e.UntypedCurrent(), InvalidOperationException) << "before the first MoveNext";
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 7);
    EXPECT_EQ(std::any_cast<int>(e.UntypedCurrent()), 7);
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 8);
    EXPECT_FALSE(e.MoveNext());
    EXPECT_EQ(e.Current(), 0);
    try {
        e.UntypedCurrent();
        FAIL() << "read past the end";
    } catch (const InvalidOperationException& ex) {
        EXPECT_EQ(ex.messageKey(), "InvalidOperation_EnumOpCantHappen");
    }
    // Moving on after the end stays false and is no error; Reset goes back to before the first
    // element, so a MoveNext is needed before reading again.
    EXPECT_FALSE(e.MoveNext());
    e.Reset();
    EXPECT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 7);

    int sum = 0;
    for (int v : list)
        sum += v;
    EXPECT_EQ(sum, 15);
}

TEST(TBetterList, CopiesAreIndependentAndMovesEmptyTheSource) {
    IntList a = listOf({1, 2});
    IntList b = a;
    b[0] = 9;
    EXPECT_EQ(a[0], 1);
    IntList c = std::move(a);
    EXPECT_EQ(c.ToArray(), (Ints{1, 2}));
    // A moved-from list is left empty and without a buffer, and it stays usable: the following Add
    // starts again with a new buffer.
    EXPECT_EQ(a.size(), 0);
    EXPECT_TRUE(a.Buffer().empty());
    a.Add(3);
    EXPECT_EQ(a.ToArray(), (Ints{3}));
}

}  // namespace
