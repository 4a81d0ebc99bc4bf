// Backend addresses from the request formats, with every value encoded.
#include "backend/RequestUrl.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/LoadScene.h"
#include "tests/support/LogCapture.h"

namespace {

// Checks how request addresses are built: Encode escapes one value, and Fill puts encoded values
// into the numbered places of a format. The formats are static members of LoadScene, made from
// backendBaseUrl, so the tests call FillRequestFormats after each change of the base.
TEST(RequestUrlTest, ValuesAreEncodedAsQueryComponents) {
    struct Case {
        const char* value;
        const char* encoded;
    };
    // Encoding works on UTF-8 bytes, so one Chinese character becomes three escapes. A blank turns
    // into %20 and a plus into %2B, which keeps the two apart.
    const Case cases[] = {
        {"abc-XYZ_0.9~", "abc-XYZ_0.9~"},
        {"a&b=c?d", "a%26b%3Dc%3Fd"},
        {"two words+plus", "two%20words%2Bplus"},
        {"数独", "%E6%95%B0%E7%8B%AC"},
        {"100%#/", "100%25%23%2F"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RequestUrl::Encode(c.value), c.encoded);
    }
}

TEST(RequestUrlTest, TheFiveFormatsKeepTheirKeyOrder) {
    // The base ends in a slash, yet the expected addresses have just one before the path.
    LoadScene::backendBaseUrl = "http://127.0.0.1:8080/";
    LoadScene::FillRequestFormats();
    EXPECT_EQ(RequestUrl::Fill(LoadScene::gameUpdateUrlFmt, {"0", "34"}),
              "http://127.0.0.1:8080/backendNew/classes/action/update.act.php?v=0&channelId=34");
    EXPECT_EQ(RequestUrl::Fill(LoadScene::bindTeamUrlFmt, {"2", "34"}),
              "http://127.0.0.1:8080/backendNew/classes/action/team.act.php?action=2&channelId=34");
    EXPECT_EQ(RequestUrl::Fill(LoadScene::checkTeamUrlFmt, {"3", "34", "A&v=1"}),
              "http://127.0.0.1:8080/backendNew/classes/action/team.act.php"
              "?action=3&channelId=34&teamId=A%26v%3D1");
    EXPECT_EQ(RequestUrl::Fill(LoadScene::actAccountUrlFmt, {"2", "vip 数", "34"}),
              "http://127.0.0.1:8080/backendNew/classes/action/account.act.php"
              "?action=2&account=vip%20%E6%95%B0&channelId=34");
    EXPECT_EQ(RequestUrl::Fill(LoadScene::retryAccountUrlFmt, {"6", "n", "34", "2", "5"}),
              "http://127.0.0.1:8080/backendNew/classes/action/account.act.php"
              "?action=6&account=n&channelId=34&type=2&num=5");

    // The value {0} looks like a place but is encoded to %7B0%7D, so it is not filled again.
    LoadScene::backendBaseUrl = "http://h/{x}";
    LoadScene::FillRequestFormats();
    EXPECT_EQ(RequestUrl::Fill(LoadScene::gameUpdateUrlFmt, {"{0}", "1"}),
              "http://h/{x}/backendNew/classes/action/update.act.php?v=%7B0%7D&channelId=1")
        << "braces in the base and in values stay text";

    LoadScene::backendBaseUrl.clear();
    LoadScene::FillRequestFormats();
    EXPECT_EQ(LoadScene::gameUpdateUrlFmt, "") << "no backend, no address";
    EXPECT_EQ(RequestUrl::Fill(LoadScene::gameUpdateUrlFmt, {"0", "34"}), "");
}

TEST(RequestUrlTest, ValuesThatDoNotFitTheFormatGiveNoAddress) {
    testing_support::LogCapture log;
    // Two places and one value: the result is empty, not a half-filled address.
    EXPECT_EQ(RequestUrl::Fill("http://h/?a={0}&b={1}", {"1"}), "");
    EXPECT_TRUE(log.contains("do not fit"));
}

}  // namespace
