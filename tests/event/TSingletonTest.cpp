/*
 * Checks the life cycle of a singleton base: creation on first access, one Init call if the type
 * has one, and a new instance after Dispose. Counters outside the class record what happened
 * across instances.
 */
#include "framework/TSingleton.h"

#include <gtest/gtest.h>

using Velkor::Framework::Utility::TSingleton;

namespace {

int g_made = 0;
int g_inits = 0;

class Counted : public TSingleton<Counted> {
    // Lets the base reach the private constructor.
    friend class TSingleton<Counted>;

public:
    void Init() {
        ++g_inits;
        // Init may already reach the instance it belongs to.
        initSawItself = &Instance() == this;
    }
    bool initSawItself = false;
    int generation = 0;

private:
    Counted() : generation(++g_made) {}
};

class Plain : public TSingleton<Plain> {};  // no Init of its own

TEST(TSingleton, FirstAccessMakesOneInstanceAndInitsItOnce) {
    Counted& a = Counted::Instance();
    Counted& b = Counted::GetInstance();
    EXPECT_EQ(&a, &b);
    // The counters last for the whole process, so this needs to be the first use of Counted.
    EXPECT_EQ(g_made, 1);
    EXPECT_EQ(g_inits, 1);
    EXPECT_TRUE(a.initSawItself);
    a.Dispose();
}

TEST(TSingleton, DisposeForgetsTheInstanceSoTheNextAccessMakesANewOne) {
    const int before = g_made;
    Counted::Instance().Dispose();
    EXPECT_FALSE(Counted::HasInstance());
    // The previous instance was disposed, so the access above made number before + 1 and this one
    // makes before + 2.
    EXPECT_EQ(Counted::Instance().generation, before + 2);
    EXPECT_EQ(g_inits, g_made);
    Counted::Instance().Dispose();
}

TEST(TSingleton, TypeWithoutInitWorks) {
    Plain& p = Plain::Instance();
    EXPECT_TRUE(Plain::HasInstance());
    p.Dispose();
    EXPECT_FALSE(Plain::HasInstance());
}

}  // namespace
