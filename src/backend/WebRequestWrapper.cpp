/*
 * Turns a URL and two callbacks into a coroutine that starts a GET on the platform's web service
 * and waits over frames for its end. Send looks up the live instance and passes the call to
 * SendGetRequest, which starts SendRequest. Awake claims the shared instance pointer and OnDestroy
 * releases it.
 */
#include "backend/WebRequestWrapper.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/PersistentInstance.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebRequest.h"

void WebRequestWrapper::Register() {
    engine::ComponentRegistry::Register<WebRequestWrapper>("WebRequestWrapper");
}

void WebRequestWrapper::Awake() {
    engine::ClaimPersistentInstance(s_instance, *this);
}

void WebRequestWrapper::OnDestroy() {
    engine::ReleasePersistentInstance(s_instance, *this);
}

void WebRequestWrapper::SendGetRequest(const std::string& url, Callback onSuccess, Callback onError,
                                       double timeout) {
    StartCoroutine(SendRequest(url, std::move(onSuccess), std::move(onError), timeout));
}

// The URL and callbacks are taken by value so that they live in the coroutine's own frame;
// references to the caller's objects could dangle during the wait.
engine::Routine WebRequestWrapper::SendRequest(std::string url, Callback onSuccess,
                                               Callback onError, double timeout) {
    std::optional<engine::WebRequestResult> answer;
    engine::WebRequestLimits limits;
    limits.connectSeconds = kConnectSeconds;
    limits.lowSpeedBytesPerSecond = kLowSpeedBytes;
    limits.lowSpeedSeconds = kLowSpeedSeconds;
    // A caller can only shorten the limit: with timeoutSeconds at 10, a timeout of 3 gives 3,
    // while 30, 0 and -1 give 10.
    const double total = timeout > 0.0 ? std::min(timeout, timeoutSeconds) : timeoutSeconds;
    engine::WebRequestHandle request = engine::Platform::web().Get(
        url, total, [&answer](const engine::WebRequestResult& result) { answer = result; },
        kMaxAnswerBytes, limits);
    // isDone is tested as well, since a request can end without filling answer, and a wait on
    // answer alone would then not finish.
    co_await engine::WaitUntil{[&] { return answer.has_value() || request.isDone(); }};

    if (answer && answer->success) {
        if (onSuccess)
            onSuccess(answer->text);
    } else if (onError) {
        onError(answer ? answer->error : std::string("the request was cancelled"));
    }
}

void WebRequestWrapper::Send(const std::string& url, Callback onSuccess, Callback onError,
                             double timeout) {
    WebRequestWrapper* wrapper = Instance();
    if (url.empty() || wrapper == nullptr) {
        if (onError)
            onError(url.empty() ? "no backend configured" : "no request runner in this scene");
        return;
    }
    wrapper->SendGetRequest(url, std::move(onSuccess), std::move(onError), timeout);
}
