// The request runner over real loopback servers, stepped frame by frame.
#include "backend/WebRequestWrapper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebRequest.h"
#include "tests/platform/LoopbackServer.h"
#include "tests/support/LogCapture.h"

namespace {

using platform_test::BoundSocket;
using platform_test::LoopbackServer;
using ::testing::HasSubstr;

// Steps the engine by hand, so callbacks arrive only while a test steps frames. The time-out is a
// static shared by the whole program, so it is shortened for each test and put back afterwards.
class WebRequestWrapperTest : public ::testing::Test {
protected:
    WebRequestWrapperTest() { WebRequestWrapper::timeoutSeconds = 1.0; }
    ~WebRequestWrapperTest() override {
        // This body runs before the members are destroyed, so the platform shuts down while the
        // runtime still exists. The runtime then goes before the log, being declared after it.
        WebRequestWrapper::timeoutSeconds = 10.0;
        engine::Platform::Shutdown();
    }

    // Hands out the live wrapper if there is one, because a second one would remove its own
    // object. Otherwise it creates one and steps a frame before returning it.
    WebRequestWrapper& wrapper() {
        if (WebRequestWrapper* live = WebRequestWrapper::Instance())
            return *live;
        auto& made =
            engine::GameObject::Create("WebRequestWrapper").AddComponent<WebRequestWrapper>();
        runtime.Step();
        return made;
    }

    // Frames until `done`; the bound only keeps a broken build from hanging.
    void StepUntil(const std::function<bool()>& done) {
        // Reaching the limit is not reported here; the function simply returns, so each caller has
        // to check its outcome afterwards. The short sleep gives the loopback servers time to
        // answer between frames.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            runtime.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // What the callbacks of one request saw.
    struct Outcome {
        // Lists rather than flags, so a callback that runs twice is noticed.
        std::vector<std::string> successes;
        std::vector<std::string> errors;
        int calls() const { return static_cast<int>(successes.size() + errors.size()); }
    };
    // The callbacks hold a reference to the outcome, which must therefore outlive the request.
    void Send(const std::string& url, Outcome& outcome) {
        wrapper().SendGetRequest(
            url, [&outcome](const std::string& body) { outcome.successes.push_back(body); },
            [&outcome](const std::string& error) { outcome.errors.push_back(error); });
    }

    testing_support::LogCapture log;
    engine::HeadlessRuntime runtime;
};

TEST_F(WebRequestWrapperTest, TwoRequestsOfOneFrameEachCallOnlyTheirOwnCallbackOnce) {
    LoopbackServer ok(LoopbackServer::Answer(200, "OK", R"({"code":1})"));
    LoopbackServer missing(LoopbackServer::Answer(404, "Not Found", "gone"));
    Outcome first;
    Outcome second;
    Send(ok.url("/a?x=1"), first);
    Send(missing.url("/b"), second);
    EXPECT_EQ(first.calls() + second.calls(), 0) << "callbacks come in a later frame";
    StepUntil([&] { return first.calls() > 0 && second.calls() > 0; });
    // Five more frames after both have answered give a wrongly repeated callback the chance to
    // show itself.
    runtime.StepFrames(5);

    EXPECT_EQ(first.successes, std::vector<std::string>{R"({"code":1})"});
    EXPECT_TRUE(first.errors.empty());
    EXPECT_TRUE(second.successes.empty()) << "an error status is no answer";
    // The server did send a body, "gone", but the error text carries the status instead.
    EXPECT_THAT(second.errors, ::testing::ElementsAre(HasSubstr("404")));
    EXPECT_THAT(ok.lastRequestHead(), ::testing::StartsWith("GET /a?x=1 HTTP/1.1\r\n"));
}

TEST_F(WebRequestWrapperTest, EveryFailureEndsInTheErrorPathWithinTheTimeOut) {
    // The refusing socket leads to curl error 7, a failed connection. The silent server takes the
    // connection but has an empty answer, so curl error 28 comes once the time-out of one second
    // has passed. The huge body is a single byte over the limit, which makes it the smallest one
    // that must fail.
    BoundSocket refusing;
    LoopbackServer silent("");
    LoopbackServer huge(LoopbackServer::Answer(
        200, "OK", std::string(WebRequestWrapper::kMaxAnswerBytes + 1, 'x')));
    struct Case {
        const char* what;
        std::string url;
        const char* error;
    };
    const Case cases[] = {
        {"connection refused", refusing.url(), "curl error 7"},
        {"never answers", silent.url(), "curl error 28"},
        {"answer too large", huge.url(), "answer larger than"},
        {"no scheme the client speaks", "gopher://127.0.0.1/", "curl error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome outcome;
        Send(c.url, outcome);
        StepUntil([&] { return outcome.calls() > 0; });
        // Exactly one error and no success: a failure is reported once, and never through both
        // callbacks.
        ASSERT_EQ(outcome.errors.size(), 1u);
        EXPECT_THAT(outcome.errors[0], HasSubstr(c.error));
        EXPECT_TRUE(outcome.successes.empty());
    }
}

TEST_F(WebRequestWrapperTest, AbsentCallbacksAreSkippedAndNoBackendFailsAtOnce) {
    LoopbackServer ok(LoopbackServer::Answer(200, "OK", "{}"));
    BoundSocket refusing;
    wrapper().SendGetRequest(ok.url(), nullptr, nullptr);
    wrapper().SendGetRequest(refusing.url(), nullptr, nullptr);
    // The request count shows that the first request really reached its server, and the pending
    // count that both have ended. With no callbacks there is no other sign of either.
    StepUntil([&] { return ok.requestCount() > 0 && engine::Platform::web().pendingCount() == 0; });
    EXPECT_EQ(engine::Platform::web().pendingCount(), 0);

    std::optional<std::string> error;
    // No frame is stepped between the call and the check, so the error must be set before Send
    // returns.
    WebRequestWrapper::Send("", nullptr, [&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "no backend configured") << "in the call, with no request";
    EXPECT_EQ(engine::Platform::web().pendingCount(), 0);
}

TEST_F(WebRequestWrapperTest, OneWrapperLivesAndKeepsItsObjectAcrossScenes) {
    WebRequestWrapper& first = wrapper();
    // The Ref tests false once its object is destroyed, which is how the removal of the second
    // object is seen below.
    engine::Ref<engine::GameObject> second(engine::GameObject::Create("WebRequestWrapper"));
    second->AddComponent<WebRequestWrapper>();
    runtime.Step();
    EXPECT_FALSE(second) << "a second wrapper removes its own object";
    EXPECT_EQ(WebRequestWrapper::Instance(), &first);

    std::optional<std::string> error;
    engine::Object::Destroy(first.gameObject());
    runtime.StepFrames(3);
    EXPECT_EQ(WebRequestWrapper::Instance(), nullptr);
    // Nothing has to listen at this address: without a wrapper the call fails before any
    // connection, again with no frame stepped.
    WebRequestWrapper::Send("http://127.0.0.1:1/", nullptr,
                            [&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "no request runner in this scene")
        << "without a wrapper a request fails at once instead of waiting forever";
}

}  // namespace
