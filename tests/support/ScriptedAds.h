#pragma once

#include <log4cxx/logmanager.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics/VKLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/AnySDKDefine.h"
#include "framework/sdk/AnySDKMono.h"
#include "framework/sdk/IAdSDK.h"
#include "framework/sdk/ILogSDK.h"
#include "framework/sdk/SDK.h"

namespace testing_support {

// The ad plug-in as tests script it. Every call the game makes is recorded;
// each request of a kind (LoadAndShowAd, and LoadAd/ShowAd where a script is
// set for them) is answered with the script chosen for that kind, as the
// plug-in answers: "onAdResult" messages to the callback receiver
// "AnySDKMono", delivered in the next frame, so the whole path (receiver,
// bus, ad manager, screens) runs. A script step kHold keeps the steps after
// it until Continue(), like a video still playing.
class ScriptedAds final : public Velkor::Framework::Interface::IAdSDK {
public:
    using SdkType = Velkor::Framework::SDK::AnySDKDefine::SdkType;
    using Define = Velkor::Framework::SDK::AnySDKDefine;

    static constexpr std::int32_t kHold = -1;

    struct Step {
        std::int32_t code = 0;
        std::string sdkCode = "0";
        std::string sdkMsg = "ok";
    };
    using Script = std::vector<Step>;

    struct Call {
        std::string op;  // "LoadAd", "ShowAd", "HideAd", "LoadAndShowAd"
        SdkType type = SdkType::Unknown;
        std::string jsonData;
        std::int32_t extraParam = 0;
    };

    // Watched to the end; closed before the reward; shown, then held until
    // Continue() plays the rest (to the reward and close, or to a close
    // before the reward); a load error with the plug-in's code.
    static Script Watched() {
        return {{Define::SDK_AD_RESULT_LOAD},
                {Define::SDK_AD_RESULT_SHOW},
                {Define::SDK_AD_RESULT_REWARD},
                {Define::SDK_AD_RESULT_CLOSE}};
    }
    static Script ClosedEarly() {
        return {{Define::SDK_AD_RESULT_LOAD},
                {Define::SDK_AD_RESULT_SHOW},
                {Define::SDK_AD_RESULT_CLOSE}};
    }
    static Script Playing() {
        return {{Define::SDK_AD_RESULT_LOAD},
                {Define::SDK_AD_RESULT_SHOW},
                {kHold},
                {Define::SDK_AD_RESULT_REWARD},
                {Define::SDK_AD_RESULT_CLOSE}};
    }
    static Script StoppedEarly() {
        return {{Define::SDK_AD_RESULT_LOAD},
                {Define::SDK_AD_RESULT_SHOW},
                {kHold},
                {Define::SDK_AD_RESULT_CLOSE}};
    }
    static Script Error(std::string sdkCode, std::string sdkMsg = "no fill") {
        return {{Define::SDK_AD_RESULT_ERROR, std::move(sdkCode), std::move(sdkMsg)}};
    }

    // The script for every later request of `type` by `op` ("LoadAndShowAd"
    // unless given). No script: the request is recorded and not answered.
    void Answer(SdkType type, Script script, const std::string& op = "LoadAndShowAd") {
        scripts_[{op, type}] = std::move(script);
    }

    // Sends the steps a kHold kept back.
    void Continue() {
        std::deque<std::pair<SdkType, Step>> held;
        held.swap(held_);
        for (const auto& [type, step] : held)
            Send(type, step);
    }
    bool Holding() const { return !held_.empty(); }

    // One plug-in message now, delivered in the next frame.
    static void Send(SdkType type, const Step& step) {
        const nlohmann::json message = {{"type", static_cast<std::int32_t>(type)},
                                        {"code", step.code},
                                        {"sdkCode", step.sdkCode},
                                        {"sdkMsg", step.sdkMsg}};
        engine::Engine::SendMessage(Velkor::Framework::SDK::AnySDKMono::kReceiverName, "onAdResult",
                                    message.dump());
    }

    // Any text as an "onAdResult" message, as a faulty plug-in may send it.
    static void SendRaw(const std::string& text) {
        engine::Engine::SendMessage(Velkor::Framework::SDK::AnySDKMono::kReceiverName, "onAdResult",
                                    text);
    }

    int Count(const std::string& op, SdkType type) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) {
            return c.op == op && c.type == type;
        }));
    }
    // The kinds asked for with LoadAndShowAd, in order.
    std::vector<SdkType> Requests() const {
        std::vector<SdkType> out;
        for (const Call& c : calls) {
            if (c.op == "LoadAndShowAd")
                out.push_back(c.type);
        }
        return out;
    }

    void LoadAd(SdkType adType, const std::string& jsonData, std::int32_t extraParam) override {
        record("LoadAd", adType, jsonData, extraParam);
    }
    void HideAd(SdkType adType) override { record("HideAd", adType, "", 0); }
    void ShowAd(SdkType adType) override { record("ShowAd", adType, "", 0); }
    void LoadAndShowAd(SdkType adType, const std::string& jsonData,
                       std::int32_t extraParam) override {
        record("LoadAndShowAd", adType, jsonData, extraParam);
    }

    std::vector<Call> calls;

private:
    void record(const char* op, SdkType type, const std::string& jsonData, std::int32_t extra) {
        calls.push_back({op, type, jsonData, extra});
        auto it = scripts_.find({op, type});
        if (it == scripts_.end())
            return;
        bool holding = false;
        for (const Step& step : it->second) {
            if (step.code == kHold)
                holding = true;
            else if (holding)
                held_.emplace_back(type, step);
            else
                Send(type, step);
        }
    }

    std::map<std::pair<std::string, SdkType>, Script> scripts_;
    std::deque<std::pair<SdkType, Step>> held_;
};

// The analytics part, recording the ad events as "AdShow:<ad_type>|<position
// type>|<position>" (AdShowEnd adds "|<result>").
class RecordingAnalytics final : public Velkor::Framework::Interface::ILogSDK {
public:
    std::vector<std::string> events;

    std::optional<std::string> GetSubChannel() override { return std::nullopt; }
    void SetUserUniqueID(const std::string&) override {}
    void OnEventRegister(const std::string&, bool) override {}
    void OnGameAddiction(const std::string&, const std::string&) override {}
    void OnEventPurchase(const std::string&, const std::string&, const std::string&, std::int32_t,
                         const std::string&, const std::string&, std::int32_t, bool) override {}
    void AdButtonClick(const std::string& type, const std::string& positionType,
                       const std::string& position) override {
        events.push_back("AdButtonClick:" + type + "|" + positionType + "|" + position);
    }
    void AdShow(const std::string& type, const std::string& positionType,
                const std::string& position) override {
        events.push_back("AdShow:" + type + "|" + positionType + "|" + position);
    }
    void AdShowEnd(const std::string& type, const std::string& positionType,
                   const std::string& position, const std::string& result) override {
        events.push_back("AdShowEnd:" + type + "|" + positionType + "|" + position + "|" + result);
    }
};

// The scripted plug-in in the SDK facade, with the real callback receiver on
// a root object of the running engine (made when there is none).
struct ScriptedPlugin {
    ScriptedAds* ads = nullptr;
    RecordingAnalytics* analytics = nullptr;
};

inline ScriptedPlugin InstallScriptedPlugin() {
    using Velkor::Framework::SDK::AnySDKMono;
    if (AnySDKMono::Instance() == nullptr)
        engine::GameObject::Create(AnySDKMono::kReceiverName).AddComponent<AnySDKMono>();
    Velkor::Framework::SDK::SDK* holder = Velkor::Framework::SDK::AnySDK::Instance().GetSDK();
    auto ads = std::make_unique<ScriptedAds>();
    auto analytics = std::make_unique<RecordingAnalytics>();
    ScriptedPlugin plugin{ads.get(), analytics.get()};
    holder->AdSDK = std::move(ads);
    holder->LogSDK = std::move(analytics);
    return plugin;
}

// What a test that installed the plug-in leaves behind: the facade goes
// (with the scripted parts), and the logger the receiver installed goes with
// its log files closed, so later tests' lines reach the engine log again.
inline void ForgetScriptedPlugin() {
    using Velkor::Framework::SDK::AnySDK;
    if (AnySDK::HasInstance())
        AnySDK::Instance().Dispose();
    VKLog::log().Init(nullptr);
    log4cxx::LogManager::resetConfiguration();
}

}  // namespace testing_support
