/*
 * Checks the list and array helpers with missing, empty and filled input. Lists are passed by
 * pointer, where null means missing; arrays are passed as spans, where an empty span takes that
 * part. The two random draws differ in what they do to their source: GetRandomList takes elements
 * out of it, GetNewRandomList leaves it alone and may pick an element twice. Seeded generators
 * make some draws repeatable, but the checks don't depend on which elements come out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "framework/stl/ArrayExtension.h"
#include "framework/stl/ListExtension.h"

using Velkor::Framework::STL::ArrayExtension;
using Velkor::Framework::STL::ListExtension;

namespace {

using Ints = std::vector<int>;
// A null with a type, so that the calls below know which kind of list is missing.
const Ints* const kMissing = nullptr;

TEST(ListExtension, PresenceChecks) {
    const Ints empty;
    const Ints some{1};
    EXPECT_TRUE(ListExtension::IsNullOrEmpty(kMissing));
    EXPECT_TRUE(ListExtension::IsNullOrEmpty(&empty));
    EXPECT_FALSE(ListExtension::IsNullOrEmpty(&some));
    EXPECT_FALSE(ListExtension::IsNotNullAndEmpty(kMissing));
    EXPECT_FALSE(ListExtension::IsNotNullAndEmpty(&empty));
    EXPECT_TRUE(ListExtension::IsNotNullAndEmpty(&some));
}

TEST(ListExtension, CloneAndConvert) {
    EXPECT_TRUE(ListExtension::Clone(kMissing).empty());
    const Ints source{3, 1, 2};
    Ints copy = ListExtension::Clone(&source);
    EXPECT_EQ(copy, source);
    // Equal contents are not enough: the clone must have its own buffer, or a change to one list
    // would show in the other.
    EXPECT_NE(copy.data(), source.data());

    const int arr[] = {4, 5, 6};
    EXPECT_EQ(ListExtension::ConvertToList(arr), (Ints{4, 5, 6}));
    EXPECT_TRUE(ListExtension::ConvertToList(std::span<const int>()).empty());
}

TEST(ListExtension, Has) {
    const Ints list{1, 2, 3};
    const Ints empty;
    EXPECT_TRUE(ListExtension::Has(&list, 2));
    EXPECT_FALSE(ListExtension::Has(&list, 9));
    EXPECT_FALSE(ListExtension::Has(&empty, 1));
    EXPECT_FALSE(ListExtension::Has(kMissing, 1));

    int a = 0;
    // The list does hold a null, yet Has denies it, so it can't be used to look for empty entries.
    const std::vector<int*> pointers{&a, nullptr};
    EXPECT_TRUE(ListExtension::Has(&pointers, &a));
    EXPECT_FALSE(ListExtension::Has(&pointers, nullptr)) << "a null item is never found";
}

struct RandomCase {
    const char* name;
    bool missing;
    Ints source;
    int randomCount;
    size_t expectedSize;
    // Elements that must remain in the source after the draw. It equals the source's size when
    // nothing may be taken out.
    size_t sourceLeft;
};

class GetRandomListTest : public ::testing::TestWithParam<RandomCase> {};

TEST_P(GetRandomListTest, DrawsWithoutReplacement) {
    const RandomCase& c = GetParam();
    Ints source = c.source;
    std::mt19937 random(7);
    Ints drawn = ListExtension::GetRandomList(c.missing ? nullptr : &source, c.randomCount, random);
    EXPECT_EQ(drawn.size(), c.expectedSize);
    EXPECT_EQ(source.size(), c.sourceLeft);
    // Skipped when the source stays whole, because a full copy plus the untouched source would
    // hold the elements twice. The comparison needs c.source in ascending order, since the joined
    // list is sorted first.
    if (c.sourceLeft < c.source.size()) {
        // What was drawn and what is left make up the original, once each.
        Ints all = drawn;
        all.insert(all.end(), source.begin(), source.end());
        std::ranges::sort(all);
        EXPECT_EQ(all, c.source);
    }
}

// Drawing two of five leaves three. A count equal to or above the size takes another path: asking
// for 3 or 9 of three returns all three and removes none. A negative count acts like zero, and a
// missing list gives an empty result.
INSTANTIATE_TEST_SUITE_P(Cases, GetRandomListTest,
                         ::testing::Values(RandomCase{"TwoOfFive", false, {1, 2, 3, 4, 5}, 2, 2, 3},
                                           RandomCase{
                                               "FourOfFive", false, {1, 2, 3, 4, 5}, 4, 4, 1},
                                           RandomCase{"AllIsACopy", false, {1, 2, 3}, 3, 3, 3},
                                           RandomCase{"MoreIsACopy", false, {1, 2, 3}, 9, 3, 3},
                                           RandomCase{"Zero", false, {1, 2, 3}, 0, 0, 3},
                                           RandomCase{"Negative", false, {1, 2, 3}, -1, 0, 3},
                                           RandomCase{"Empty", false, {}, 2, 0, 0},
                                           RandomCase{"Missing", true, {}, 2, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ListExtension, GetRandomListReachesEveryElement) {
    std::set<int> seen;
    for (int round = 0; round < 200; ++round) {
        // Rebuilt in each round because a draw removes its element. With equal chances, a given
        // value stays unseen in 200 rounds with probability 0.8^200, about 4e-20.
        Ints source{1, 2, 3, 4, 5};
        for (int v : ListExtension::GetRandomList(&source, 1))
            seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST(ListExtension, GetNewRandomList) {
    auto source = std::make_shared<Ints>(Ints{1, 2, 3, 4, 5});
    std::mt19937 random(11);

    // When the count reaches the size, the caller gets the source itself and not a copy, so later
    // changes to the result also change the source.
    EXPECT_EQ(ListExtension::GetNewRandomList(source, 5, random), source) << "the same list object";
    EXPECT_EQ(ListExtension::GetNewRandomList(source, 8, random), source);

    auto drawn = ListExtension::GetNewRandomList(source, 3, random);
    ASSERT_NE(drawn, source);
    EXPECT_EQ(drawn->size(), 3u);
    for (int v : *drawn)
        EXPECT_TRUE(std::ranges::find(*source, v) != source->end());
    EXPECT_EQ(*source, (Ints{1, 2, 3, 4, 5})) << "the source is not changed";

    // Both a null pointer and an empty list give a new empty list, so the result can be used
    // without a null check.
    for (auto missing : {std::shared_ptr<Ints>(), std::make_shared<Ints>()}) {
        auto none = ListExtension::GetNewRandomList(missing, 2, random);
        ASSERT_NE(none, nullptr);
        EXPECT_TRUE(none->empty());
    }
    auto zero = ListExtension::GetNewRandomList(source, 0);
    EXPECT_NE(zero, source);
    EXPECT_TRUE(zero->empty());
}

// Nine picks from ten with replacement are all distinct with probability 10! / 10^9, about 0.0036,
// so 50 rounds without a repeat are practically impossible.
TEST(ListExtension, GetNewRandomListRepeatsElements) {
    auto source = std::make_shared<Ints>(Ints{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    bool repeated = false;
    for (int round = 0; round < 50 && !repeated; ++round) {
        auto drawn = ListExtension::GetNewRandomList(source, 9);
        std::set<int> distinct(drawn->begin(), drawn->end());
        repeated = distinct.size() < drawn->size();
    }
    EXPECT_TRUE(repeated);
}

TEST(ArrayExtension, PresenceAndClone) {
    // A default span has no data and stands for the missing array.
    const std::span<const int> missing;
    const std::array<int, 3> arr{7, 8, 9};
    const int plain[] = {1};
    EXPECT_TRUE(ArrayExtension::IsNullOrEmpty(missing));
    EXPECT_FALSE(ArrayExtension::IsNullOrEmpty(arr));
    EXPECT_FALSE(ArrayExtension::IsNotNullAndEmpty(missing));
    EXPECT_TRUE(ArrayExtension::IsNotNullAndEmpty(plain));

    EXPECT_TRUE(ArrayExtension::CloneArray(missing).empty());
    std::vector<int> copy = ArrayExtension::CloneArray(arr);
    EXPECT_EQ(copy, (Ints{7, 8, 9}));
}

}  // namespace
