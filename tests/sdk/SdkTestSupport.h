/*
 * Gives the SDK tests two recorders and the means to compare and print results. SdkEventRecorder
 * subscribes to the SDK events of the bus and stores one Seen for each raise, while
 * RecordingLogSDK turns analytics calls into lines of text. Both can write to one journal vector,
 * which the test owns, and that is how a test checks the order of events against analytics calls.
 * The journal must therefore outlive both recorders' use of it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventListener.h"
#include "framework/event/UIEventManager.h"
#include "framework/sdk/AnySDKDefine.h"
#include "framework/sdk/ILogSDK.h"

// Comparison and printing of result records for the tests, where lookup
// finds them: beside the record.
namespace Velkor::Framework::SDK {

inline bool operator==(const AnySDKDefine::SDKResultArgs& a, const AnySDKDefine::SDKResultArgs& b) {
    return a.type == b.type && a.Code == b.Code && a.SdkCode == b.SdkCode && a.SdkMsg == b.SdkMsg;
}

// GoogleTest calls this to show a record in a failed check. The strings are quoted so that empty
// text and blanks at the ends stay visible.
inline void PrintTo(const AnySDKDefine::SDKResultArgs& r, std::ostream* out) {
    *out << "{type " << static_cast<int>(r.type) << ", Code " << r.Code << ", SdkCode \""
         << r.SdkCode << "\", SdkMsg \"" << r.SdkMsg << "\"}";
}

}  // namespace Velkor::Framework::SDK

namespace sdk_test {

using Velkor::Framework::Event::UIEventDefine;
using Velkor::Framework::Event::UIEventListener;
using Velkor::Framework::Event::UIEventManager;
using Velkor::Framework::Event::UIEventParam;
using Velkor::Framework::SDK::AnySDKDefine;
using Result = AnySDKDefine::SDKResultArgs;

// One raise as a listener saw it: a copy of the record taken during the
// call, and the record itself, which a careless listener might keep.
struct Seen {
    std::int32_t eventType = 0;
    bool hasPayload = false;
    // Empty when the raise had no payload or one of another type; hasPayload tells these two
    // apart.
    std::optional<Result> record;
    // Not owned, and nothing here keeps the record alive once the raise returns. Read values from
    // the copy above instead.
    const Result* kept = nullptr;
    // The thread the listener ran on, so a test can check where an event was delivered.
    std::thread::id thread;
};

inline Result MakeResult(AnySDKDefine::SdkType type, std::int32_t code, std::string sdkCode,
                         std::string sdkMsg) {
    Result r;
    r.type = type;
    r.Code = code;
    r.SdkCode = std::move(sdkCode);
    r.SdkMsg = std::move(sdkMsg);
    return r;
}

// Listens to the SDK events of the bus while it lives.
class SdkEventRecorder {
public:
    SdkEventRecorder() {
        Each([](std::int32_t id, UIEventListener l) { Bus().AddEventListener(id, l); });
    }
    // A test may have disposed of the bus already, and then there is nothing to unsubscribe from.
    // The listeners are not stored but built again, so removal relies on Make giving an equal
    // listener for the same object, function and name.
    ~SdkEventRecorder() {
        if (UIEventManager::HasInstance())
            Each([](std::int32_t id, UIEventListener l) { Bus().RemoveEventListener(id, l); });
    }
    // The subscribed listeners hold this object's address, so a copy would have no subscription of
    // its own.
    SdkEventRecorder(const SdkEventRecorder&) = delete;
    SdkEventRecorder& operator=(const SdkEventRecorder&) = delete;

    std::vector<Seen> seen;
    // Appended to by the listener, so a test can order other calls after it.
    std::vector<std::string>* journal = nullptr;

private:
    using Events = UIEventDefine::NormalEvent;

    static UIEventManager& Bus() { return UIEventManager::Instance(); }

    // The one list of recorded events, walked by both constructor and destructor so that whatever
    // is added is also removed. An event to be recorded needs a line here.
    template <typename Step>
    void Each(Step step) {
        step(Events::SDK_LOGIN, Listener<Events::SDK_LOGIN>());
        step(Events::SDK_LOGIN_STATE_CHANGE, Listener<Events::SDK_LOGIN_STATE_CHANGE>());
        step(Events::SDK_LOGOUT, Listener<Events::SDK_LOGOUT>());
        step(Events::SDK_INIT_SUCCEED, Listener<Events::SDK_INIT_SUCCEED>());
        step(Events::SDK_AD_RESULT, Listener<Events::SDK_AD_RESULT>());
    }
    // The callback receives only the payload, not the event id, so the id is fixed at compile time
    // and every event gets its own OnEvent instance.
    template <std::int32_t Id>
    UIEventListener Listener() {
        return UIEventListener::Make(this, &SdkEventRecorder::OnEvent<Id>, "OnEvent");
    }
    template <std::int32_t Id>
    static void OnEvent(SdkEventRecorder& self, UIEventParam param) {
        Seen s;
        s.eventType = Id;
        s.hasPayload = param.HasValue();
        // As gives null for a payload of another type; record then stays empty although hasPayload
        // is true.
        if (const Result* r = param.As<Result>()) {
            s.record = *r;
            s.kept = r;
        }
        s.thread = std::this_thread::get_id();
        self.seen.push_back(std::move(s));
        // Written after the Seen is stored, so an "event" line in the journal has its entry in
        // seen.
        if (self.journal)
            self.journal->push_back("event");
    }
};

// An analytics part that writes down what it is asked.
class RecordingLogSDK final : public Velkor::Framework::Interface::ILogSDK {
public:
    // Keeps a reference to the journal, so the vector must outlive this object. Without a second
    // argument the sub-channel is nullopt, which a test can tell from an empty string.
    explicit RecordingLogSDK(std::vector<std::string>& journal,
                             std::optional<std::string> subChannel = std::nullopt)
        : journal_(journal), subChannel_(std::move(subChannel)) {}

    // Answered without a journal line, so reading the sub-channel doesn't disturb the expected
    // order of calls.
    std::optional<std::string> GetSubChannel() override { return subChannel_; }
    void SetUserUniqueID(const std::string& uuid) override { journal_.push_back("uuid " + uuid); }
    // The flag is written as a digit: ("phone", true) gives "register phone 1", and false would
    // end in 0.
    void OnEventRegister(const std::string& method, bool suc) override {
        journal_.push_back("register " + method + " " + std::to_string(suc));
    }
    void OnGameAddiction(const std::string& eventName, const std::string& jsonParams) override {
        journal_.push_back("addiction " + eventName + " " + jsonParams);
    }
    // Arguments are joined in call order with single blanks, so ("gem", "pack", "p1", 2, "ch",
    // "CNY", 6, true) gives "purchase gem pack p1 2 ch CNY 6 1".
    void OnEventPurchase(const std::string& productType, const std::string& prodcutName,
                         const std::string& productId, std::int32_t productNum,
                         const std::string& productChannel, const std::string& productCoinType,
                         std::int32_t productCoin, bool suc) override {
        journal_.push_back("purchase " + productType + " " + prodcutName + " " + productId + " " +
                           std::to_string(productNum) + " " + productChannel + " " +
                           productCoinType + " " + std::to_string(productCoin) + " " +
                           std::to_string(suc));
    }
    void AdButtonClick(const std::string& a, const std::string& b, const std::string& c) override {
        journal_.push_back("click " + a + " " + b + " " + c);
    }
    void AdShow(const std::string& a, const std::string& b, const std::string& c) override {
        journal_.push_back("show " + a + " " + b + " " + c);
    }
    void AdShowEnd(const std::string& a, const std::string& b, const std::string& c,
                   const std::string& d) override {
        journal_.push_back("end " + a + " " + b + " " + c + " " + d);
    }

private:
    std::vector<std::string>& journal_;
    std::optional<std::string> subChannel_;
};

}  // namespace sdk_test
