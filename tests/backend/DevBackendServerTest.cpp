// The development backend on HTTP, against clients that misbehave: a second
// instance on its port, numbers out of range, forged log lines, slow
// clients, a loop guessing invitation codes, a busy database.
#include <gtest/gtest.h>

#include <httplib.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "BackendServer.h"
#include "BackendService.h"
#include "BackendStore.h"
#include "RateLimiter.h"
#include "tests/platform/LoopbackServer.h"
#include "tests/platform/TempFolder.h"

namespace {

using devbackend::BackendServer;
using devbackend::BackendService;
using devbackend::BackendStore;
using devbackend::RateLimiter;
using nlohmann::json;

// Runs the development backend over real HTTP on loopback, down to its SQLite file, and tests its
// rate limiter alone with made-up times. The fixture builds store, service and server on top of
// each other and lets the server listen on its own thread, while the test acts as the client.
// Verdicts come as the JSON "code" or as the HTTP status, and the request log is read back from
// its file. The seeded account "once" has a single bind, so a test can tell whether a failed bind
// used it up.
constexpr const char* kSeed = R"({
  "invitationCodes": [{"invitationCode": "ACC"}],
  "accounts": [{"account": "free", "bindsLeft": -1}, {"account": "once", "bindsLeft": 1}],
  "update": {"version": "4", "invitationCode": "ACC"}
})";

// One backend served in this process on a free loopback port, its request
// log kept in a file.
class DevBackendServerTest : public ::testing::Test {
protected:
    // The order matters: the service refers to the store and the server to the service. Bind runs
    // before the thread starts, so the port is known to the test; port 0 lets the system pick a
    // free one.
    DevBackendServerTest() {
        std::string error;
        store = BackendStore::Open(folder.file("db.sqlite"), error);
        EXPECT_TRUE(store) << error;
        EXPECT_TRUE(store->LoadSeed(json::parse(kSeed), error)) << error;
        service = std::make_unique<BackendService>(*store);
        log = std::fopen(folder.file("requests.log").c_str(), "w+");
        server = std::make_unique<BackendServer>(*service, log);
        port = server->Bind("127.0.0.1", 0);
        EXPECT_GT(port, 0);
        thread = std::thread([this] { server->Listen(); });
        // Any HTTP response ends the wait, even an error status. The 200 tries sleep 5 ms each,
        // about one second in all.
        httplib::Client probe("127.0.0.1", port);
        for (int i = 0; i < 200 && !probe.Get("/"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Stop lets Listen return, and join must follow before the std::thread is destroyed. The log
    // is closed last because the server may write to it until its thread has ended.
    ~DevBackendServerTest() override {
        server->Stop();
        thread.join();
        std::fclose(log);
    }
    // The result is true for any response, whatever its status; it is false when the exchange
    // fails, for example when nothing arrives within the four seconds.
    httplib::Result Get(const std::string& target) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(std::chrono::seconds(4));
        return client.Get(target.c_str());
    }
    // The flush moves buffered lines into the file before it is opened a second time for reading,
    // so the server's own handle keeps its position.
    std::string Logged() {
        std::fflush(log);
        std::FILE* in = std::fopen(folder.file("requests.log").c_str(), "r");
        std::string text;
        for (int c; (c = std::fgetc(in)) != EOF;)
            text.push_back(static_cast<char>(c));
        std::fclose(in);
        return text;
    }
    static std::string Account(const std::string& query) {
        return std::string(BackendServer::kAccountPath) + "?" + query;
    }

    // Members are destroyed in reverse order, so the server goes before the service, the service
    // before the store, and the folder with the database last.
    platform_test::TempFolder folder;
    std::unique_ptr<BackendStore> store;
    std::unique_ptr<BackendService> service;
    std::FILE* log = nullptr;
    std::unique_ptr<BackendServer> server;
    int port = 0;
    std::thread thread;
};

TEST_F(DevBackendServerTest, ASecondInstanceCannotTakeAPortInUse) {
    BackendService other(*store);
    BackendServer second(other, log);
    EXPECT_EQ(second.Bind("127.0.0.1", port), -1);
}

TEST_F(DevBackendServerTest, NumbersOutOfRangeAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        const char* query;
    };
    // 9223372036854775808 is 2^63, one more than int64 holds. 4294967297 is 2^32 + 1 and
    // 4294967299 is 2^32 + 3, so cut to 32 bits they would pass as type 1 and action 3.
    const Case refused[] = {
        {"a count past int64", "action=6&account=free&type=2&num=9223372036854775808"},
        {"the largest int64", "action=6&account=free&type=2&num=9223372036854775807"},
        {"more than a day's reports", "action=6&account=free&type=2&num=100001"},
        {"a type that wraps to a ban", "action=6&account=free&type=4294967297&num=1"},
        {"an action that wraps to a ban", "action=4294967299&account=free"},
        {"a negative count", "action=6&account=free&type=2&num=-1"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        const httplib::Result answer = Get(Account(c.query));
        ASSERT_TRUE(answer);
        EXPECT_EQ(json::parse(answer->body)["code"], -1);
    }
    // Reads the account back after the refusals: state 1 shows that none of them took effect. The
    // last request then sends 100000, the largest count taken, one below the refused 100001.
    const json state = json::parse(Get(Account("action=1&account=free"))->body);
    EXPECT_EQ(state["account"]["state"], 1) << "no ban slipped through";
    EXPECT_EQ(json::parse(Get(Account("action=6&account=free&type=2&num=100000"))->body)["code"],
              0);
}

TEST_F(DevBackendServerTest, TheRequestLogHasOneEscapedLinePerRequest) {
    ASSERT_TRUE(Get("/nowhere%0A2027-01-01%2000:00:00%20GET%20forged%1B[2J"));
    ASSERT_TRUE(Get(std::string(BackendServer::kTeamPath) + "?action=3&teamId=a%0Dforged%00"));
    const std::string logged = Logged();
    int lines = 0;
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // control characters.
    for (const char c : logged) {
        lines += c == '\n' ? 1 : 0;
        ASSERT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n')
            << "a raw control character " << static_cast<int>(c);
    }
    // A lower bound, since the fixture's own probes may have added lines.
    EXPECT_GE(lines, 2);
    EXPECT_EQ(logged.find("\nforged"), std::string::npos);
    EXPECT_NE(logged.find("\\n2027-01-01"), std::string::npos) << "shown as an escape";
}

TEST_F(DevBackendServerTest, SlowClientsDoNotStallTheOthers) {
    // Connections that send half a request and then nothing, more than a
    // machine has cores.
    std::vector<int> slow;
    for (int i = 0; i < 40; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        // The blank line that ends the headers is missing, so the server has to keep waiting for
        // more. The - 1 leaves out the literal's closing null.
        const char half[] = "GET /backendNew/classes/action/update.act.php HTTP/1.1\r\n";
        ASSERT_GT(::send(fd, half, sizeof half - 1, 0), 0);
        slow.push_back(fd);
    }
    const httplib::Result answer =
        Get(std::string(BackendServer::kUpdatePath) + "?v=0&channelId=34");
    // The slow sockets stay open until the answer is in, and are closed before the ASSERT, which
    // would otherwise leave the test with them open.
    for (const int fd : slow)
        ::close(fd);
    ASSERT_TRUE(answer) << "answered while slow clients hold connections";
    EXPECT_EQ(json::parse(answer->body)["code"], 1);
}

TEST_F(DevBackendServerTest, InvitationCodeChecksAndBindsAreLimitedPerAddress) {
    int limited = 0;
    // Each request names another account but comes from the same address, so only a limit kept per
    // address can refuse them. The bound of 10 out of 20 leaves room for requests allowed again
    // while the loop runs.
    for (int i = 0; i < 20; ++i) {
        const httplib::Result answer = Get(Account("action=1&account=guess" + std::to_string(i)));
        ASSERT_TRUE(answer);
        limited += answer->status == 429 ? 1 : 0;
    }
    EXPECT_GE(limited, 10) << "a guessing loop is slowed";
    EXPECT_EQ(Get(std::string(BackendServer::kUpdatePath) + "?v=0")->status, 200)
        << "other endpoints are not limited";
    EXPECT_NE(Logged().find("HTTP 429"), std::string::npos);
}

TEST_F(DevBackendServerTest, ABindTheDatabaseRefusesIsAServerErrorNotNoBindsLeft) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.file("db.sqlite").c_str(), &other), SQLITE_OK);
    // The second connection holds SQLite's exclusive lock, so the backend cannot write the bind.
    // It has to give up within the client's four seconds for the 500 to arrive.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const httplib::Result answer = Get(Account("action=2&account=once"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 500);
    EXPECT_NE(json::parse(answer->body)["code"], -2) << "the bind is still there";
    // With the lock gone the same bind succeeds, which proves that the failed attempt did not
    // spend the only one.
    EXPECT_EQ(json::parse(Get(Account("action=2&account=once"))->body)["code"], 0);
}

// The limiter takes 3 calls a second with a burst of 6, and the time is passed in, so nothing
// sleeps. One call is earned every 333 ms: 300 ms is too soon, 340 ms is enough. Ten seconds would
// earn 30, but 6 is the cap.
TEST(RateLimiterTest, ABurstThenAFewASecondPerAddress) {
    RateLimiter limiter(3, 6);
    const auto t0 = RateLimiter::Clock::now();
    int allowed = 0;
    for (int i = 0; i < 10; ++i)
        allowed += limiter.Allow("a", t0) ? 1 : 0;
    EXPECT_EQ(allowed, 6) << "the burst";
    EXPECT_TRUE(limiter.Allow("b", t0)) << "each address has its own";
    EXPECT_FALSE(limiter.Allow("a", t0 + std::chrono::milliseconds(300)));
    EXPECT_TRUE(limiter.Allow("a", t0 + std::chrono::milliseconds(340)));
    allowed = 0;
    for (int i = 0; i < 10; ++i)
        allowed += limiter.Allow("a", t0 + std::chrono::seconds(10)) ? 1 : 0;
    EXPECT_EQ(allowed, 6) << "refills to the burst, no further";
}

}  // namespace
