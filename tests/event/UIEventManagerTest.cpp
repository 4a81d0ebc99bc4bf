/*
 * Drives the UI event bus through its public calls and checks who is called, in what order, and
 * what is logged. Direct raises deliver at once, while asynchronous ones wait in a bounded ring
 * until OnUpdate drains it. Named subscribers write to one shared journal, so the order of calls
 * can be compared as a list, and each may run an extra step that raises, throws or changes the bus
 * mid-delivery. The bus is a singleton, so the fixture disposes it after each test. The last test
 * separates the two log routes.
 */
#include "framework/event/UIEventManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "diagnostics/VKLog.h"
#include "tests/support/LogCapture.h"

using engine::LogType;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::LogCapture;
using Velkor::Framework::Event::UIEventDefine;
using Velkor::Framework::Event::UIEventListener;
using Velkor::Framework::Event::UIEventManager;
using Velkor::Framework::Event::UIEventParam;

namespace {

// Two ids used throughout; the expected log texts show them as 1004 and 2001.
constexpr std::int32_t kAdResult = UIEventDefine::NormalEvent::SDK_AD_RESULT;
constexpr std::int32_t kBannerHide = UIEventDefine::AdEvent::AD_Banner_Hide;

// A subscriber that writes its name into a shared journal when called and
// then runs an optional extra step.
struct Subscriber {
    std::string name;
    // Belongs to the fixture and must be set before the subscriber is called, as it is used
    // without a check.
    std::vector<std::string>* journal = nullptr;
    std::function<void(UIEventParam)> then;

    void OnEvent(UIEventParam param) {
        // Written before the extra step, so a subscriber whose step throws or raises again is
        // still recorded, and in the place where its call began.
        journal->push_back(name);
        if (then)
            then(param);
    }
    // A second operation on the same owner, for tests where the owner matches and the operation
    // does not.
    void OnOther(UIEventParam) { journal->push_back(name + ".other"); }

    // Makes a new listener on each call. Adding and removing still match because equality looks at
    // owner and operation. The owner is the subscriber's address, so a subscriber must not move
    // while it is subscribed.
    UIEventListener listener() {
        return UIEventListener::Bind(this, &Subscriber::OnEvent, "OnEvent");
    }
};

class UIEventManagerTest : public testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the bus and its listeners are gone
    // before the subscribers they point to.
    void TearDown() override { UIEventManager::Instance().Dispose(); }

    UIEventManager& bus() { return UIEventManager::Instance(); }
    Subscriber& subscriber(const std::string& name) {
        // Held through a pointer so that growing the vector does not move a subscriber; bound
        // listeners and returned references depend on its address.
        subscribers.push_back(std::make_unique<Subscriber>(Subscriber{name, &journal, {}}));
        return *subscribers.back();
    }
    // Returns the subscriber so that a test can set its extra step afterwards. The listener refers
    // to the subscriber itself, so the step is picked up at the next call.
    Subscriber& subscribe(std::int32_t eventType, const std::string& name) {
        Subscriber& s = subscriber(name);
        bus().AddEventListener(eventType, s.listener());
        return s;
    }

    LogCapture log;
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<Subscriber>> subscribers;
};

TEST_F(UIEventManagerTest, DeliversToEveryListenerInSlotOrderWithThePayload) {
    int record = 42;
    std::vector<int> seen;
    subscribe(kAdResult, "a").then = [&](UIEventParam p) { seen.push_back(*p.As<int>()); };
    subscribe(kAdResult, "b").then = [&](UIEventParam p) { seen.push_back(*p.As<int>()); };
    subscribe(kBannerHide, "other id");

    // The raise delivers before it returns, so the address of a local is enough as payload.
    bus().RaiseUIEvent(kAdResult, &record);

    EXPECT_THAT(journal, ElementsAre("a", "b"));
    EXPECT_THAT(seen, ElementsAre(42, 42));
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(UIEventManagerTest, RaiseWithoutListenersDoesNothingAndLogsNothing) {
    Subscriber& s = subscribe(kAdResult, "a");
    // Leaves an id that is known but has no listener, a different state from one that was never
    // used.
    bus().RemoveEventListener(kAdResult, s.listener());

    bus().RaiseUIEvent(kAdResult);    // its list is empty now
    bus().RaiseUIEvent(kBannerHide);  // never subscribed
    bus().RemoveEventListener(kBannerHide, s.listener());

    EXPECT_THAT(journal, IsEmpty());
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(UIEventManagerTest, EmptyListenerIsIgnored) {
    bus().AddEventListener(kAdResult, UIEventListener());
    bus().RaiseUIEvent(kAdResult);
    // This check logs each listener still registered, so a silent log shows the empty one was
    // never stored.
    bus().CheckEventListener();
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(UIEventManagerTest, DuplicatesAreCalledTwiceAndRemovedOneAtATime) {
    Subscriber& s = subscribe(kAdResult, "a");
    // Adding does not look for an equal listener, so the same one now takes two slots.
    bus().AddEventListener(kAdResult, s.listener());

    bus().RaiseUIEvent(kAdResult);
    EXPECT_THAT(journal, ElementsAre("a", "a"));

    // A newly made listener for the same owner and operation matches, even
    // under another name.
    bus().RemoveEventListener(kAdResult,
                              UIEventListener::Bind(&s, &Subscriber::OnEvent, "renamed"));
    journal.clear();
    bus().RaiseUIEvent(kAdResult);
    // One removal took away one of the two equal entries, and the other is still called.
    EXPECT_THAT(journal, ElementsAre("a"));
}

TEST_F(UIEventManagerTest, RemovalNeedsTheSameOwnerAndOperation) {
    Subscriber& s = subscribe(kAdResult, "a");
    Subscriber& stranger = subscriber("b");
    // Three near misses follow: another owner, another operation, and the right listener under
    // another id. None may remove the entry.
    bus().RemoveEventListener(kAdResult, stranger.listener());
    bus().RemoveEventListener(kAdResult,
                              UIEventListener::Bind(&s, &Subscriber::OnOther, "OnOther"));
    bus().RemoveEventListener(kBannerHide, s.listener());

    bus().RaiseUIEvent(kAdResult);
    EXPECT_THAT(journal, ElementsAre("a"));
}

TEST_F(UIEventManagerTest, SameIdRaisedFromItsOwnListenerIsRefusedAndLogged) {
    // Without the refusal this would call itself without end.
    subscribe(kAdResult, "a").then = [&](UIEventParam) { bus().RaiseUIEvent(kAdResult); };
    subscribe(kAdResult, "b");

    bus().RaiseUIEvent(kAdResult);

    // Only the inner raise is dropped. The outer one carries on to b, and a appears once.
    EXPECT_THAT(journal, ElementsAre("a", "b"));
    EXPECT_THAT(log.messages(LogType::Error), ElementsAre("循环发送事件1004"));

    // The guard is lifted once the outer raise ends.
    journal.clear();
    log.clear();
    // The step has to go, or the second raise would be refused from inside again and log another
    // error.
    subscribers[0]->then = nullptr;
    bus().RaiseUIEvent(kAdResult);
    EXPECT_THAT(journal, ElementsAre("a", "b"));
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(UIEventManagerTest, OtherIdRaisedFromAListenerIsDeliveredAtOnce) {
    subscribe(kAdResult, "a").then = [&](UIEventParam) { bus().RaiseUIEvent(kBannerHide); };
    subscribe(kAdResult, "b");
    subscribe(kBannerHide, "banner");

    bus().RaiseUIEvent(kAdResult);

    // The inner event is delivered in full before the outer walk moves on, so banner comes between
    // a and b. The guard therefore works per id and not for the whole bus.
    EXPECT_THAT(journal, ElementsAre("a", "banner", "b"));
}

// Changes made to a list while it is being raised: what the same raise sees.
struct DuringRaiseCase {
    const char* what;
    // Gets the bus and the subscribers a, b and late, in that order, so a case can pick them by
    // index.
    std::function<void(UIEventManager&, std::vector<Subscriber*>&)> change;  // run by listener "a"
    std::vector<std::string> calledInThatRaise;
};

class ChangesDuringRaise : public UIEventManagerTest,
                           public testing::WithParamInterface<DuringRaiseCase> {};

// The change runs while the walk stands at slot 1. What the rest of the raise sees depends on
// whether the change lands before or after that slot.
TEST_P(ChangesDuringRaise, SlotWalkSeesThem) {
    // Slots: 0 "hole" (removed before the raise), 1 "a", 2 "b".
    Subscriber& hole = subscribe(kAdResult, "hole");
    Subscriber& a = subscribe(kAdResult, "a");
    Subscriber& b = subscribe(kAdResult, "b");
    bus().RemoveEventListener(kAdResult, hole.listener());
    // Created but not subscribed; the cases decide whether and how often it is added.
    Subscriber& late = subscriber("late");
    std::vector<Subscriber*> cast{&a, &b, &late};
    // Set after all subscriptions are in place, so the change happens only inside the raise below.
    a.then = [&](UIEventParam) { GetParam().change(bus(), cast); };

    bus().RaiseUIEvent(kAdResult);

    EXPECT_EQ(journal, GetParam().calledInThatRaise) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Bus, ChangesDuringRaise,
    testing::Values(DuringRaiseCase{"a removes b before b's turn",
                                    [](UIEventManager& bus, std::vector<Subscriber*>& s) {
                                        // Subscriber b sits in slot 2, which the walk has not
                                        // reached, so its removal takes effect in the same raise.
                                        bus.RemoveEventListener(kAdResult, s[1]->listener());
                                    },
                                    {"a"}},
                    DuringRaiseCase{"a removes itself; b still runs",
                                    [](UIEventManager& bus, std::vector<Subscriber*>& s) {
                                        // Removal must leave a hole instead of closing the gap. If
                                        // b moved from slot 2 to slot 1, the walk would go on to
                                        // slot 2 and miss it.
                                        bus.RemoveEventListener(kAdResult, s[0]->listener());
                                    },
                                    {"a", "b"}},
                    // The first add fills the hole at slot 0, behind the walk; the next
                    // ones append, and the third grows the buffer mid-walk.
                    DuringRaiseCase{"a adds late into the hole behind the walk",
                                    [](UIEventManager& bus, std::vector<Subscriber*>& s) {
                                        // The new entry goes to slot 0 while the walk is already
                                        // at slot 1, so it is not called in this raise.
                                        bus.AddEventListener(kAdResult, s[2]->listener());
                                    },
                                    {"a", "b"}},
                    DuringRaiseCase{"a adds late three times; the appends run, growing the buffer",
                                    [](UIEventManager& bus, std::vector<Subscriber*>& s) {
                                        // The three adds go to slots 0, 3 and 4. The walk still
                                        // has 3 and 4 ahead of it, so late is called twice and not
                                        // three times.
                                        for (int i = 0; i < 3; ++i)
                                            bus.AddEventListener(kAdResult, s[2]->listener());
                                    },
                                    {"a", "b", "late", "late"}},
                    DuringRaiseCase{
                        "a clears the bus; the raise finishes its own list",
                        [](UIEventManager& bus, std::vector<Subscriber*>&) { bus.Clear(); },
                        {"a", "b"}}));

TEST_F(UIEventManagerTest, ThrowingListenerIsLoggedAndSkipped) {
    subscribe(kAdResult, "a").then = [](UIEventParam) { throw std::runtime_error("boom"); };
    // Not a std::exception, so there is no text to take from it and the log says unknown exception
    // instead.
    subscribe(kAdResult, "b").then = [](UIEventParam) { throw 7; };
    subscribe(kAdResult, "c");

    // The second round shows that listeners which threw stay subscribed and that the guard against
    // repeated raises was lifted.
    for (int raise = 0; raise < 2; ++raise) {
        journal.clear();
        log.clear();
        bus().RaiseUIEvent(kAdResult);
        EXPECT_THAT(journal, ElementsAre("a", "b", "c"));
        EXPECT_THAT(log.messages(LogType::Error),
                    ElementsAre("RaiseUIEvent 1004 Happen Exception Index:boom",
                                "RaiseUIEvent 1004 Happen Exception Index:unknown exception"));
    }
}

TEST_F(UIEventManagerTest, AsyncEventsWaitForOnUpdateAndArriveInOrder) {
    std::vector<int> records{1, 2, 3};
    std::vector<int> seen;
    subscribe(kAdResult, "a").then = [&](UIEventParam p) { seen.push_back(*p.As<int>()); };

    // The ring stores the addresses, so the records must outlive the drain; taking each element by
    // reference gives addresses inside the vector.
    bus().OnUpdate(0.016f);  // empty ring: nothing
    for (int& r : records)
        bus().RaiseAsyncEvent(kAdResult, &r);
    // Queuing alone must not call anyone.
    EXPECT_THAT(seen, IsEmpty());

    bus().OnUpdate(0.016f);
    EXPECT_THAT(seen, ElementsAre(1, 2, 3));
    // A further update delivers nothing again, so draining removes the events.
    bus().OnUpdate(0.016f);
    EXPECT_THAT(seen, ElementsAre(1, 2, 3));
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(UIEventManagerTest, FullRingLosesTheEventWithAnEngineLogLine) {
    // One record more than the ring holds; each stores its own index so that order and gaps can be
    // checked.
    std::vector<int> records(UIEventManager::kAsyncQueueCapacity + 1);
    std::vector<int> seen;
    subscribe(kAdResult, "a").then = [&](UIEventParam p) { seen.push_back(*p.As<int>()); };
    for (int i = 0; i < static_cast<int>(records.size()); ++i)
        records[i] = i;

    for (int i = 0; i < UIEventManager::kAsyncQueueCapacity; ++i) {
        // TryRaiseAsyncEvent reports by its result whether there was room, and the whole capacity
        // must be accepted.
        ASSERT_TRUE(bus().TryRaiseAsyncEvent(kAdResult, &records[i]));
    }
    EXPECT_THAT(log.lines(), IsEmpty());
    // Uses the other id, so the logged 2001 can only belong to the event that did not fit.
    bus().RaiseAsyncEvent(kBannerHide, &records.back());
    EXPECT_THAT(log.messages(LogType::Error), ElementsAre("Not Free Slot For Event 2001"));

    bus().OnUpdate(0.016f);
    // Stops on a wrong size, since the loop below indexes 256 entries.
    ASSERT_EQ(seen.size(), 256u);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(seen[i], i);

    // Draining has freed the places, so the last record, with value 256, is now accepted.
    EXPECT_TRUE(bus().TryRaiseAsyncEvent(kAdResult, &records.back()));
    bus().OnUpdate(0.016f);
    EXPECT_EQ(seen.back(), 256);
}

TEST_F(UIEventManagerTest, EventsRaisedDuringTheDrainArriveInTheSameDrain) {
    // Queues the second event while the first is being delivered from the ring.
    subscribe(kAdResult, "a").then = [&](UIEventParam) { bus().RaiseAsyncEvent(kBannerHide); };
    subscribe(kBannerHide, "banner");

    bus().RaiseAsyncEvent(kAdResult);
    // The drain goes on until the ring is empty and does not stop at the number of events it found
    // at the start, so one update delivers both.
    bus().OnUpdate(0.016f);

    EXPECT_THAT(journal, ElementsAre("a", "banner"));
}

TEST_F(UIEventManagerTest, HandedOverRecordLivesUntilItsListenersHaveRun) {
    auto record = std::make_shared<std::string>("payload");
    // Watches the record without keeping it alive.
    std::weak_ptr<std::string> watch = record;
    std::string seen;
    // Copies the text, because the record itself is gone by the time it is compared.
    subscribe(kAdResult, "a").then = [&](UIEventParam p) { seen = *p.As<std::string>(); };

    // The test gives up its only reference here, so from now on the queued event alone keeps the
    // record alive.
    bus().RaiseAsyncEvent(kAdResult, std::move(record));
    EXPECT_FALSE(watch.expired());
    bus().OnUpdate(0.016f);

    EXPECT_EQ(seen, "payload");
    // The drained slot must let go of its reference too, or the record would linger until the slot
    // was used again.
    EXPECT_TRUE(watch.expired());
}

TEST_F(UIEventManagerTest, HandedOverRecordOfALostEventIsReleased) {
    // Fills the ring, so the next event has no place.
    for (int i = 0; i < UIEventManager::kAsyncQueueCapacity; ++i)
        bus().RaiseAsyncEvent(kAdResult);
    auto record = std::make_shared<int>(5);
    std::weak_ptr<int> watch = record;

    bus().RaiseAsyncEvent(kAdResult, std::move(record));

    // The reference was handed over even though the event was lost, so the bus has to release it
    // instead of leaving it with the caller.
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(log.contains("Not Free Slot For Event 1004"));
}

TEST_F(UIEventManagerTest, CheckEventListenerReportsLeftoversThenDropsThem) {
    Subscriber& s = subscribe(kAdResult, "a");
    // The same subscriber under a second id with another operation, so the report must list each
    // id with its own method name.
    bus().AddEventListener(kBannerHide, UIEventListener::Bind(&s, &Subscriber::OnOther, "OnOther"));
    Subscriber& gone = subscribe(kBannerHide, "gone");
    // Removed properly, so it must not appear in the report although its id still has another
    // listener.
    bus().RemoveEventListener(kBannerHide, gone.listener());

    bus().CheckEventListener();

    EXPECT_THAT(
        log.messages(LogType::Error),
        ElementsAre("UIEventManager not remove event OnApplicationQuit, key:1004,method:OnEvent",
                    "UIEventManager not remove event OnApplicationQuit, key:2001,method:OnOther"));
    // The report also empties the lists, so neither id reaches anyone afterwards.
    bus().RaiseUIEvent(kAdResult);
    bus().RaiseUIEvent(kBannerHide);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(UIEventManagerTest, DisposeGivesAFreshBusOnNextAccess) {
    subscribe(kAdResult, "a");

    bus().Dispose();
    // Asked before the next access, because Instance would create a new bus.
    EXPECT_FALSE(UIEventManager::HasInstance());

    UIEventManager& fresh = UIEventManager::GetInstance();
    EXPECT_EQ(&fresh, &UIEventManager::Instance());
    // The old subscription went with the old bus, so nobody is called.
    fresh.RaiseUIEvent(kAdResult);
    EXPECT_THAT(journal, IsEmpty());
}

// The recursion and listener errors go through VKLog; the ring and quit
// reports go straight to the engine log.
class RecordingLogger : public IPyxLogger {
public:
    // Keeps only the address, so the list has to outlive the logger.
    explicit RecordingLogger(std::vector<std::string>* errors) : _errors(errors) {}
    void Init() override {}
    void Debug(std::string_view) override {}
    void Info(std::string_view) override {}
    void Warn(std::string_view) override {}
    // The three error calls share one list, so their relative order is kept whichever form the bus
    // uses. The lower levels are ignored.
    void Error(std::string_view m) override { _errors->emplace_back(m); }
    void Debug(std::string_view, const std::exception&) override {}
    void Info(std::string_view, const std::exception&) override {}
    void Warn(std::string_view, const std::exception&) override {}
    // Stores the message and drops the exception object; the expected text must therefore already
    // contain the exception's own words.
    void Error(std::string_view m, const std::exception&) override { _errors->emplace_back(m); }
    void DebugFormat(std::string_view) override {}
    void InfoFormat(std::string_view) override {}
    void WarnFormat(std::string_view) override {}
    void ErrorFormat(std::string_view m) override { _errors->emplace_back(m); }

private:
    std::vector<std::string>* _errors;
};

TEST_F(UIEventManagerTest, EachErrorTakesItsLogRoute) {
    std::vector<std::string> viaVKLog;
    // The logger is installed for the whole process, not just this fixture, and it points at a
    // local list.
    VKLog::log().Init(std::make_unique<RecordingLogger>(&viaVKLog));
    // Produces both errors of this route in one call: the refused inner raise is logged first,
    // then the throw.
    subscribe(kAdResult, "a").then = [&](UIEventParam) {
        bus().RaiseUIEvent(kAdResult);
        throw std::runtime_error("boom");
    };

    bus().RaiseUIEvent(kAdResult);
    // The loop includes the capacity itself, so it queues one event too many and causes exactly
    // one lost-event line.
    for (int i = 0; i <= UIEventManager::kAsyncQueueCapacity; ++i)
        bus().RaiseAsyncEvent(kBannerHide);
    bus().CheckEventListener();
    // Takes the recorder out again before the list it writes to goes out of scope.
    VKLog::log().Init(nullptr);

    EXPECT_THAT(viaVKLog,
                ElementsAre("循环发送事件1004", "RaiseUIEvent 1004 Happen Exception Index:boom"));
    // Only the lost event and the leftover listener appear here. An error on the wrong route would
    // be missing from one list and extra in the other.
    EXPECT_THAT(
        log.messages(LogType::Error),
        ElementsAre("Not Free Slot For Event 2001",
                    "UIEventManager not remove event OnApplicationQuit, key:1004,method:OnEvent"));
}

}  // namespace
