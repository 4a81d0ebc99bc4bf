// The account binding records as the backend answers them and as their
// cached copies are written back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "backend/Account.h"
#include "backend/InviationCode.h"
#include "backend/UpdateBindAccountData.h"
#include "backend/UpdateData.h"
#include "tests/support/LogCapture.h"

namespace {

using Velkor::Framework::Update::Account;
using Velkor::Framework::Update::InviationCode;
using Velkor::Framework::Update::UpdateBindAccountData;
using Velkor::Framework::Update::UpdateData;

// An answer as the account endpoint gives it, every key present.
constexpr const char* kBoundAnswer = R"({
  "code": 0, "bannerLife": 1800, "rvInterval": 90,
  "account": {
    "id": "17", "channel": "xiaomi", "account": "abc&x=1 试", "state": 1,
    "invitationCode": {
      "id": "3", "invitationCode": "INV01", "appType": "csj", "appID": "5012",
      "rewardVideoSlots": "r1,r2", "feedSlots": "f1", "interSlots": "", "splashSlots": "s1",
      "bannerSlots": "b1", "remark": "note", "channel": "xiaomi",
      "lowerLimit": 5, "upperLimit": 12
    }
  }
})";

// Within each record no two values are alike, so a member read from its neighbour's key would fail
// here. The ASSERT lines guard the optionals that the lines after them dereference.
TEST(AccountRecordsTest, AFullAnswerFillsEveryFieldByItsWireName) {
    const std::optional<UpdateBindAccountData> data = UpdateBindAccountData::Parse(kBoundAnswer);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->code, 0);
    EXPECT_EQ(data->bannerLife, 1800);
    EXPECT_EQ(data->rvInterval, 90);
    ASSERT_TRUE(data->account);
    const Account& account = *data->account;
    EXPECT_EQ(account.id, "17");
    EXPECT_EQ(account.channel, "xiaomi");
    EXPECT_EQ(account.account, "abc&x=1 试");
    // The answer carries the number 1, so this also ties kStateNormal to 1 on the wire.
    EXPECT_EQ(account.state, Account::kStateNormal);
    ASSERT_TRUE(account.invitationCode);
    const InviationCode& code = *account.invitationCode;
    EXPECT_EQ(code.id, "3");
    EXPECT_EQ(code.invitationCode, "INV01");
    EXPECT_EQ(code.appType, "csj");
    EXPECT_EQ(code.appID, "5012");
    EXPECT_EQ(code.rewardVideoSlots, "r1,r2");
    EXPECT_EQ(code.feedSlots, "f1");
    EXPECT_EQ(code.interSlots, "") << "an empty text is present, not absent";
    EXPECT_EQ(code.splashSlots, "s1");
    EXPECT_EQ(code.bannerSlots, "b1");
    EXPECT_EQ(code.remark, "note");
    EXPECT_EQ(code.channel, "xiaomi");
    EXPECT_EQ(code.lowerLimit, 5);
    EXPECT_EQ(code.upperLimit, 12);
}

// A record needs a JSON object at the top level. Empty and blank bodies, null, other kinds and
// broken JSON all give an empty optional from both parsers, which callers can tell apart from a
// record of defaults.
TEST(AccountRecordsTest, BodiesThatHoldNoRecordGiveNone) {
    testing_support::LogCapture log;
    for (const char* body :
         {"", "  \r\n", "null", " null ", "[1,2]", "5", "\"text\"", "{\"code\":", "not json"}) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(UpdateBindAccountData::Parse(body));
        EXPECT_FALSE(InviationCode::Parse(body));
    }
    ASSERT_TRUE(UpdateBindAccountData::Parse("{}"));
    EXPECT_EQ(*UpdateBindAccountData::Parse("{}"), UpdateBindAccountData{})
        << "an empty object is a record at its defaults";
    // The three bytes are the UTF-8 byte-order mark. The code of -2 is not compared here; the
    // check is that the parser gets past the mark to the object.
    EXPECT_TRUE(UpdateBindAccountData::Parse("\xEF\xBB\xBF{\"code\":-2}"))
        << "a leading byte-order mark is skipped";
}

// A bad field costs only itself: it falls back to its default, 0 for a number and absent for a
// text, while the record around it is still returned.
TEST(AccountRecordsTest, MissingNullAndWrongKindsKeepTheDefaultsWithoutThrowing) {
    struct Case {
        const char* what;
        const char* body;
        std::int32_t code;
        bool hasAccount;
        // Compared only when hasAccount is true; nullopt then means the name must be absent, not
        // empty.
        std::optional<std::string> name;
        std::int32_t state;
    };
    // Numbers are taken when they are whole and fit: "1" gives 1 and -1.0 gives -1, but "1x", 1.5
    // and 4294967296 (2^32, where int32 ends at 2147483647) give 0. A bool is not read as a number
    // either, so state true stays 0 instead of becoming 1, and the name beside it survives.
    const Case cases[] = {
        {"unknown keys are ignored", R"({"code":-2,"extra":{"a":[1]},"msg":"x"})", -2, false,
         std::nullopt, 0},
        {"null fields are absent", R"({"code":null,"account":null})", 0, false, std::nullopt, 0},
        {"an int as text is an int", R"({"code":"1"})", 1, false, std::nullopt, 0},
        {"text that is no int", R"({"code":"1x"})", 0, false, std::nullopt, 0},
        {"a fraction", R"({"code":1.5})", 0, false, std::nullopt, 0},
        {"a whole number written as float", R"({"code":-1.0})", -1, false, std::nullopt, 0},
        {"beyond int32", R"({"code":4294967296})", 0, false, std::nullopt, 0},
        {"an account that is no object", R"({"code":0,"account":"abc"})", 0, false, std::nullopt,
         0},
        {"an account at its defaults", R"({"account":{}})", 0, true, std::nullopt, 0},
        {"a name that is no text", R"({"account":{"account":42,"state":2}})", 0, true, std::nullopt,
         2},
        {"a bool state", R"({"account":{"account":"n","state":true}})", 0, true, "n", 0},
    };
    testing_support::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<UpdateBindAccountData> data;
        ASSERT_NO_THROW(data = UpdateBindAccountData::Parse(c.body));
        ASSERT_TRUE(data);
        EXPECT_EQ(data->code, c.code);
        // Stops the test on a mismatch, so the block below never dereferences an account that is
        // not there.
        ASSERT_EQ(data->account.has_value(), c.hasAccount);
        if (c.hasAccount) {
            EXPECT_EQ(data->account->account, c.name);
            EXPECT_EQ(data->account->state, c.state);
            EXPECT_FALSE(data->account->invitationCode);
        }
    }
    // One capture spans the whole table, so these two checks ask only that some row led to such a
    // line.
    EXPECT_TRUE(log.contains("UpdateBindAccountData: key \"code\""))
        << "a wrong kind is logged with the record and key";
    EXPECT_TRUE(log.contains("Account: key \"account\""));

    // The nested record follows the same rules when parsed alone: the text "3" becomes 3, an array
    // leaves the limit at 0, and a number or an object in place of a text leaves that field
    // absent.
    const std::optional<InviationCode> code =
        InviationCode::Parse(R"({"lowerLimit":"3","upperLimit":[],"appID":7,"feedSlots":{}})");
    ASSERT_TRUE(code);
    EXPECT_EQ(code->lowerLimit, 3);
    EXPECT_EQ(code->upperLimit, 0);
    EXPECT_FALSE(code->appID);
    EXPECT_FALSE(code->feedSlots);
}

// Names and codes share one limit of 48 characters without control characters. A value that breaks
// it is dropped whole, not shortened, and the record is kept.
TEST(AccountRecordsTest, NamesAndCodesThatDoNotFitTheirFieldAreLeftOutWithALogLine) {
    struct Case {
        const char* what;
        std::string name;
        bool kept;
    };
    // The limit counts characters, not bytes: 24 times two Chinese characters is 48 characters but
    // 144 bytes of UTF-8, and it is kept. The C1 row is U+0085, written as the bytes C2 85;
    // neither is below 0x20, so a test for low bytes alone would let it through.
    const Case cases[] = {
        {"a name of the most characters", std::string(48, 'n'), true},
        {"a Chinese name of the most characters",
         [] {
             std::string name;
             for (int i = 0; i < 24; ++i)
                 name += "名字";
             return name;
         }(),
         true},
        {"one character too many", std::string(49, 'n'), false},
        {"a megabyte", std::string(1 << 20, 'n'), false},
        {"a line break", "vip\r\nforged", false},
        {"a tab", "vip\t1", false},
        {"an escape", "vip\x1b[31m", false},
        {"a C1 control", "vip\xc2\x85", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each row, since the check for a missing log line would otherwise meet
        // lines left by earlier rows.
        testing_support::LogCapture log;
        // dump() escapes line breaks, tabs and the escape character, so the body is valid JSON and
        // a refusal comes from the field's own check, not from the JSON parser.
        nlohmann::json answer = {{"code", 0},
                                 {"account",
                                  {{"account", c.name},
                                   {"state", 1},
                                   {"invitationCode", {{"invitationCode", c.name}}}}}};
        const auto data = UpdateBindAccountData::ParseAnswer(answer.dump());
        ASSERT_TRUE(data && data->account && data->account->invitationCode);
        EXPECT_EQ(data->account->account.has_value(), c.kept);
        EXPECT_EQ(data->account->invitationCode->invitationCode.has_value(), c.kept);
        EXPECT_EQ(data->account->state, 1) << "the rest of the record stands";
        // Checks both directions: a dropped name must be logged, and a kept one must not be.
        EXPECT_EQ(log.contains("Account: key \"account\" holds a text of"), !c.kept);
    }
    // In the raw string \n is still a JSON escape; the parser turns it into the real line break
    // that the expected text holds.
    const auto update = UpdateData::ParseAnswer(R"({"code":1,"notice":"第一行\n第二行"})");
    ASSERT_TRUE(update);
    EXPECT_EQ(update->notice, "第一行\n第二行") << "a longer text may hold line breaks";
}

// Compares the exact text, so reordering fields, adding blanks or leaving out absent keys would
// fail even though the JSON meant the same.
TEST(AccountRecordsTest, WritingIsCompactInFieldOrderWithAbsentAsNull) {
    EXPECT_EQ(UpdateBindAccountData{}.ToJsonText(),
              R"({"code":0,"bannerLife":0,"rvInterval":0,"account":null})");

    Account account;
    account.account = "a&b";
    account.state = Account::kStateBanned;
    EXPECT_EQ(account.ToJsonText(),
              R"({"id":null,"channel":null,"account":"a&b","invitationCode":null,"state":2})");

    // interSlots is set to an empty text while its neighbours stay unset, so "" and null must come
    // out differently.
    InviationCode code;
    code.invitationCode = "INV";
    code.interSlots = "";
    code.upperLimit = 9;
    EXPECT_EQ(code.ToJsonText(),
              R"({"id":null,"invitationCode":"INV","appType":null,"appID":null,)"
              R"("rewardVideoSlots":null,"feedSlots":null,"interSlots":"","splashSlots":null,)"
              R"("bannerSlots":null,"remark":null,"channel":null,"lowerLimit":0,"upperLimit":9})");

    // The byte FF cannot occur in UTF-8, and nlohmann's dump() throws on such text by default.
    // Only the absence of an exception is checked, not what is written in its place.
    Account broken;
    broken.account = std::string("bad\xFF");
    EXPECT_NO_THROW((void)broken.ToJsonText()) << "typed text that is no UTF-8 is still written";
}

// Writing and parsing must be inverse to each other, or a record would change each time it went
// through the cache.
TEST(AccountRecordsTest, ACachedCopyReadsBackAsTheSameRecord) {
    const std::optional<UpdateBindAccountData> answer = UpdateBindAccountData::Parse(kBoundAnswer);
    ASSERT_TRUE(answer);
    UpdateBindAccountData banned = *answer;
    banned.account->state = Account::kStateBanned;  // as the ad manager marks a ban
    // The braces copy the three records into a list that lives as long as the loop: a normal
    // account, a banned one, and a default record whose account is written as null.
    for (const UpdateBindAccountData& record : {*answer, banned, UpdateBindAccountData{}}) {
        const std::string cached = record.ToJsonText();
        SCOPED_TRACE(cached);
        const std::optional<UpdateBindAccountData> back = UpdateBindAccountData::Parse(cached);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, record);
        // Equal text after a second write shows that repeated caching does not drift.
        EXPECT_EQ(back->ToJsonText(), cached);
    }
    // Compares with the plain number 2, because that number is what a stored copy holds.
    EXPECT_EQ(UpdateBindAccountData::Parse(banned.ToJsonText())->account->state, 2);
}

}  // namespace
