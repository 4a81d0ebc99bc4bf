// The development backend's answers and data, driven without HTTP.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "BackendService.h"
#include "BackendStore.h"
#include "tests/platform/TempFolder.h"

namespace {

using devbackend::BackendService;
using devbackend::BackendStore;
using nlohmann::json;

class DevBackendTest : public ::testing::Test {
protected:
    // The seed sets up the cases used below: team A names no channel while B is for 77, "once" has
    // a single bind, and "free" has -1, which never runs out.
    DevBackendTest() {
        std::string error;
        store = BackendStore::Open(folder.file("db.sqlite"), error);
        EXPECT_TRUE(store) << error;
        EXPECT_TRUE(store->LoadSeed(json::parse(R"({
          "invitationCodes": [{"invitationCode": "ACC", "appType": "csj", "lowerLimit": 2}],
          "teams": [{"team": "A", "invitationCode": "ACC", "adEnable": "1"},
                    {"team": "B", "channel": "77", "adEnable": "0"}],
          "accounts": [{"account": "once", "invitationCode": "ACC", "bindsLeft": 1},
                       {"account": "free", "bindsLeft": -1, "bannerLife": 600}],
          "update": {"version": "4", "reuseVersion": 2, "invitationCode": "ACC"}
        })"),
                                    error))
            << error;
    }
    // Takes the endpoint as a pointer to member function, so one helper serves them all. The code
    // is given both in the body and beside it, and the two must agree on every call.
    json Ask(BackendService::Answer (BackendService::*endpoint)(const BackendService::Params&),
             const BackendService::Params& params) {
        // A new service for each call: what one request changes reaches the next through the
        // store.
        BackendService service(*store);
        const BackendService::Answer answer = (service.*endpoint)(params);
        const json body = json::parse(answer.body);
        EXPECT_EQ(body.at("code"), answer.code);
        return body;
    }

    // Declared before the store, so the store is destroyed first and its file is closed before the
    // folder goes.
    platform_test::TempFolder folder;
    std::unique_ptr<BackendStore> store;
};

TEST_F(DevBackendTest, UpdateAnswersTheRecordUntilTheClientHasItsVersion) {
    // Version 0 is not the stored 4, so code 1 comes with the whole record; asking with 4 gives
    // code 0.
    const json fresh = Ask(&BackendService::Update, {{"v", "0"}, {"channelId", "34"}});
    EXPECT_EQ(fresh["code"], 1);
    EXPECT_EQ(fresh["version"], "4");
    EXPECT_EQ(fresh["reuseVersion"], 2);
    // The seed names the code only as "ACC"; the answer carries the full invitation code record,
    // including its lower limit of 2.
    EXPECT_EQ(fresh["invitationCode"]["invitationCode"], "ACC");
    EXPECT_EQ(fresh["invitationCode"]["lowerLimit"], 2);
    EXPECT_EQ(Ask(&BackendService::Update, {{"v", "4"}})["code"], 0);
    EXPECT_EQ(Ask(&BackendService::Update, {{"v", "x"}})["code"], 1) << "a bad v gets the record";
}

TEST_F(DevBackendTest, TeamsAreSharedOutByChannelAndRetiredOnesReBound) {
    // Channel 77 may join A (any channel) or B (its own): the emptier first.
    EXPECT_EQ(
        Ask(&BackendService::TeamAction, {{"action", "2"}, {"channelId", "77"}})["team"]["team"],
        "A");
    // A now has one member and B none, so the same channel gets B this time.
    EXPECT_EQ(
        Ask(&BackendService::TeamAction, {{"action", "2"}, {"channelId", "77"}})["team"]["team"],
        "B");
    // B belongs to channel 77, so channel 34 can join only A.
    EXPECT_EQ(
        Ask(&BackendService::TeamAction, {{"action", "2"}, {"channelId", "34"}})["team"]["team"],
        "A");

    // Action 3 asks about a team already held. A is still in use, so the code is 0 and the team
    // comes back with its invitation code.
    const json check =
        Ask(&BackendService::TeamAction, {{"action", "3"}, {"channelId", "34"}, {"teamId", "A"}});
    EXPECT_EQ(check["code"], 0);
    EXPECT_EQ(check["team"]["invitationCode"]["invitationCode"], "ACC");
    std::string error;
    // Loading a second seed into the open store marks the existing team A as retired.
    ASSERT_TRUE(
        store->LoadSeed(json::parse(R"({"teams": [{"team": "A", "retired": true}]})"), error));
    const json rebound =
        Ask(&BackendService::TeamAction, {{"action", "3"}, {"channelId", "34"}, {"teamId", "A"}});
    EXPECT_EQ(rebound["code"], 1) << "channel 34 has no other team";
    // The same question from channel 77 does find a replacement, since B is open to it.
    EXPECT_EQ(Ask(&BackendService::TeamAction,
                  {{"action", "3"}, {"channelId", "77"}, {"teamId", "A"}})["team"]["team"],
              "B");
    EXPECT_EQ(Ask(&BackendService::TeamAction, {{"action", "9"}})["code"], -1);
}

TEST_F(DevBackendTest, AccountsBindWhileBindsLastAndKeepTheirReports) {
    // This uses up the only bind of "once", so the second attempt gives -2. An account that is not
    // in the store gives -1 instead.
    const json bound = Ask(&BackendService::AccountAction, {{"action", "2"}, {"account", "once"}});
    EXPECT_EQ(bound["code"], 0);
    EXPECT_EQ(bound["account"]["account"], "once");
    EXPECT_EQ(bound["account"]["state"], 1);
    EXPECT_EQ(bound["account"]["invitationCode"]["invitationCode"], "ACC");
    EXPECT_EQ(Ask(&BackendService::AccountAction, {{"action", "2"}, {"account", "once"}})["code"],
              -2);
    EXPECT_EQ(Ask(&BackendService::AccountAction, {{"action", "2"}, {"account", "nobody"}})["code"],
              -1);
    // Three binds in a row succeed because "free" was seeded with -1.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(
            Ask(&BackendService::AccountAction, {{"action", "2"}, {"account", "free"}})["code"], 0);

    EXPECT_EQ(Ask(&BackendService::AccountAction, {{"action", "4"}, {"account", "free"}})["code"],
              0);
    EXPECT_EQ(Ask(&BackendService::AccountAction,
                  {{"action", "6"}, {"account", "free"}, {"type", "1"}, {"num", "2"}})["code"],
              0);
    // Action 1 reads the account back, which shows that the reports above were stored and not
    // merely acknowledged.
    const json state = Ask(&BackendService::AccountAction, {{"action", "1"}, {"account", "free"}});
    EXPECT_EQ(state["account"]["state"], 2) << "a ban report (here retried) bans the account";
    EXPECT_EQ(state["bannerLife"], 600);
    EXPECT_EQ(Ask(&BackendService::AccountAction, {{"action", "3"}, {"account", "nobody"}})["code"],
              -1);
    // The account exists, but the request lacks the type and num sent earlier, so it is refused.
    EXPECT_EQ(Ask(&BackendService::AccountAction, {{"action", "6"}, {"account", "free"}})["code"],
              -1);
}

TEST_F(DevBackendTest, ASeedWithAnErrorChangesNothing) {
    std::string error;
    // The first account is valid and the second has its state as text. The error gives the
    // position counted from 0, and the valid entry before it must not be stored either.
    EXPECT_FALSE(store->LoadSeed(json::parse(R"({
      "accounts": [{"account": "new"}, {"account": "bad", "state": "2"}]
    })"),
                                 error));
    EXPECT_EQ(error, "accounts[1]: entry.state must be an integer");
    EXPECT_FALSE(store->FindAccount("new")) << "the whole seed is refused";
    EXPECT_FALSE(store->LoadSeed(json::parse(R"({"teams": [{"adEnable": "1"}]})"), error));
    EXPECT_EQ(error, "teams[0]: entry.team must be text (required)");
    // A seed must be an object at the top level; an array is refused.
    EXPECT_FALSE(store->LoadSeed(json::parse("[1]"), error));

    // The file keeps what was stored: a second opening reads it back.
    store.reset();
    // The store was released just above, so the data can come only from the file. "once" dates
    // from the fixture's seed, which the refused ones left untouched.
    store = BackendStore::Open(folder.file("db.sqlite"), error);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->FindAccount("once"));
}

}  // namespace
