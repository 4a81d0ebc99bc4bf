// Start-up against backends whose answers are odd but meant: numbers sent as
// text, carried fields of another kind, successes without their record. The
// game acts on what the answer says and keeps what it cached.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "backend/UpdateBindAccountData.h"
#include "backend/UpdateBindTeamData.h"
#include "backend/UpdateData.h"
#include "tests/backend/BootTestSupport.h"
#include "tests/backend/ScriptedBackend.h"

namespace {

using backend_test::ScriptedBackend;
using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;
using Velkor::Framework::Update::UpdateBindAccountData;
using Velkor::Framework::Update::UpdateBindTeamData;
using Velkor::Framework::Update::UpdateData;

// An update answer as a PHP backend sends it: numbers as text, the row id a number.
constexpr const char* kPhpUpdate = R"({"id":17,"sutype":"2","code":"1","version":"8",
  "adEnable":"1","reuseVersion":"3","approvalVersion":"0","bannerInterval":"30",
  "invitationCode":{"id":4,"invitationCode":"BUILD","rewardVideoSlots":"rv1",
                    "lowerLimit":"3","upperLimit":"5"}})";

// Fixture for starts against a ScriptedBackend. The records use different invitation codes (BUILD
// for the update, TEAM for the team, ACCT for the cached account), so activeCode() tells which
// record's configuration is in force after a start.
class StartUpAnswerTest : public backend_test::BootTest {
protected:
    // Ends the process even when a fatal assertion left the test body early. After the looping
    // tests this is a further call, so EndProcess has to bear being called again.
    ~StartUpAnswerTest() override { EndProcess(); }
    std::string activeCode() { return strategy().m_activeInvitationData.invitationCode; }

    // A fresh update record with its own ad configuration, cached by an
    // earlier start, as the update answer of this one.
    static std::string GoodUpdate(int reuseVersion) {
        // The reuse version is pasted in as a bare JSON number: GoodUpdate(4) holds
        // "reuseVersion":4. The version "5" has to agree with the AppVersion that CacheUpdate
        // stores.
        return R"({"code":1,"version":"5","adEnable":"1","reuseVersion":)" +
               std::to_string(reuseVersion) +
               R"(,"invitationCode":{"invitationCode":"BUILD","rewardVideoSlots":"rv1",
                   "lowerLimit":3,"upperLimit":5}})";
    }
    // The code is pasted in without quotes, so it must itself be valid JSON: "0" gives the number
    // 0. The limits 2 and 4 differ from the update's 3 and 5.
    static std::string GoodTeam(const char* code) {
        return std::string(R"({"code":)") + code +
               R"(,"team":{"team":"T1","adEnable":"1","invitationCode":{"invitationCode":"TEAM",
                 "rewardVideoSlots":"rv2","lowerLimit":2,"upperLimit":4}}})";
    }
    // Parses and rewrites the answer, so the cache holds the record in the form ToJsonText gives
    // it. The result is dereferenced unchecked, so GoodUpdate must stay parsable.
    void CacheUpdate(int reuseVersion) {
        const auto update = UpdateData::ParseAnswer(GoodUpdate(reuseVersion));
        PrefsDataManager::WriteData(PrefsDefine::AppVersion, 5);
        PrefsDataManager::WriteData(PrefsDefine::AppData, update->ToJsonText());
    }
    // The reuse version is stored under its own key, apart from the team record. Passing another
    // number than CacheUpdate got makes the next start check the team: 3 here against 4 there.
    void CacheTeam(int reuseVersion) {
        PrefsDataManager::WriteData(PrefsDefine::AppBindTeam, 1);
        PrefsDataManager::WriteData(PrefsDefine::AppBindTeamData,
                                    UpdateBindTeamData::ParseAnswer(GoodTeam("0"))->ToJsonText());
        PrefsDataManager::WriteData(PrefsDefine::AppReuseVersion, reuseVersion);
    }
    void CacheAccount() {
        PrefsDataManager::WriteData(PrefsDefine::AppBindAccount, 1);
        PrefsDataManager::WriteData(
            PrefsDefine::AppBindAccountData,
            R"({"code":0,"bannerLife":60,"rvInterval":5,"account":{"account":"vip","state":1,)"
            R"("invitationCode":{"invitationCode":"ACCT","rewardVideoSlots":"rv3"}}})");
    }
    // Snapshot of the stored records and numbers, for comparing before and after a start. The
    // numbers are read with -99, which no test here stores, so that result cannot pass for a
    // stored 0 or 1.
    std::map<std::string, std::string> cache() {
        std::map<std::string, std::string> values;
        for (const char* key :
             {PrefsDefine::AppData, PrefsDefine::AppBindTeamData, PrefsDefine::AppBindAccountData})
            values[key] = stored(key);
        for (const char* key : {PrefsDefine::AppVersion, PrefsDefine::AppBindTeam,
                                PrefsDefine::AppReuseVersion, PrefsDefine::AppBindAccount})
            values[key] = std::to_string(storedInt(key, -99));
        return values;
    }
};

// Nothing is cached first, so what is stored afterwards came from these two answers. Both records
// carry an invitation code, and TEAM winning over BUILD shows that the bind was applied on top of
// the update.
TEST_F(StartUpAnswerTest, NumbersAsTextAndCarriedFieldsOfAnotherKindStillStartAds) {
    ScriptedBackend backend({
        {"update", kPhpUpdate},
        {"team", R"({"code":"0","team":{"id":17,"team":"T1","adEnable":"1",
                   "invitationCode":{"invitationCode":"TEAM","lowerLimit":"2",
                                     "upperLimit":"4","rewardVideoSlots":"rv2"}}})"},
    });
    StartUp(backend.url());

    EXPECT_FALSE(log.contains("CheckUpdate failed")) << "the update answer was read";
    EXPECT_EQ(LoadScene::gameUpdateData.version, "8");
    EXPECT_EQ(LoadScene::gameUpdateData.reuseVersion, 3);
    EXPECT_FALSE(LoadScene::gameUpdateData.id) << "a number for a carried text is left out";
    EXPECT_TRUE(log.contains("\"id\"")) << "with a line naming the field";
    // The answer's version is the text "8", while the preference holds the number 8.
    EXPECT_EQ(storedInt(PrefsDefine::AppVersion), 8);
    EXPECT_EQ(activeCode(), "TEAM") << "the team bind was read and applied";
    EXPECT_TRUE(strategy().AdEnable());
    EXPECT_EQ(storedInt(PrefsDefine::AppBindTeam), 1);
    // The stored reuse version is the update answer's "3"; the team answer carries none.
    EXPECT_EQ(storedInt(PrefsDefine::AppReuseVersion), 3);
    // Reads the cached copy back rather than the answer, to show that the limit sent as "2"
    // survives being written.
    const auto team = UpdateBindTeamData::Parse(stored(PrefsDefine::AppBindTeamData));
    ASSERT_TRUE(team && team->team && team->team->invitationCode);
    EXPECT_EQ(team->team->invitationCode->lowerLimit, 2) << "the cache holds the number";
}

TEST_F(StartUpAnswerTest, ASuccessWithoutItsRecordIsAFailureAndTheCacheStays) {
    struct Case {
        const char* what;
        bool offline;
        bool teamCached;
        const char* answer;  // of the team or account endpoint
        const char* activeAfter;
    };
    // The account answer's bannerLife of 9 differs from the cached 60, so storing that answer,
    // even in part, would show up in the cache comparison.
    const Case cases[] = {
        {"bind: bare success", false, false, R"({"code":0})", "BUILD"},
        {"bind: success with a null team", false, false, R"({"code":"0","team":null})", "BUILD"},
        {"check: bare success", false, true, R"({"code":0})", "BUILD"},
        {"check: bare rebind", false, true, R"({"code":2,"msg":"ok"})", "BUILD"},
        {"account: bare success", true, false, R"({"code":0,"bannerLife":9})", "BUILD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases share one preference store, so each begins by wiping what the case before it left.
        PrefsDataManager::Erase();
        SetDefines(c.offline, false);
        CacheUpdate(4);
        // With a team cached at 3 against the update's 4, the start takes the check path; without
        // one it takes the bind path.
        if (c.teamCached)
            CacheTeam(3);
        if (c.offline)
            CacheAccount();
        // Must be taken after the last Cache call and before StartUp, or the comparison below
        // would measure the wrong change.
        const auto before = cache();
        {
            // The update answer is the very record that was cached, so a successful update may
            // rewrite AppData and still leave equal text. A difference can then be put down to the
            // team or account answer, which both endpoints give alike.
            ScriptedBackend backend(
                {{"update", GoodUpdate(4)}, {"team", c.answer}, {"account", c.answer}});
            StartUp(backend.url());
            EXPECT_EQ(cache(), before) << "nothing cached is replaced or wiped";
            // BUILD is expected in the account case too, although the cached account record
            // carries ACCT.
            EXPECT_EQ(activeCode(), c.activeAfter) << "the update record's defaults apply";
            if (c.offline) {
                ASSERT_TRUE(LoadScene::gameUpdateAccountData);
                ASSERT_TRUE(LoadScene::gameUpdateAccountData->account)
                    << "the account in force is the cached one";
                EXPECT_EQ(LoadScene::gameUpdateAccountData->account->account, "vip");
            }
            // Ends the process while the backend still stands; the block's end then stops the
            // server.
            EndProcess();
        }
        log.clear();
    }
}

TEST_F(StartUpAnswerTest, AFailedUpdateUsesTheCachedRecordAndKeepsItsReuseVersion) {
    struct Case {
        const char* what;
        const char* update;
        // nullptr stands for a good team answer, filled in below, because GoodTeam builds its text
        // at run time.
        const char* team;
        const char* activeAfter;
        int reuseAfter;
    };
    // In the first case the team is fetched again and the stored reuse version moves from 3 to the
    // cached update's 4. In the second the check is refused, so it stays 3 and the next start can
    // ask again. "null" is valid JSON but still no update record.
    const Case cases[] = {
        {"update refused, check succeeds", "<html>502</html>", nullptr, "TEAM", 4},
        {"update null, check fails", "null", R"({"code":-1})", "BUILD", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefsDataManager::Erase();
        CacheUpdate(4);
        CacheTeam(3);  // older than the cached update's, so the team is checked
        {
            const std::string team = c.team != nullptr ? c.team : GoodTeam("0");
            ScriptedBackend backend({{"update", c.update}, {"team", team}});
            StartUp(backend.url());
            EXPECT_TRUE(log.contains("CheckUpdate failed"));
            // The expected value is read from the store after the start, so it also requires that
            // AppData still parses.
            EXPECT_EQ(LoadScene::gameUpdateData, *UpdateData::Parse(stored(PrefsDefine::AppData)))
                << "the cached record is in force";
            EXPECT_EQ(storedInt(PrefsDefine::AppReuseVersion), c.reuseAfter)
                << "a team refreshed under the cached record keeps its reuse version";
            EXPECT_EQ(activeCode(), c.activeAfter);
            EXPECT_TRUE(strategy().AdEnable()) << "ads as the cached configuration says";
            EXPECT_EQ(storedInt(PrefsDefine::AppVersion), 5);
            EndProcess();
        }
        // Without this the first case's "CheckUpdate failed" would satisfy the second case's
        // check.
        log.clear();
    }
}

// Every log file the starts wrote, whole.
std::string LogFiles(const std::filesystem::path& dataFolder) {
    std::string all;
    // With an error code, a missing Logs folder gives an empty loop instead of an exception. The
    // result is then empty, which the caller has to rule out before searching for absent text.
    std::error_code ignored;
    // Directory order is unspecified, so the joined text suits searches and size checks, not
    // comparisons of order.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder / "Logs", ignored)) {
        std::ifstream in(entry.path(), std::ios::binary);
        all += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return all;
}

TEST_F(StartUpAnswerTest, AHugeOrForgingNameIsNeverCachedSentOrLoggedRaw) {
    SetDefines(true, false);
    CacheUpdate(4);
    CacheAccount();
    const std::string cachedAccount = stored(PrefsDefine::AppBindAccountData);
    // A line break followed by a made-up log line, then a terminal escape sequence, then 1 << 19 =
    // 524288 letters. That stays below the 1 MiB limit, so the answer is refused for its name and
    // not for its size.
    const std::string forged = "vip\r\n2027-01-01 00:00:00,000 #0 [0x1] INFO  forged\x1b[2J" +
                               std::string(1 << 19, 'n');  // the most an answer may hold is 1 MiB
    // Built as a JSON value because dump() escapes the control characters; pasted raw into a
    // string they would make the body invalid JSON.
    const nlohmann::json answer = {
        {"code", 0},
        {"account",
         {{"account", forged}, {"state", 1}, {"invitationCode", {{"invitationCode", "X"}}}}}};
    ScriptedBackend backend({{"update", "<html>502</html>"}, {"account", answer.dump()}});
    // The store is not wiped between the two starts, so a name kept by the first would come back
    // in the second one's requests.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        StartUp(backend.url());
        EXPECT_EQ(stored(PrefsDefine::AppBindAccountData), cachedAccount)
            << "a success whose name does not fit is a failure; the binding stays";
        ASSERT_TRUE(LoadScene::gameUpdateAccountData && LoadScene::gameUpdateAccountData->account);
        EXPECT_EQ(LoadScene::gameUpdateAccountData->account->account, "vip");
        EndProcess();
    }
    for (const std::string& target : backend.targets())
        EXPECT_LT(target.size(), 512u) << "no huge name goes back into an address";

    // Read after both processes have ended, so the text covers both starts.
    const std::string logged = LogFiles(dataFolder.path());
    ASSERT_FALSE(logged.empty()) << "the starts wrote their log file";
    EXPECT_NE(logged.find("CheckUpdate failed: the answer is no update record"), std::string::npos)
        << "every start-up failure is in the file players send";
    EXPECT_NE(logged.find("the success names no usable account"), std::string::npos);
    EXPECT_EQ(logged.find("forged"), std::string::npos);
    // 65536 bytes is an eighth of the name's 524288 letters, so even one full copy in the log
    // breaks the limit.
    EXPECT_LT(logged.size(), 64u * 1024u) << "a huge value costs no more than a normal one";
    // The cast matters where char is signed: bytes of UTF-8 text are 0x80 and up and would compare
    // as negative. Newline is the one character below 0x20 let through, so tabs and carriage
    // returns fail as well.
    for (const char c : logged)
        ASSERT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n')
            << "a raw control character " << static_cast<int>(c) << " in the log file";
}

}  // namespace
