// Start-up against backends whose answers are odd but meant: numbers sent as
// text, carried fields of another kind, successes without their record. The
// game acts on what the answer says and keeps what it cached.
#include <gtest/gtest.h>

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

class StartUpAnswerTest : public backend_test::BootTest {
protected:
    ~StartUpAnswerTest() override { EndProcess(); }
    std::string activeCode() { return strategy().m_activeInvitationData.invitationCode; }
};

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
    EXPECT_EQ(storedInt(PrefsDefine::AppVersion), 8);
    EXPECT_EQ(activeCode(), "TEAM") << "the team bind was read and applied";
    EXPECT_TRUE(strategy().AdEnable());
    EXPECT_EQ(storedInt(PrefsDefine::AppBindTeam), 1);
    EXPECT_EQ(storedInt(PrefsDefine::AppReuseVersion), 3);
    const auto team = UpdateBindTeamData::Parse(stored(PrefsDefine::AppBindTeamData));
    ASSERT_TRUE(team && team->team && team->team->invitationCode);
    EXPECT_EQ(team->team->invitationCode->lowerLimit, 2) << "the cache holds the number";
}

}  // namespace
