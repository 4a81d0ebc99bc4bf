// Whole starts of the game from the boot scene against a real shudu-backend
// on a loopback port: what each variant asks, caches and switches.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/UpdateBindAccountData.h"
#include "backend/UpdateBindTeamData.h"
#include "backend/UpdateData.h"
#include "framework/device/StandaloneDevice.h"
#include "tests/backend/BackendProcess.h"
#include "tests/backend/BootTestSupport.h"

namespace {

using backend_test::BackendProcess;
using nlohmann::json;
using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;
using Velkor::Framework::Update::UpdateBindAccountData;
using Velkor::Framework::Update::UpdateBindTeamData;
using Velkor::Framework::Update::UpdateData;

// The account names players type can hold anything.
constexpr const char* kOddName = "a&b=c?d e 数独";

// A backend as an operator would seed it: the build's default ad
// configuration, one team with its own, accounts in each state.
json BaseSeed() {
    // Each call parses a new copy, so a test can edit its seed freely. The ACC account name must
    // stay equal to kOddName, which the account test looks up. The update record and team A
    // disagree on realnameAuth, "0" against "1", so a test can tell whose value was used. The
    // approvalVersion of 999 keeps ordinary starts outside review; the review test replaces it
    // with the build's own version code.
    return json::parse(R"({
      "invitationCodes": [
        {"invitationCode": "BUILD", "appType": "csj", "appID": "5001", "rewardVideoSlots": "rv1",
         "bannerSlots": "b1", "lowerLimit": 3, "upperLimit": 3},
        {"invitationCode": "TEAM_A", "appType": "csj", "appID": "5002",
         "rewardVideoSlots": "rvA1,rvA2", "bannerSlots": "bA", "lowerLimit": 6, "upperLimit": 6},
        {"invitationCode": "TEAM_B", "appType": "gdt", "appID": "5003", "bannerSlots": "bB"},
        {"invitationCode": "ACC", "appType": "gdt", "appID": "7001", "rewardVideoSlots": "rvX",
         "lowerLimit": 9, "upperLimit": 9}
      ],
      "teams": [
        {"team": "A", "invitationCode": "TEAM_A", "adEnable": "1", "realnameAuth": "1"}
      ],
      "accounts": [
        {"account": "a&b=c?d e 数独", "invitationCode": "ACC", "state": 1, "bindsLeft": 3},
        {"account": "banned", "invitationCode": "ACC", "state": 2}
      ],
      "update": {"version": "1", "reuseVersion": 1, "invitationCode": "BUILD", "adEnable": "1",
                 "realnameAuth": "0", "approvalVersion": 999, "bannerInterval": 30,
                 "bannerIntervalOffline": 60}
    })");
}

// Runs starts against a real backend process. Serve must come before any use of backend or
// requests, because the optional is empty until then. Preferences and the database both survive a
// second Serve, so a test can change the seed and start again as a returning player.
class StartUpTest : public backend_test::BootTest {
protected:
    // The game's kept-alive connections go first, so the backend stops at once.
    ~StartUpTest() override { EndProcess(); }

    // (Re)starts the backend over the same database with this seed.
    void Serve(const json& seed) {
        // The order matters: the game lets go of its connections, the old process ends, and only
        // then does a new one open the same database file. The request log begins anew with the
        // process, and the tests that serve twice count on that.
        EndProcess();
        backend.reset();
        seedFile.write("seed.json", seed.dump());
        backend.emplace(seedFile.file("backend-" + std::to_string(database) + ".db"),
                        seedFile.file("seed.json"));
    }
    // The next Serve starts over an empty database.
    void NewDatabase() { ++database; }
    // Counts the backend's log lines that contain the text, over all starts since the last Serve
    // and not just the latest one.
    int requests(const std::string& text) const { return backend->countLines(text); }
    std::string activeCode() { return strategy().m_activeInvitationData.invitationCode; }

    platform_test::TempFolder seedFile;
    // Part of the database file name: backend-0.db at first, backend-1.db after one NewDatabase.
    // Old files are left alone until the folder goes.
    int database = 0;
    std::optional<BackendProcess> backend;
};

TEST_F(StartUpTest, TeamVariantBindsOnceThenReusesTheCachedTeam) {
    Serve(BaseSeed());
    StartUp(backend->url());
    EXPECT_EQ(requests("team.act.php {\"action\":\"2\",\"channelId\":\"34\"} -> code 0"), 1);
    EXPECT_EQ(storedInt(PrefsDefine::AppBindTeam), 1);
    const std::optional<UpdateBindTeamData> cached =
        UpdateBindTeamData::Parse(stored(PrefsDefine::AppBindTeamData));
    // Checks both levels, the parsed record and the team inside it, before the lines below
    // dereference them.
    ASSERT_TRUE(cached && cached->team);
    EXPECT_EQ(cached->team->team, "A");
    EXPECT_EQ(storedInt(PrefsDefine::AppReuseVersion), 1);
    EXPECT_EQ(storedInt(PrefsDefine::AppVersion), 1) << "the fresh update record is cached";
    EXPECT_EQ(UpdateData::Parse(stored(PrefsDefine::AppData))->reuseVersion, 1);
    EXPECT_EQ(activeCode(), "TEAM_A");
    EXPECT_TRUE(strategy().AdEnable()) << "the team enables ads";
    EXPECT_TRUE(strategy().HasInvitation("BUILD")) << "the build's default is registered too";
    // The whole strategy is compared as text. Slot bA and app 5002 come from TEAM_A's
    // configuration, while the interval comes from the update record: bannerInterval 30 seconds
    // becomes 30000 milliseconds.
    EXPECT_EQ(strategy().GetInvitation("TEAM_A").strategys.at(StrategyType::Banner).ToString(),
              R"({"rules":[{"tag":"banner","sort":[1],"percent":100}],)"
              R"("suppliers":[{"tag":"csj","adspotId":"bA","appId":"5002","index":1,)"
              R"("interval":30000}]})");

    // The backend keeps running, so counts add up over both starts: a team count still at 1 means
    // this start sent none. Only this start can send v as 1, since the first had no cached version
    // yet.
    StartUp(backend->url());
    EXPECT_EQ(requests("team.act.php"), 1) << "same reuse version: no team request";
    EXPECT_EQ(requests("update.act.php {\"channelId\":\"34\",\"v\":\"1\"} -> code 0"), 1)
        << "the cached version is sent back and nothing new comes";
    EXPECT_EQ(activeCode(), "TEAM_A") << "from the cached team";
    EXPECT_TRUE(strategy().AdEnable());
}

TEST_F(StartUpTest, ARaisedReuseVersionSendsOneCheckAndEitherAnswerRefreshesTheCache) {
    struct Case {
        const char* what;
        bool retireTeam;
        const char* answer;
        const char* team;
        const char* code;
    };
    // With the team kept, the check answers code 0 and brings the new record of A. With the team
    // retired, it answers code 2 and brings B instead, without a separate bind request.
    const Case cases[] = {
        {"the team is refreshed", false, "-> code 0", "A", "TEAM_A"},
        {"the team is re-bound", true, "-> code 2", "B", "TEAM_B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both the player's preferences and the backend's database start empty, so the second case
        // binds team A afresh instead of meeting the first case's team B.
        PrefsDataManager::Erase();
        NewDatabase();
        json seed = BaseSeed();
        Serve(seed);
        StartUp(backend->url());
        ASSERT_EQ(storedInt(PrefsDefine::AppReuseVersion), 1);

        // The version must rise along with the reuse version: a start that sends back the current
        // version gets code 0 and no new record, and would never learn of reuse version 2.
        seed["update"]["version"] = "2";
        seed["update"]["reuseVersion"] = 2;
        // Team A now turns ads off, unlike its cached copy, so the ads switch shows whether the
        // refreshed record is in use. B turns them on, which is why the expected switch equals
        // retireTeam.
        seed["teams"][0]["adEnable"] = "0";
        seed["teams"][0]["retired"] = c.retireTeam;
        seed["teams"].push_back({{"team", "B"}, {"invitationCode", "TEAM_B"}, {"adEnable", "1"}});
        Serve(seed);
        StartUp(backend->url());
        // The count restarted with the new process, so this 1 is the check itself and no bind
        // request went along with it.
        EXPECT_EQ(requests("team.act.php"), 1);
        EXPECT_EQ(requests(R"(team.act.php {"action":"3","channelId":"34","teamId":"A"} )" +
                           std::string(c.answer)),
                  1);
        const std::optional<UpdateBindTeamData> cached =
            UpdateBindTeamData::Parse(stored(PrefsDefine::AppBindTeamData));
        ASSERT_TRUE(cached && cached->team);
        EXPECT_EQ(cached->team->team, c.team);
        EXPECT_EQ(storedInt(PrefsDefine::AppReuseVersion), 2);
        EXPECT_EQ(activeCode(), c.code);
        EXPECT_EQ(strategy().AdEnable(), c.retireTeam) << "team B enables ads, A no longer";

        StartUp(backend->url());
        EXPECT_EQ(requests("team.act.php"), 1) << "checked once, then reused";
    }
}

TEST_F(StartUpTest, OfflineVariantWithoutAnAccountAsksNothingAboutAccounts) {
    // The first argument selects the offline variant, the second the build's real-name switch.
    SetDefines(true, false);
    Serve(BaseSeed());
    StartUp(backend->url());
    EXPECT_EQ(requests("account.act.php"), 0);
    EXPECT_EQ(requests("team.act.php"), 0) << "no teams in the offline variant";
    EXPECT_EQ(activeCode(), "BUILD") << "the update record's configuration applies";
    EXPECT_TRUE(strategy().AdEnable()) << "and its ads switch";
    EXPECT_FALSE(LoadScene::gameUpdateAccountData);
    // The offline variant takes bannerIntervalOffline, 60 seconds or 60000 milliseconds, where the
    // team variant takes the 30 seconds of bannerInterval.
    EXPECT_EQ(
        strategy().GetInvitation("BUILD").strategys.at(StrategyType::Banner).suppliers[0].interval,
        60000)
        << "the offline banner interval";
}

TEST_F(StartUpTest, ACachedAccountIsCheckedByItsNameAndABannedOneEndsBanned) {
    SetDefines(true, false);
    Serve(BaseSeed());
    struct Case {
        const char* name;
        bool banned;
    };
    // Both passes share one backend and one set of preferences. That works because the account
    // keys are overwritten in each pass and the requests are counted by account name.
    for (const Case c : {Case{kOddName, false}, Case{"banned", true}}) {
        SCOPED_TRACE(c.name);
        // Cached while the account was still in good standing.
        UpdateBindAccountData cached;
        cached.account.emplace();
        cached.account->account = c.name;
        // Both accounts are cached as state 1, although the seed has "banned" in state 2, so a ban
        // seen after the start can only come from the backend's answer.
        cached.account->state = 1;
        PrefsDataManager::WriteData(PrefsDefine::AppBindAccount, 1);
        PrefsDataManager::WriteData(PrefsDefine::AppBindAccountData, cached.ToJsonText());
        StartUp(backend->url());

        const std::string asked =
            json{{"account", c.name}, {"action", "1"}, {"channelId", "34"}}.dump(-1, ' ', false);
        EXPECT_EQ(requests("account.act.php " + asked + " -> code 0"), 1)
            << "the name arrives decoded and whole:\n"
            << backend->log();
        ASSERT_TRUE(LoadScene::gameUpdateAccountData && LoadScene::gameUpdateAccountData->account);
        EXPECT_EQ(LoadScene::gameUpdateAccountData->account->account, c.name);
        EXPECT_EQ(strategy().IsBan(), c.banned);
        // The seed's update record has adEnable "1" for both accounts, so only the ban can turn
        // ads off here.
        EXPECT_EQ(strategy().AdEnable(), !c.banned) << "ads stay off whatever adEnable says";
        EXPECT_EQ(activeCode(), "ACC");
        EXPECT_EQ(
            UpdateBindAccountData::Parse(stored(PrefsDefine::AppBindAccountData))->account->state,
            c.banned ? 2 : 1)
            << "the answer is cached";
    }
}

TEST_F(StartUpTest, TheReviewVersionRunsWithoutAdsAndWithRealNameWhateverTheTeamSays) {
    json seed = BaseSeed();
    // An approvalVersion equal to the running build's version code makes this the review version.
    // The team is still bound and its configuration still active; only the ads and real-name
    // switches are overridden.
    seed["update"]["approvalVersion"] = Velkor::Framework::Device::StandaloneDevice::kVersionCode;
    Serve(seed);
    StartUp(backend->url());
    EXPECT_EQ(activeCode(), "TEAM_A");
    EXPECT_FALSE(strategy().AdEnable()) << "even though the team enables ads";
    EXPECT_TRUE(LoadScene::AutoLoginWithRealName);
    EXPECT_TRUE(log.contains(
        "Version " + std::to_string(Velkor::Framework::Device::StandaloneDevice::kVersionCode) +
        "：送审版本，开启实名 + 关闭广告"));
}

TEST_F(StartUpTest, OutsideReviewRealNameFollowsTheBuildSwitchAlone) {
    Serve(BaseSeed());  // the team asks for real-name login
    // The second pass starts from the first one's cached team. The log line differs between the
    // passes in 开启实名 or 关闭实名, so a line from the first cannot satisfy the second.
    for (const bool supportRealName : {false, true}) {
        SCOPED_TRACE(supportRealName);
        SetDefines(false, supportRealName);
        StartUp(backend->url());
        EXPECT_EQ(LoadScene::AutoLoginWithRealName, supportRealName);
        EXPECT_TRUE(strategy().AdEnable()) << "the team's ads switch stands";
        EXPECT_TRUE(log.contains(
            "Version " + std::to_string(Velkor::Framework::Device::StandaloneDevice::kVersionCode) +
            "：非送审版本，" + (supportRealName ? "开启实名" : "关闭实名") + " + 开启广告"));
    }
}

TEST_F(StartUpTest, WithoutABackendStartUpSendsNothingAndOpensTheStartScreenAtOnce) {
    // No backend is served here, so what was sent is judged by the log, the frame count and the
    // untouched preferences rather than by requests.
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline variant" : "team variant");
        SetDefines(offline, false);
        StartUp("");
        EXPECT_LE(frames, 3) << "the sequence's own frame waits, nothing more";
        EXPECT_TRUE(log.contains("CheckUpdate failed: no backend configured"));
        EXPECT_EQ(activeCode(), "") << "no update record: an empty active invitation";
        EXPECT_FALSE(strategy().AdEnable());
        EXPECT_FALSE(PrefsDataManager::HasData(PrefsDefine::AppData));
        EXPECT_FALSE(PrefsDataManager::HasData(PrefsDefine::AppBindTeam));
        // The default of 1 is returned if the key is missing, so reading 0 proves that the start
        // went through and wrote it.
        EXPECT_EQ(storedInt(PrefsDefine::AppFirstLogin, 1), 0);
    }
}

}  // namespace
