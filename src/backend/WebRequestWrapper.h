#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Runs the backend's GET requests, each as a routine over frames, on the
// engine's web request service. A component of the boot scene kept across
// scene loads; the first one is the live `Instance`, a later one removes its
// own object. The wrapper adds no header, body, retry or cache; it bounds
// every request by a total time-out (`timeoutSeconds` unless the caller gives
// a shorter one), a connect time-out, a low-speed limit and `kMaxAnswerBytes`,
// so a backend that never answers, stalls, drips or sends without end ends in
// the error path. Main thread only.
class WebRequestWrapper : public engine::MonoBehaviour {
public:
    // Called with the answer body, or with the client's error text.
    using Callback = std::function<void(const std::string&)>;

    // Backend answers are small records; anything larger is a fault.
    static constexpr std::size_t kMaxAnswerBytes = 1024u * 1024u;
    // Real seconds a request may take in all; a setting (tests shorten it).
    inline static double timeoutSeconds = 10.0;
    // A connection must be made within this, and an answer, once started,
    // must not fall below kLowSpeedBytes a second for kLowSpeedSeconds.
    static constexpr double kConnectSeconds = 2.0;
    static constexpr long kLowSpeedBytes = 32;
    static constexpr long kLowSpeedSeconds = 2;

    // The live wrapper, nullptr when none.
    static WebRequestWrapper* Instance() { return s_instance.get(); }
    static void Register();

    // Starts SendRequest and returns at once. Either callback may be empty.
    // `timeout`: total seconds for this request; 0 or less means `timeoutSeconds`.
    void SendGetRequest(const std::string& url, Callback onSuccess, Callback onError,
                        double timeout = 0.0);
    // The request routine: onSuccess with the body when the answer arrived
    // with a status below 400, else onError with the error text. At most one
    // callback runs, once, in a later frame. A request cancelled with the
    // web service counts as an error; one whose wrapper is destroyed runs none.
    engine::Routine SendRequest(std::string url, Callback onSuccess, Callback onError,
                                double timeout = 0.0);

    // A request through the live wrapper. With no address (no backend
    // configured) or no live wrapper, onError runs at once, with no request.
    static void Send(const std::string& url, Callback onSuccess, Callback onError,
                     double timeout = 0.0);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static engine::Ref<WebRequestWrapper> s_instance;
};
