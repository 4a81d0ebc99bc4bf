/*
 * Checks the callable handle that the event bus stores: how two handles compare, how calls reach
 * their target, and what null targets give. A handle ties an operation to an owner object, to a
 * context or to nothing, and also carries a name that takes no part in comparison. The last test
 * covers the parameter type, which hands a record back only as the type it was made from.
 */
#include "framework/event/UIEventListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Velkor::Framework::Event::UIEventListener;
using Velkor::Framework::Event::UIEventParam;

namespace {

// Each operation adds a different amount, so the total in calls tells which ones ran.
struct Base {
    virtual ~Base() = default;
    int calls = 0;
    void OnA(UIEventParam) { ++calls; }
    void OnB(UIEventParam) { calls += 10; }
    virtual void OnVirtual(UIEventParam) { calls += 100; }
};
// Has a virtual function and a field of its own, so it takes up real space in front of the second
// base.
struct Other {
    virtual ~Other() = default;
    int other = 0;
};
// A second base moves Base away from the start of the object.
struct Derived : Other, Base {
    // Adds 1000 where the base version adds 100, which makes a call to the wrong one visible.
    void OnVirtual(UIEventParam) override { calls += 1000; }
};

// Shared by the tests in this process, so a test that reads it sets it to 0 first.
int g_freeCalls = 0;
void FreeA(UIEventParam) {
    ++g_freeCalls;
}
void FreeB(UIEventParam) {
    g_freeCalls += 10;
}
// Takes its context by reference, while Make is given the address of the counter.
void Bump(int& counter, UIEventParam) {
    ++counter;
}

TEST(UIEventListener, EqualityIsOwnerAndOperationNotName) {
    Base x;
    Base y;
    int c1 = 0;
    int c2 = 0;
    struct Case {
        const char* what;
        UIEventListener a;
        UIEventListener b;
        bool equal;
    };
    // Each pair changes one thing at a time: owner, member, context or function. The first pair
    // differs only in the name and must still be equal. Two empty handles are equal, and an empty
    // one differs from a bound one.
    const std::vector<Case> cases{
        {"same owner and member", UIEventListener::Bind(&x, &Base::OnA, "OnA"),
         UIEventListener::Bind(&x, &Base::OnA, "Renamed"), true},
        {"other member", UIEventListener::Bind(&x, &Base::OnA, "OnA"),
         UIEventListener::Bind(&x, &Base::OnB, "OnB"), false},
        {"other owner", UIEventListener::Bind(&x, &Base::OnA, "OnA"),
         UIEventListener::Bind(&y, &Base::OnA, "OnA"), false},
        {"virtual member", UIEventListener::Bind(&x, &Base::OnVirtual, "V"),
         UIEventListener::Bind(&x, &Base::OnVirtual, "V"), true},
        {"same context and function", UIEventListener::Make(&c1, &Bump, "Bump"),
         UIEventListener::Make(&c1, &Bump, "Bump"), true},
        {"other context", UIEventListener::Make(&c1, &Bump, "Bump"),
         UIEventListener::Make(&c2, &Bump, "Bump"), false},
        {"same free function", UIEventListener::Make(&FreeA, "FreeA"),
         UIEventListener::Make(&FreeA, "FreeA"), true},
        {"other free function", UIEventListener::Make(&FreeA, "FreeA"),
         UIEventListener::Make(&FreeB, "FreeB"), false},
        {"empty and empty", UIEventListener(), UIEventListener(), true},
        {"empty and bound", UIEventListener(), UIEventListener::Bind(&x, &Base::OnA, "OnA"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
    }
}

TEST(UIEventListener, BindingThroughADerivedPointerMatchesTheBaseBinding) {
    Derived d;
    // The derived pointer has to be converted to its Base part before it is stored. Comparing the
    // unconverted address would make these two differ, and a listener bound one way could not be
    // removed the other way.
    EXPECT_EQ(UIEventListener::Bind(&d, &Base::OnA, "OnA"),
              UIEventListener::Bind(static_cast<Base*>(&d), &Base::OnA, "OnA"));

    UIEventListener::Bind(&d, &Base::OnA, "OnA")(nullptr);
    UIEventListener::Bind(&d, &Base::OnVirtual, "OnVirtual")(nullptr);
    // OnA adds 1 and the override adds 1000. Reaching the base version of OnVirtual would give
    // 101.
    EXPECT_EQ(d.calls, 1001);  // the call reached the right subobject and override
}

TEST(UIEventListener, CallsReachTheirTargetWithTheName) {
    int counter = 0;
    // The lambda captures nothing; the counter comes in as context and the amount through the
    // parameter.
    UIEventListener withContext = UIEventListener::Make(
        &counter, [](int& c, UIEventParam p) { c += *p.As<int>(); }, "Add");
    int amount = 5;
    // The parameter holds the address, so amount must stay alive for the length of the call.
    withContext(&amount);
    EXPECT_EQ(counter, 5);
    EXPECT_EQ(withContext.MethodName(), "Add");

    g_freeCalls = 0;
    UIEventListener::Make(&FreeB, "FreeB")(nullptr);
    EXPECT_EQ(g_freeCalls, 10);
}

TEST(UIEventListener, NullTargetsGiveTheEmptyListener) {
    Base* none = nullptr;
    // Typed null pointers are needed here, because the owner or context type is deduced from the
    // argument.
    int* noContext = nullptr;
    EXPECT_TRUE(UIEventListener::Bind(none, &Base::OnA, "OnA").IsEmpty());
    EXPECT_TRUE(UIEventListener::Make(noContext, &Bump, "Bump").IsEmpty());
    EXPECT_TRUE(UIEventListener::Make(nullptr, "none").IsEmpty());
    // An empty listener also tests as false, so callers can check it either way.
    EXPECT_FALSE(static_cast<bool>(UIEventListener()));
    EXPECT_EQ(UIEventListener().MethodName(), "");
}

TEST(UIEventParam, GivesTheRecordBackOnlyAsItsOwnType) {
    std::string text = "x";
    UIEventParam param(&text);
    // The same address comes back, so the parameter refers to the caller's record and does not
    // copy it.
    EXPECT_EQ(param.As<std::string>(), &text);
    // A wrong type gives null instead of a misread record.
    EXPECT_EQ(param.As<int>(), nullptr);
    EXPECT_TRUE(param.HasValue());

    UIEventParam empty = nullptr;
    EXPECT_FALSE(empty.HasValue());
    EXPECT_EQ(empty.As<std::string>(), nullptr);
}

}  // namespace
