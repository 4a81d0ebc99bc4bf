/*
 * Exercises WebRequest against loopback servers and files in temporary folders. A test starts a
 * request with Get, then calls Poll until the callback has run, and compares the delivered result.
 * Test and callbacks share one thread, so captured locals need no locks but must outlive the
 * polling. The later tests cover lifetimes: cancelled or dropped handles, requests started from a
 * callback, and a service destroyed by one.
 */
#include "engine/platform/WebRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/LoopbackServer.h"
#include "tests/platform/TempFolder.h"

namespace {

using engine::WebRequest;
using engine::WebRequestHandle;
using engine::WebRequestResult;
using platform_test::BoundSocket;
using platform_test::LoopbackServer;
using platform_test::TempFolder;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Polls like the frame loop until `done` holds; the deadline only keeps a
// broken build from hanging the suite.
void PollUntil(WebRequest& web, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tested before the first Poll, so nothing is polled if it already holds. On
    // the deadline the loop just ends, and the caller's own checks have to fail.
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        web.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Turns the callback interface into a blocking call. The result is empty if the callback did not
// run before PollUntil gave up, so callers assert on it before using it.
std::optional<WebRequestResult> Fetch(WebRequest& web, const std::string& url,
                                      double timeoutSeconds = 5.0) {
    std::optional<WebRequestResult> result;
    // Kept in a variable until polling ends: CallbacksRunOnlyInPollAndNotAfterCancel expects no
    // callback once a handle has gone out of scope.
    WebRequestHandle handle =
        web.Get(url, timeoutSeconds, [&](const WebRequestResult& r) { result = r; });
    PollUntil(web, [&] { return result.has_value(); });
    EXPECT_TRUE(handle.isDone());
    return result;
}

TEST(WebRequestTest, HttpAnswersBecomeSuccessOrErrorByStatus) {
    struct Case {
        int status;
        const char* reason;
        bool success;
        const char* error;
    };
    const std::vector<Case> cases = {
        {200, "OK", true, ""},
        {204, "No Content", true, ""},
        {404, "Not Found", false, "HTTP/1.1 404 Not Found"},
        {500, "Internal Server Error", false, "HTTP/1.1 500 Internal Server Error"},
    };
    WebRequest web;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // A 204 answer carries no body in HTTP. The other cases show that the body is delivered
        // for error statuses too.
        const std::string body = c.status == 204 ? "" : R"({"code":0,"msg":"好"})";
        LoopbackServer server(LoopbackServer::Answer(c.status, c.reason, body));
        auto result = Fetch(web, server.url("/update.act.php?v=0&channelId=10"));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->success, c.success);
        EXPECT_EQ(result->responseCode, c.status);
        EXPECT_EQ(result->text, body);
        EXPECT_EQ(result->error, c.error);
        // The request line must carry the path and query exactly as given to Get.
        EXPECT_THAT(server.lastRequestHead(),
                    ::testing::StartsWith("GET /update.act.php?v=0&channelId=10 HTTP/1.1\r\n"));
    }
    EXPECT_EQ(web.pendingCount(), 0);
}

TEST(WebRequestTest, RedirectsAreFollowedOnlyToHttp) {
    WebRequest web;
    // Created before the redirecting server, whose Location header needs this one's port.
    LoopbackServer target(LoopbackServer::Answer(200, "OK", "moved here"));
    LoopbackServer toHttp("HTTP/1.1 302 Found\r\nLocation: " + target.url("/new") +
                          "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    auto followed = Fetch(web, toHttp.url());
    ASSERT_TRUE(followed);
    EXPECT_TRUE(followed->success);
    EXPECT_EQ(followed->text, "moved here");

    // Get accepts file URLs when the caller asks for them, as PackagedFilesAreReadByFileUrlOrPath
    // shows, but a remote server must not be able to send a request to a local file.
    LoopbackServer toFile(
        "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\n"
        "Content-Length: 0\r\nConnection: close\r\n\r\n");
    auto refused = Fetch(web, toFile.url());
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->success);
    EXPECT_THAT(refused->error, HasSubstr("curl error"));
}

TEST(WebRequestTest, TransportFailuresGoThroughTheErrorPath) {
    WebRequest web;

    // Holding the port for the whole test keeps another program from taking it and answering.
    BoundSocket closedPort;  // bound, not listening: connections are refused
    auto refused = Fetch(web, closedPort.url());
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->success);
    // No HTTP answer arrived, so there is no status to report. In curl's numbering 7 means that
    // the connection failed and 28 that the time ran out.
    EXPECT_EQ(refused->responseCode, 0);
    EXPECT_THAT(refused->error, HasSubstr("(curl error 7)"));

    LoopbackServer silent("");
    auto timedOut = Fetch(web, silent.url(), 0.3);
    ASSERT_TRUE(timedOut);
    EXPECT_FALSE(timedOut->success);
    EXPECT_THAT(timedOut->error, HasSubstr("(curl error 28)"));
    // The server did get the request, so the 0.3 seconds ran out while waiting for the answer and
    // not while connecting. It also shows that there was no second try.
    EXPECT_EQ(silent.requestCount(), 1);

    // Unsupported schemes, a space in the host, an empty string and an address without a scheme.
    // Even these must report through the callback, and only the presence of an error text is
    // checked.
    for (const char* url :
         {"ftp://127.0.0.1/x", "gopher://127.0.0.1/", "http://bad host/", "", "127.0.0.1/x"}) {
        SCOPED_TRACE(url);
        auto bad = Fetch(web, url);
        ASSERT_TRUE(bad);
        EXPECT_FALSE(bad->success);
        EXPECT_FALSE(bad->error.empty());
    }
}

TEST(WebRequestTest, PackagedFilesAreReadByFileUrlOrPath) {
    TempFolder dir;
    const std::string xml = R"(<root><define name="SupportRealName" value="true"/></root>)";
    // TempFolder::write does not create parent folders. The space and the Chinese characters make
    // FileUrl produce a URL that still leads to this path.
    fs::create_directories(dir.path() / "APKAssets" / "XML 配置");
    const std::string path = dir.file("APKAssets/XML 配置/DefineConfig.xml");
    dir.write("APKAssets/XML 配置/DefineConfig.xml", xml);

    // Relative to the current working directory, which is what a path without a leading slash is
    // resolved against.
    const std::string relative = fs::relative(path).string();
    WebRequest web;
    for (const std::string& url : {WebRequest::FileUrl(path), path, relative}) {
        SCOPED_TRACE(url);
        auto read = Fetch(web, url);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->success) << read->error;
        EXPECT_EQ(read->text, xml);
        EXPECT_EQ(read->error, "");
    }

    auto missing = Fetch(web, dir.file("APKAssets/XML/missing.xml"));
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->success);
    // curl's code 37 means that a file could not be read.
    EXPECT_THAT(missing->error, HasSubstr("(curl error 37)"));

    // curl itself would read a folder as an empty file.
    for (const std::string& url : {dir.file("APKAssets"), WebRequest::FileUrl(dir.str())}) {
        SCOPED_TRACE(url);
        auto folder = Fetch(web, url);
        ASSERT_TRUE(folder);
        EXPECT_FALSE(folder->success);
        EXPECT_THAT(folder->error, HasSubstr("folder"));
    }
}

TEST(WebRequestTest, CallbacksRunOnlyInPollAndNotAfterCancel) {
    TempFolder dir;
    dir.write("a.txt", "a");
    WebRequest web;
    int calls = 0;
    WebRequestHandle missing = web.Get("nope://x", 1.0, [&](const WebRequestResult&) { ++calls; });
    WebRequestHandle file =
        web.Get(dir.file("a.txt"), 1.0, [&](const WebRequestResult&) { ++calls; });
    // Neither the unknown scheme nor the local file may call back from inside Get; both stay
    // pending until a Poll.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(missing.isDone());
    EXPECT_EQ(web.pendingCount(), 2);

    LoopbackServer silent("");
    {
        // Callbacks that must not run add 100, so a wrong one would stand out in the total: 102
        // instead of 2.
        WebRequestHandle dropped =
            web.Get(silent.url(), 0.0, [&](const WebRequestResult&) { calls += 100; });
        // Waits until the server has read the request, so the handle is dropped while the transfer
        // is under way.
        PollUntil(web, [&] { return silent.requestCount() == 1; });
    }
    WebRequestHandle cancelled =
        web.Get(dir.file("a.txt"), 1.0, [&](const WebRequestResult&) { calls += 100; });
    cancelled.Cancel();
    EXPECT_TRUE(cancelled.isDone());

    PollUntil(web, [&] { return web.pendingCount() == 0; });
    // One call each from missing and file; the dropped and the cancelled request add nothing.
    EXPECT_EQ(calls, 2);
}

TEST(WebRequestTest, CallbacksMayStartRequestsAndDestroyTheService) {
    TempFolder dir;
    dir.write("first.txt", "first");
    dir.write("second.txt", "second");

    auto web = std::make_unique<WebRequest>();
    std::vector<std::string> seen;
    // Declared outside the callback so that the second request's handle outlives the callback that
    // starts it.
    WebRequestHandle chained;
    WebRequestHandle first = web->Get(dir.file("first.txt"), 1.0, [&](const WebRequestResult& r) {
        seen.push_back(r.text);
        // Runs inside Poll, so the service must accept a new request while it is delivering
        // results.
        chained = web->Get(dir.file("second.txt"), 1.0,
                           [&](const WebRequestResult& r2) { seen.push_back(r2.text); });
    });
    PollUntil(*web, [&] { return seen.size() == 2; });
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));

    // Both files are read in the same poll; the first callback ends the service.
    seen.clear();
    WebRequestHandle a = web->Get(dir.file("first.txt"), 1.0, [&](const WebRequestResult& r) {
        seen.push_back(r.text);
        // Destroys the service while its own Poll is still on the call stack. The result is read
        // first, and nothing after this touches web.
        web.reset();
    });
    WebRequestHandle b = web->Get(dir.file("second.txt"), 1.0,
                                  [&](const WebRequestResult& r) { seen.push_back(r.text); });
    // web is tested before each Poll because the callback sets it to null; the limit of 100 ends
    // the loop if that never happens.
    for (int i = 0; i < 100 && web; ++i)
        web->Poll();
    EXPECT_FALSE(web);
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
    // The handle outlives the service and must count as done, although its callback never ran.
    EXPECT_TRUE(b.isDone());
}

}  // namespace
