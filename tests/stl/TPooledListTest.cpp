/*
 * Exercises the two pooled lists through their public calls and compares the whole buffer and the
 * counters with expected values, so a wrong slot choice shows up even when a return value looks
 * right. Two quantities tie the tests together: FreeCount is the number of empty slots in the
 * buffer, and EndIndex bounds the part that an index walk has to cover. Scripted sequences of adds
 * and removals run through one parameterized test, with a new list for each script. Separate tests
 * cover growth, clearing, Set, walking during changes, emptiness rules, moves, and counters that
 * disagree with the slots.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/stl/TPooledList.h"
#include "framework/stl/TPooledValueList.h"
#include "tests/support/LogCapture.h"

using Velkor::Framework::STL::ArgumentOutOfRangeException;
using Velkor::Framework::STL::PooledEmpty;
using Velkor::Framework::STL::TPooledList;
using Velkor::Framework::STL::TPooledValueList;

namespace {

struct Item {
    char name;
};

// One object per letter, so items compare by identity as references do.
const Item* item(char name) {
    // Static storage keeps the addresses fixed, so asking twice for 'C' gives the same pointer,
    // &items[2]. The letter must lie in 'A' to 'Z', because the index is not checked.
    static Item items[26];
    Item* it = &items[name - 'A'];
    it->name = name;
    return it;
}

// "AD_C": the item in every slot, '_' for an empty one.
template <typename List>
std::string slots(const List& list) {
    std::string out;
    // Walks the full buffer rather than stopping at EndIndex, so a pointer left behind above the
    // end would appear in the string.
    for (const Item* p : list.buffer())
        out += p ? p->name : '_';
    return out;
}

enum class Op { AddItem, Remove, RemoveAt };

// One operation and the state expected right after it. Fields an operation doesn't use are set to
// 0, and for RemoveAt the result is not compared.
struct Step {
    Op op;
    char item;   // for AddItem and Remove
    int arg;     // index for RemoveAt
    int result;  // AddItem: slot; Remove: 1 = true
    const char* slots;
    int endIndex;
    int freeCount;
};

struct Script {
    // Becomes the last part of the generated test name, so it must be unique among the scripts and
    // made of letters, digits or underscores.
    const char* name;
    std::vector<Step> steps;
};

class PooledSlotScript : public ::testing::TestWithParam<Script> {};

TEST_P(PooledSlotScript, KeepsSlotsAndCounters) {
    TPooledList<const Item*> list;
    for (size_t i = 0; i < GetParam().steps.size(); ++i) {
        const Step& s = GetParam().steps[i];
        // All steps share the same expectations below, so the step number is what tells which row
        // of a script failed.
        SCOPED_TRACE("step " + std::to_string(i));
        switch (s.op) {
            case Op::AddItem:
                EXPECT_EQ(list.AddItem(item(s.item)), s.result);
                break;
            case Op::Remove:
                EXPECT_EQ(list.Remove(item(s.item)), s.result == 1);
                break;
            case Op::RemoveAt:
                list.RemoveAt(s.arg);
                break;
        }
        EXPECT_EQ(slots(list), s.slots);
        EXPECT_EQ(list.EndIndex(), s.endIndex);
        EXPECT_EQ(list.FreeCount(), s.freeCount);
        // Occupied and free slots must add up to the buffer length. After B is removed from "ABC_"
        // that is 2 + 2 = 4.
        EXPECT_EQ(list.size() + list.FreeCount(), static_cast<int>(list.buffer().size()));
    }
}

// Removing the top item lowers EndIndex by exactly one, even when the slot below is empty: "A_C_"
// with end 3 becomes "A___" with end 2, not 1. Slot 1 then counts as a hole, so D fills it without
// moving the end, and E lands in slot 2. Holes are filled from the lowest index before the end
// advances. With four slots taken, a fifth item doubles the buffer to eight, leaving 8 - 5 = 3
// free, and existing items keep their indices.
INSTANTIATE_TEST_SUITE_P(Scripts, PooledSlotScript,
                         ::testing::Values(Script{"HoleIsReusedAndTopRemovalLowersEnd",
                                                  {{Op::AddItem, 'A', 0, 0, "A___", 1, 3},
                                                   {Op::AddItem, 'B', 0, 1, "AB__", 2, 2},
                                                   {Op::AddItem, 'C', 0, 2, "ABC_", 3, 1},
                                                   {Op::Remove, 'B', 0, 1, "A_C_", 3, 2},
                                                   {Op::AddItem, 'D', 0, 1, "ADC_", 3, 1},
                                                   {Op::Remove, 'C', 0, 1, "AD__", 2, 2}}},
                                           Script{"TopRemovalAboveAHoleLowersEndOneStep",
                                                  {{Op::AddItem, 'A', 0, 0, "A___", 1, 3},
                                                   {Op::AddItem, 'B', 0, 1, "AB__", 2, 2},
                                                   {Op::AddItem, 'C', 0, 2, "ABC_", 3, 1},
                                                   {Op::RemoveAt, 0, 1, 0, "A_C_", 3, 2},
                                                   {Op::RemoveAt, 0, 2, 0, "A___", 2, 3},
                                                   {Op::AddItem, 'D', 0, 1, "AD__", 2, 2},
                                                   {Op::AddItem, 'E', 0, 2, "ADE_", 3, 1}}},
                                           Script{"LowestHoleFirst",
                                                  {{Op::AddItem, 'A', 0, 0, "A___", 1, 3},
                                                   {Op::AddItem, 'B', 0, 1, "AB__", 2, 2},
                                                   {Op::AddItem, 'C', 0, 2, "ABC_", 3, 1},
                                                   {Op::Remove, 'C', 0, 1, "AB__", 2, 2},
                                                   {Op::Remove, 'A', 0, 1, "_B__", 2, 3},
                                                   {Op::Remove, 'B', 0, 1, "____", 1, 4},
                                                   {Op::AddItem, 'D', 0, 0, "D___", 1, 3},
                                                   {Op::AddItem, 'E', 0, 1, "DE__", 2, 2}}},
                                           Script{"IgnoredRemovals",
                                                  {{Op::AddItem, 'A', 0, 0, "A___", 1, 3},
                                                   {Op::AddItem, 'B', 0, 1, "AB__", 2, 2},
                                                   {Op::Remove, 'Z', 0, 0, "AB__", 2, 2},
                                                   {Op::RemoveAt, 0, 2, 0, "AB__", 2, 2},
                                                   {Op::RemoveAt, 0, -1, 0, "AB__", 2, 2},
                                                   {Op::RemoveAt, 0, 0, 0, "_B__", 2, 3},
                                                   {Op::RemoveAt, 0, 0, 0, "_B__", 2, 3},
                                                   {Op::Remove, 'A', 0, 0, "_B__", 2, 3}}},
                                           Script{"FifthItemGrowsToEightKeepingIndices",
                                                  {{Op::AddItem, 'A', 0, 0, "A___", 1, 3},
                                                   {Op::AddItem, 'B', 0, 1, "AB__", 2, 2},
                                                   {Op::AddItem, 'C', 0, 2, "ABC_", 3, 1},
                                                   {Op::AddItem, 'D', 0, 3, "ABCD", 4, 0},
                                                   {Op::AddItem, 'E', 0, 4, "ABCDE___", 5, 3},
                                                   {Op::Remove, 'B', 0, 1, "A_CDE___", 5, 4},
                                                   {Op::AddItem, 'F', 0, 1, "AFCDE___", 5, 3}}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TPooledList, EmptyItemsChangeNothing) {
    TPooledList<const Item*> list;
    list.Add(item('A'));
    list.Add(nullptr);
    EXPECT_EQ(list.AddItem(nullptr), -1);
    // Index 1 equals EndIndex here, a position where Set would append a real item, so it is the
    // empty value that makes this call do nothing.
    list.Set(1, nullptr);
    // Three slots hold null at this point. A plain comparison would match one of them and count it
    // free a second time.
    EXPECT_FALSE(list.Remove(nullptr));
    EXPECT_FALSE(list.Contains(nullptr));
    EXPECT_EQ(slots(list), "A___");
    EXPECT_EQ(list.EndIndex(), 1);
    EXPECT_EQ(list.FreeCount(), 3);
}

TEST(TPooledList, CapacityConstructor) {
    try {
        TPooledList<const Item*> bad(-1);
        // Reached only if the constructor doesn't throw. An exception of another type isn't caught
        // below and fails the test as well.
        FAIL() << "negative capacity accepted";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.paramName(), "capacity");
        EXPECT_EQ(e.messageKey(), "capacity");
    }

    // Zero is a valid capacity and gives a buffer of length 0. Removals find nothing to do, and
    // the first add grows it to four slots.
    TPooledList<const Item*> none(0);
    EXPECT_TRUE(none.buffer().empty());
    EXPECT_EQ(none.FreeCount(), 0);
    EXPECT_EQ(none.size(), 0);
    EXPECT_FALSE(none.Remove(item('A')));
    none.RemoveAt(0);
    EXPECT_EQ(none.AddItem(item('A')), 0);
    EXPECT_EQ(slots(none), "A___");

    // The requested capacity is used as it is, not rounded to 4 or 8.
    TPooledList<const Item*> six(6);
    EXPECT_EQ(six.buffer().size(), 6u);
    EXPECT_EQ(six.FreeCount(), 6);
}

TEST(TPooledList, ClearKeepsTheBufferAndReleaseDropsIt) {
    TPooledList<const Item*> list;
    // Five items push the buffer past its initial four slots, so the checks below can tell that
    // Clear keeps the grown length of eight.
    for (char c : std::string("ABCDE"))
        list.Add(item(c));
    const Item* const* before = list.buffer().data();

    list.Clear();
    EXPECT_EQ(slots(list), "________");
    EXPECT_EQ(list.buffer().data(), before);
    EXPECT_EQ(list.FreeCount(), 8);
    EXPECT_EQ(list.EndIndex(), 0);
    EXPECT_EQ(list.size(), 0);
    EXPECT_EQ(list.AddItem(item('F')), 0);

    // Unlike Clear, this leaves a buffer of length 0, so FreeCount is 0 rather than 8. The next
    // add starts again with four slots.
    list.Release();
    EXPECT_TRUE(list.buffer().empty());
    EXPECT_EQ(list.FreeCount(), 0);
    EXPECT_EQ(list.EndIndex(), 0);
    EXPECT_EQ(list.AddItem(item('G')), 0);
    EXPECT_EQ(slots(list), "G___");
}

TEST(TPooledList, AddsUseTheSameBufferWhileSlotsAreFree) {
    TPooledList<const Item*> list;
    // Taken before the first add, which works because a default-constructed list already owns its
    // four slots.
    const Item* const* before = list.buffer().data();
    for (char c : std::string("ABCD"))
        list.Add(item(c));
    list.Remove(item('B'));
    // EndIndex is 4, the buffer length, yet slot 1 is free. Reusing it must come before growing,
    // or the buffer pointer would change.
    list.Add(item('E'));
    EXPECT_EQ(list.buffer().data(), before);
    EXPECT_EQ(slots(list), "AECD");
}

TEST(TPooledList, GetFreeSlotIndexThenSetPlacesLikeAnAdd) {
    TPooledList<const Item*> list;
    EXPECT_EQ(list.GetFreeSlotIndex(), 0);
    EXPECT_EQ(list.GetFreeSlotIndex(), 0) << "asking twice must not reserve";
    EXPECT_EQ(list.FreeCount(), 4);
    EXPECT_EQ(list.EndIndex(), 0);

    // The query reserves nothing, so Set has to fill the slot before the next query. Each Set at
    // EndIndex moves the end by one, giving 0, 1, 2, 3.
    for (char c : std::string("ABCD"))
        list.Set(list.GetFreeSlotIndex(), item(c));
    EXPECT_EQ(slots(list), "ABCD");
    EXPECT_EQ(list.FreeCount(), 0);

    // Full: the query grows first, counting the new slots as free.
    EXPECT_EQ(list.GetFreeSlotIndex(), 4);
    EXPECT_EQ(list.buffer().size(), 8u);
    EXPECT_EQ(list.FreeCount(), 4);
    // Growth adds free slots above the end and leaves EndIndex alone. It moves when an item is
    // stored there.
    EXPECT_EQ(list.EndIndex(), 4);

    list.RemoveAt(1);
    EXPECT_EQ(list.GetFreeSlotIndex(), 1);
    list.Set(1, item('E'));
    EXPECT_EQ(slots(list), "AECD____");
    // RemoveAt raised the count from 4 to 5, and filling the hole through Set takes it back to 4,
    // just as an add would.
    EXPECT_EQ(list.FreeCount(), 4);
}

TEST(TPooledList, SetRules) {
    TPooledList<const Item*> list;
    list.Add(item('A'));
    list.Add(item('B'));

    // Set accepts indices from 0 up to and including EndIndex, which is 2 here. Storing at 3 would
    // leave slot 2 as a gap below the new end.
    list.Set(3, item('X'));  // above EndIndex
    list.Set(-1, item('X'));
    EXPECT_EQ(slots(list), "AB__");

    list.Set(1, item('C'));  // occupied: replaced, counters unchanged
    EXPECT_EQ(slots(list), "AC__");
    EXPECT_EQ(list.FreeCount(), 2);
    EXPECT_EQ(list.EndIndex(), 2);

    list.Set(2, item('D'));  // at EndIndex
    EXPECT_EQ(slots(list), "ACD_");
    EXPECT_EQ(list.FreeCount(), 1);
    EXPECT_EQ(list.EndIndex(), 3);

    list.Set(3, item('E'));
    list.Set(4, item('F'));  // outside the buffer even though it equals EndIndex
    EXPECT_EQ(slots(list), "ACDE");
    EXPECT_EQ(list.FreeCount(), 0);

    // A zero-length buffer differs from the full one above: index 0 equals EndIndex, and Set grows
    // to four slots instead of ignoring the call.
    TPooledList<const Item*> none(0);
    none.Set(0, item('A'));  // grows first
    EXPECT_EQ(slots(none), "A___");
    EXPECT_EQ(none.FreeCount(), 3);
}

TEST(TPooledList, ContainsSkipsEmptySlots) {
    TPooledList<const Item*> list;
    list.Add(item('A'));
    list.Add(item('B'));
    list.Remove(item('A'));
    EXPECT_FALSE(list.Contains(item('A')));
    // B sits in slot 1 behind the hole left by A, so the search must pass over an empty slot
    // instead of stopping at it.
    EXPECT_TRUE(list.Contains(item('B')));
    EXPECT_FALSE(list.Contains(item('C')));
}

// The event bus walks by index while listeners add and remove: every item
// stored before the walk that stays stored is visited once, whatever moves.
TEST(TPooledList, IndexWalkSurvivesAddsAndRemovesDuringIt) {
    TPooledList<const Item*> list;
    for (char c : std::string("ABCD"))
        list.Add(item(c));
    std::string visited;
    // EndIndex is read again on each turn because the body changes it. At index 0, C leaves slot
    // 2, E takes that slot, and F grows the buffer into slot 4, moving the end from 4 to 5. The
    // walk therefore meets E and F but never C.
    for (int i = 0; i < list.EndIndex(); ++i) {
        if (!list.IsOccupied(i))
            continue;
        // Holds a copy of the pointer, so it stays usable when adding F replaces the buffer. A
        // reference into the buffer would dangle.
        const Item* current = list.Slot(i);
        visited += current->name;
        if (current->name == 'A') {
            list.Remove(item('C'));
            list.Add(item('E'));  // into C's slot, ahead of the walker
            list.Add(item('F'));  // grows the buffer
        }
    }
    EXPECT_EQ(visited, "ABEDF");
    EXPECT_EQ(slots(list), "ABEDF___");
    // An index outside the buffer yields the empty value instead of reading past the end.
    EXPECT_EQ(list.Slot(99), nullptr);
    EXPECT_EQ(list.Slot(-1), nullptr);
}

TEST(TPooledList, SharedPointersAreReleasedWithTheirSlot) {
    TPooledList<std::shared_ptr<int>> list;
    auto value = std::make_shared<int>(7);
    EXPECT_EQ(list.AddItem(value), 0);
    EXPECT_EQ(list.AddItem(std::shared_ptr<int>()), -1);
    // One owner is the local variable and the other is the slot. The count returning to 1 after
    // Remove shows that the slot itself was reset, not merely counted as free.
    EXPECT_EQ(value.use_count(), 2);
    EXPECT_TRUE(list.Contains(value));
    EXPECT_TRUE(list.Remove(value));
    EXPECT_EQ(value.use_count(), 1);
}

// Equality looks at id alone, since two std::function objects can't be compared with each other. A
// listener can thus be removed with a different callback as long as the id matches.
struct Listener {
    int id = 0;
    std::function<void()> callback;
    // Decides whether the list treats a listener as empty. Listener{1, {}} is refused for its
    // missing callback, although its id differs from the default 0.
    bool empty() const { return !callback; }
    bool operator==(const Listener& o) const { return id == o.id; }
};

// Has no empty() member, so its emptiness rule comes from the PooledEmpty specialization below.
struct Tagged {
    int tag = -1;
    bool operator==(const Tagged&) const = default;
};

}  // namespace

// A specialization must be declared in a namespace enclosing the template, so the unnamed
// namespace is closed around it. It also has to precede the first use of TPooledList<Tagged>. The
// value from empty() must satisfy isEmpty(), or a cleared slot would look occupied; here the
// default tag -1 is below 0.
template <>
struct Velkor::Framework::STL::PooledEmpty<Tagged> {
    static bool isEmpty(const Tagged& t) { return t.tag < 0; }
    static Tagged empty() { return {}; }
};

namespace {

TEST(TPooledList, EmptinessHooks) {
    TPooledList<std::function<void()>> callables;
    EXPECT_EQ(callables.AddItem(std::function<void()>()), -1);
    EXPECT_EQ(callables.AddItem([] {}), 0);

    TPooledList<Listener> listeners;
    EXPECT_EQ(listeners.AddItem(Listener{1, {}}), -1);
    EXPECT_EQ(listeners.AddItem(Listener{2, [] {}}), 0);
    EXPECT_TRUE(listeners.Remove(Listener{2, [] {}}));
    // Remove writes an empty value into the slot, which also destroys the stored callback and
    // whatever it captured.
    EXPECT_FALSE(listeners.Slot(0).callback);

    TPooledList<Tagged> tagged;
    // Refused by isEmpty(), which covers every negative tag. Comparing with empty() would let -5
    // through, since it isn't equal to -1.
    EXPECT_EQ(tagged.AddItem(Tagged{-5}), -1);
    EXPECT_EQ(tagged.AddItem(Tagged{0}), 0);
    EXPECT_EQ(tagged.Slot(1).tag, -1);
}

// Lets a test put the counters out of step with the slots.
template <typename List>
class Corrupted : public List {
public:
    using List::List;
    // Changes the two counters and leaves the buffer as it is. The this-> is required because the
    // members belong to a base class that depends on the template parameter.
    void setCounters(int freeCount, int endIndex) {
        this->m_nFreeCount = freeCount;
        this->m_nEndIndex = endIndex;
    }
};

TEST(TPooledList, CountersThatPromiseAMissingHoleAreLogged) {
    testing_support::LogCapture log;
    Corrupted<TPooledList<const Item*>> list;
    list.Add(item('A'));
    list.Add(item('B'));
    // Of four slots, two lie at or above index 2. A FreeCount of 3 therefore implies one empty
    // slot below it, but A and B occupy both.
    list.setCounters(3, 2);  // claims a hole below slot 2

    list.Add(item('C'));
    EXPECT_TRUE(log.lines().empty()) << "Add drops the item silently";
    EXPECT_EQ(list.AddItem(item('C')), -1);
    EXPECT_EQ(list.GetFreeSlotIndex(), -1);
    EXPECT_EQ(slots(list), "AB__");
    // The comparison is exact, so it also confirms that Add contributed no line. The text carries
    // the buffer length and both counters as they were set above.
    EXPECT_EQ(log.messages(engine::LogType::Error),
              (std::vector<std::string>{
                  "PoolList AddItem can't find slot!! Length:4 FreeCount:3 EndIndex:2",
                  "PoolList GetFreeSlotIndex can't find slot!! Length:4 FreeCount:3 EndIndex:2"}));
}

TEST(TPooledValueList, CountersThatPromiseAMissingHoleAreLogged) {
    testing_support::LogCapture log;
    Corrupted<TPooledValueList<int>> list;
    list.Add(5);
    // Three of the four slots lie at or above index 1, so a count of 4 promises a hole at slot 0,
    // where 5 is stored.
    list.setCounters(4, 1);
    EXPECT_EQ(list.AddItem(6), -1);
    EXPECT_EQ(list.GetFreeSlotIndex(), -1);
    // The value list logs under the same conditions, but its messages leave out the length and
    // counters.
    EXPECT_EQ(log.messages(engine::LogType::Error),
              (std::vector<std::string>{"PoolList AddItem can't find slot!!",
                                        "PoolList GetFreeSlotIndex can't find slot!!"}));
}

// Copies the whole buffer, including slots above EndIndex, so the marker in unused slots is
// compared too.
std::vector<int> values(const TPooledValueList<int>& list) {
    return {list.buffer().begin(), list.buffer().end()};
}

TEST(TPooledValueList, DefaultValueMarksEmptySlotsEverywhere) {
    TPooledValueList<int> list(2, -1);
    EXPECT_EQ(list.defaultValue(), -1);
    EXPECT_EQ(values(list), (std::vector<int>{-1, -1}));

    EXPECT_EQ(list.AddItem(0), 0) << "zero is an ordinary value here";
    EXPECT_EQ(list.AddItem(-1), -1) << "the marker cannot be stored";
    // Index 1 is EndIndex, but the marker is ignored there as well. The next AddItem returning 1
    // shows that the end didn't move.
    list.Set(1, -1);
    EXPECT_EQ(list.AddItem(3), 1);
    // The third item grows the buffer from two slots to four. The last new slot must read -1,
    // since a zero there would look like a stored value.
    EXPECT_EQ(list.AddItem(4), 2);
    EXPECT_EQ(values(list), (std::vector<int>{0, 3, 4, -1}));
    EXPECT_EQ(list.FreeCount(), 1);

    EXPECT_TRUE(list.Remove(3));
    EXPECT_FALSE(list.Contains(3));
    EXPECT_TRUE(list.Contains(0));
    EXPECT_EQ(values(list), (std::vector<int>{0, -1, 4, -1}));

    list.Clear();
    EXPECT_EQ(values(list), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(list.FreeCount(), 4);
}

TEST(TPooledValueList, ZeroDefaultIgnoresZero) {
    TPooledValueList<int> list;
    EXPECT_EQ(list.buffer().size(), 4u);
    list.Add(0);
    // With a default of 0, zero is the empty marker and can't be stored, unlike in the list above
    // whose marker is -1.
    EXPECT_EQ(list.AddItem(0), -1);
    EXPECT_EQ(list.size(), 0);
    EXPECT_EQ(list.FreeCount(), 4);
    EXPECT_EQ(list.AddItem(9), 0);
}

TEST(TPooledList, MovedFromListStartsOver) {
    TPooledList<const Item*> a;
    a.Add(item('A'));
    a.Add(item('B'));
    // The move has to reset the source's counters along with its buffer. Plain integers keep their
    // values when moved, which would leave FreeCount at 2 with no slots behind it.
    TPooledList<const Item*> b = std::move(a);
    EXPECT_EQ(slots(b), "AB__");
    EXPECT_EQ(a.FreeCount(), 0);
    EXPECT_EQ(a.EndIndex(), 0);
    EXPECT_EQ(a.AddItem(item('C')), 0);

    // The copy owns a separate buffer, so removing A from c leaves b unchanged. The items
    // themselves are still shared pointers to the same objects.
    TPooledList<const Item*> c = b;
    c.Remove(item('A'));
    EXPECT_EQ(slots(b), "AB__");
    EXPECT_EQ(slots(c), "_B__");
}

}  // namespace
