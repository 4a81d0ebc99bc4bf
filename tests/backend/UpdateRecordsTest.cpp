// The update and team records as the backend answers them, the lenient
// reading of answers and the cached copies written back.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "backend/Team.h"
#include "backend/UpdateBindAccountData.h"
#include "backend/UpdateBindTeamData.h"
#include "backend/UpdateCode.h"
#include "backend/UpdateData.h"
#include "tests/support/LogCapture.h"

namespace {

using Velkor::Framework::Update::Team;
using Velkor::Framework::Update::UpdateBindAccountData;
using Velkor::Framework::Update::UpdateBindTeamData;
using Velkor::Framework::Update::UpdateCode;
using Velkor::Framework::Update::UpdateData;

// Top-level values differ from the defaults (null for texts, 0 for numbers), so a field that was
// not filled fails its comparison. The list under unknownKey must be passed over without spoiling
// the rest.
constexpr const char* kUpdateAnswer = R"({
  "id": "9", "sutype": 2, "must": "0", "app": "shudu", "notice": "新版本",
  "invitationCode": {"invitationCode": "BUILD", "appType": "csj", "appID": "5001",
                     "bannerSlots": "b1,b2", "lowerLimit": 3, "upperLimit": 5},
  "realnameAuth": "1", "adEnable": "1", "approvalVersion": 1000, "version": "17",
  "reuseVersion": 4, "channel": "34", "bannerInterval": 30, "bannerIntervalOffline": 60,
  "jumpURL": "https://example.invalid/", "restartApp": "0", "code": 1, "msg": "ok",
  "unknownKey": [1, 2]
})";

// Numbers and texts are told apart per field: version stays the text "17", and VersionNumber()
// turns it into 17 on request.
TEST(UpdateRecordsTest, AnUpdateAnswerFillsEveryFieldByItsWireName) {
    const std::optional<UpdateData> data = UpdateData::ParseAnswer(kUpdateAnswer);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->id, "9");
    EXPECT_EQ(data->sutype, 2);
    EXPECT_EQ(data->must, "0");
    EXPECT_EQ(data->app, "shudu");
    EXPECT_EQ(data->notice, "新版本");
    // Stops the test here if the nested record is missing, since the next checks dereference it.
    ASSERT_TRUE(data->invitationCode);
    EXPECT_EQ(data->invitationCode->invitationCode, "BUILD");
    EXPECT_EQ(data->invitationCode->bannerSlots, "b1,b2");
    EXPECT_EQ(data->invitationCode->upperLimit, 5);
    EXPECT_EQ(data->realnameAuth, "1");
    EXPECT_EQ(data->adEnable, "1");
    EXPECT_EQ(data->approvalVersion, 1000);
    EXPECT_EQ(data->version, "17");
    EXPECT_EQ(data->reuseVersion, 4);
    EXPECT_EQ(data->channel, "34");
    EXPECT_EQ(data->bannerInterval, 30);
    EXPECT_EQ(data->bannerIntervalOffline, 60);
    EXPECT_EQ(data->jumpURL, "https://example.invalid/");
    EXPECT_EQ(data->restartApp, "0");
    EXPECT_EQ(data->code, UpdateData::kCodeFresh);
    EXPECT_EQ(data->msg, "ok");
    EXPECT_EQ(data->VersionNumber(), 17);
}

TEST(UpdateRecordsTest, WritingIsCompactInFieldOrderAndReadsBack) {
    // Fixes the written form exactly: absent texts appear as null instead of being left out, and
    // numbers appear as 0. Adding, renaming or reordering a field changes this text.
    EXPECT_EQ(UpdateData{}.ToJsonText(),
              R"({"id":null,"sutype":0,"must":null,"app":null,"notice":null,)"
              R"("invitationCode":null,"realnameAuth":null,"adEnable":null,"approvalVersion":0,)"
              R"("version":null,"reuseVersion":0,"channel":null,"bannerInterval":0,)"
              R"("bannerIntervalOffline":0,"jumpURL":null,"restartApp":null,"code":0,"msg":null})");
    Team team;
    // The ampersand must come out as it is, not as an escape.
    team.team = "A&1";
    team.adEnable = "1";
    EXPECT_EQ(team.ToJsonText(),
              R"({"id":null,"channel":null,"team":"A&1","invitationCode":null,"remark":null,)"
              R"("realnameAuth":null,"adEnable":"1"})");
    UpdateBindTeamData bound;
    bound.team = team;
    // The expected text is built from the team's own output, so a nested record has to be written
    // just as it is alone.
    EXPECT_EQ(bound.ToJsonText(), R"({"code":0,"team":)" + team.ToJsonText() + "}");
    EXPECT_EQ(UpdateCode{}.ToJsonText(), R"({"code":0})");

    // Compares records, not texts, because the answer's unknownKey is dropped on reading and its
    // spacing on writing. If the written text failed to parse, the empty result would not equal
    // the record.
    const UpdateData full = *UpdateData::ParseAnswer(kUpdateAnswer);
    EXPECT_EQ(UpdateData::ParseAnswer(full.ToJsonText()), full);
    EXPECT_EQ(UpdateBindTeamData::ParseAnswer(bound.ToJsonText()), bound);
}

TEST(UpdateRecordsTest, AValueOfTheWrongKindCostsOnlyThatFieldWithALogLineNamingIt) {
    struct Case {
        const char* what;
        const char* body;
        const char* key;  // named in the log line; nullptr: read without one
        // Checks the bad field's default together with a good neighbour, to show that the rest of
        // the answer was still read.
        std::function<bool(const UpdateData&)> holds;
    };
    // Integers may come as text with spaces around them (" 4 " gives 4) or as a whole float (-1.0
    // gives -1), but 1.5 is not cut to 1. For 4294967296, which is 2 to the power 32, the value
    // check alone proves little: cutting it to 32 bits would also give 0, so the log line is what
    // shows it was rejected.
    const Case cases[] = {
        {"an int as text", R"({"code":"1","reuseVersion":" 4 "})", nullptr,
         [](const UpdateData& d) { return d.code == 1 && d.reuseVersion == 4; }},
        {"a carried text as int", R"({"code":1,"id":17,"version":"3"})", "\"id\"",
         [](const UpdateData& d) { return !d.id && d.code == 1 && d.VersionNumber() == 3; }},
        {"a fraction", R"({"code":1,"sutype":1.5})", "\"sutype\"",
         [](const UpdateData& d) { return d.sutype == 0 && d.code == 1; }},
        {"beyond int32", R"({"reuseVersion":4294967296,"adEnable":"1"})", "\"reuseVersion\"",
         [](const UpdateData& d) { return d.reuseVersion == 0 && d.adEnable == "1"; }},
        {"a record that is no object", R"({"invitationCode":"BUILD","code":1})",
         "\"invitationCode\"",
         [](const UpdateData& d) { return !d.invitationCode && d.code == 1; }},
        {"nested: limits as text", R"({"invitationCode":{"lowerLimit":"3","upperLimit":"x"}})",
         "\"upperLimit\"",
         [](const UpdateData& d) {
             // Inside the nested record the same rule holds field by field: "3" is read as 3,
             // while "x" leaves its neighbour's limit at 0 and the record in place.
             return d.invitationCode && d.invitationCode->lowerLimit == 3 &&
                    d.invitationCode->upperLimit == 0;
         }},
        {"nested: slots as a list", R"({"invitationCode":{"bannerSlots":["b1"],"appID":"5"}})",
         "\"bannerSlots\"",
         [](const UpdateData& d) {
             return d.invitationCode && !d.invitationCode->bannerSlots &&
                    d.invitationCode->appID == "5";
         }},
        {"a bool flag", R"({"adEnable":true,"code":1})", "\"adEnable\"",
         [](const UpdateData& d) { return !d.adEnable && d.code == 1; }},
        {"a whole float", R"({"code":-1.0,"msg":null})", nullptr,
         [](const UpdateData& d) { return d.code == -1 && !d.msg; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so a field named in one cannot satisfy the check of
        // another.
        testing_support::LogCapture log;
        const std::optional<UpdateData> answer = UpdateData::ParseAnswer(c.body);
        ASSERT_TRUE(answer);
        EXPECT_TRUE(c.holds(*answer));
        // Parse and ParseAnswer must agree on these bodies, including on which fields fall back to
        // their defaults. Its log lines land in the same capture.
        EXPECT_EQ(UpdateData::Parse(c.body), answer) << "an answer reads as its cached copy";
        // The keys are searched with their quotation marks, so "id" does not match inside a longer
        // word.
        if (c.key != nullptr)
            EXPECT_TRUE(log.contains(c.key));
        else
            EXPECT_FALSE(log.contains("left at its default"));
    }
    testing_support::LogCapture log;
    // The same leniency for the bind record: the code "0" is read as 0, and a numeric team name
    // does not cost the team its adEnable.
    const std::optional<UpdateBindTeamData> team =
        UpdateBindTeamData::ParseAnswer(R"({"code":"0","team":{"team":7,"adEnable":"1"}})");
    ASSERT_TRUE(team);
    ASSERT_TRUE(team->team);
    EXPECT_EQ(team->code, 0);
    EXPECT_EQ(team->team->adEnable, "1");
    const std::optional<UpdateBindAccountData> account =
        UpdateBindAccountData::ParseAnswer(R"({"code":0,"account":{"state":"2","id":5}})");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->account->state, 2);
    // A null code leaves the default 0 and the answer stands, unlike a code of a wrong kind, which
    // refuses the whole answer.
    EXPECT_EQ(UpdateCode::ParseAnswer(R"({"code":null,"x":1})"), UpdateCode{})
        << "null is a missing key";
}

// The code is the exception to the field-by-field leniency. Its default 0 is also the success code
// of the team and account answers, so leaving {"code":true} at the default would turn an
// unreadable answer into a success.
TEST(UpdateRecordsTest, AnswersThatAreNoRecordOrWhoseCodeIsUnreadableAreRefused) {
    testing_support::LogCapture log;
    // The first five bodies are not a complete JSON object; the others are objects whose code
    // cannot be read. "99999999999" is a decimal number but does not fit 32 bits.
    for (const char* body :
         {"", "null", "[]", "<html>502</html>", "{\"code\":", R"({"code":true})",
          R"({"code":"ok"})", R"({"code":0.5})", R"({"code":[0]})", R"({"code":"99999999999"})"}) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(UpdateData::ParseAnswer(body));
        EXPECT_FALSE(UpdateBindAccountData::ParseAnswer(body)) << "an unread code is no success";
        EXPECT_FALSE(UpdateCode::ParseAnswer(body));
    }
}

// Stricter than reading an integer field: there " 4 " is accepted, here a space on either side
// gives no number.
TEST(UpdateRecordsTest, TheVersionIsADecimalIntegerOrNone) {
    struct Case {
        std::optional<std::string> text;
        std::optional<std::int32_t> number;
    };
    // The range is checked at its upper edge: 2147483647 is the largest 32-bit value and is read,
    // while 2147483648 gives none instead of wrapping round. A leading minus is allowed, a plus is
    // not.
    const Case cases[] = {
        {"17", 17},         {"0", 0},    {"-3", -3},   {"2147483647", 2147483647},
        {std::nullopt, {}}, {"", {}},    {"+1", {}},   {" 1", {}},
        {"1 ", {}},         {"1.0", {}}, {"0x10", {}}, {"2147483648", {}},
        {"v2", {}},         {"1e3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(absent)"));
        // The version is set on the record directly, so the cases exercise the conversion without
        // the JSON reading.
        UpdateData data;
        data.version = c.text;
        // Both sides are optionals: an empty expectation matches an empty result and not 0, which
        // keeps "0" apart from an unreadable text.
        EXPECT_EQ(data.VersionNumber(), c.number);
    }
}

}  // namespace
