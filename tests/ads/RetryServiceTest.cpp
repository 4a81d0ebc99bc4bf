// The retry service against a loopback account endpoint: which kind goes
// first, what acceptance and refusal change, one request at a time, and the
// counts kept across a restart.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/ads/AdTestSupport.h"

namespace {

using namespace ad_test;
using Answer = AccountServer::Answer;

// Each test drives the retry service against a loopback server that gives whatever answer holds,
// or leaves the request open while hold is set. A test adds counts with AddRetry, moves the game
// clock past a check, waits for the answer, then compares the request's query, the counts in
// memory and the stored text.
class RetryServiceTest : public AdTest {
protected:
    void SetUp() override {
        AdTest::SetUp();
        BindAccount(server);
        // The handler reads hold and answer afresh for each request, so a test can change either
        // one midway without setting the handler again.
        server.SetHandler([this](const AccountServer::Query&) -> std::optional<Answer> {
            if (hold)
                return std::nullopt;
            return answer;
        });
    }

    static RetryService& retry() { return RetryService::Instance(); }
    static RetryData counts() { return retry().m_retryData; }
    // The order is ban, 20001, view report, as in the stored text: Counts(1, 0, 0) is one waiting
    // ban.
    static RetryData Counts(int ban, int e20001, int viewAd) {
        RetryData data;
        data.retryBanNum = ban;
        data.retry20001Num = e20001;
        data.retryViewAdNum = viewAd;
        return data;
    }
    // Ten seconds of unpaused play and a little more: one check.
    void PlayPastACheck() { runtime.StepFrames(11, 1.0f); }
    // The next request reaches the backend and its answer comes back.
    bool Answered(int requests) {
        // Both conditions matter: the server has the request before the service has dealt with the
        // answer, so counts read on arrival alone could still be the old ones. The number is the
        // total since the test began.
        return StepUntil([&] { return server.RequestCount() >= requests && !retry().InFlight(); });
    }
    // Valid only once a request has arrived, since back() on an empty list is undefined.
    AccountServer::Query last() { return server.Requests().back(); }

    AccountServer server;
    Answer answer{200, R"({"code":0})"};
    bool hold = false;
};

TEST_F(RetryServiceTest, ViewReportsGoFirstThenTheBanWhichBansTheAccountWhenAccepted) {
    retry().AddRetry(LoadScene::RETRY_VIEWAD);
    retry().AddRetry(LoadScene::RETRY_BAN);
    retry().AddRetry(LoadScene::RETRY_VIEWAD);
    retry().AddRetry(42);  // no such kind: no count, written all the same
    EXPECT_EQ(Stored(PrefsDefine::AppRetryData),
              R"({"retryBanNum":1,"retry20001Num":0,"retryViewAdNum":2})");

    // Ten frames of one second gather exactly ten seconds, which is not yet enough; the next step
    // goes over.
    runtime.StepFrames(10, 1.0f);
    EXPECT_EQ(server.RequestCount(), 0) << "only once more than ten seconds have gathered";
    runtime.Step();
    ASSERT_TRUE(Answered(1));
    const AccountServer::Query first = last();
    EXPECT_EQ(first.at("action"), "6");
    EXPECT_EQ(first.at("account"), "player-7");
    EXPECT_EQ(first.at("type"), "2");
    EXPECT_EQ(first.at("num"), "2");
    // One request carried both view reports, so acceptance takes off two at once, while the ban
    // waits for a later check.
    EXPECT_EQ(counts(), Counts(1, 0, 0));
    EXPECT_EQ(Stored(PrefsDefine::AppRetryData),
              R"({"retryBanNum":1,"retry20001Num":0,"retryViewAdNum":0})");
    // An accepted view report must leave the account alone; only the accepted ban below changes
    // it.
    EXPECT_FALSE(StrategyManager::Instance().IsBan());

    PlayPastACheck();
    ASSERT_TRUE(Answered(2));
    EXPECT_EQ(last().at("type"), "1");
    EXPECT_EQ(last().at("num"), "1");
    EXPECT_EQ(counts(), Counts(0, 0, 0));
    EXPECT_TRUE(StrategyManager::Instance().IsBan());
    EXPECT_FALSE(StrategyManager::Instance().AdEnable());
    const auto stored = Velkor::Framework::Update::UpdateBindAccountData::Parse(
        Stored(PrefsDefine::AppBindAccountData));
    ASSERT_TRUE(stored && stored->account);
    EXPECT_EQ(stored->account->state, 2);

    PlayPastACheck();
    // The extra frames give an unwanted request time to reach the server before the count is read.
    runtime.StepFrames(20);
    EXPECT_EQ(server.RequestCount(), 2) << "nothing left to send";
}

TEST_F(RetryServiceTest, ARefusedOrFailedRetryChangesNothingAndItsKindKeepsItsTurn) {
    retry().AddRetry(LoadScene::RETRY_20001);
    retry().AddRetry(LoadScene::RETRY_BAN);
    // Three ways to fail: a code other than 0, a status other than 200, and a body that does not
    // parse. After each one the same kind must go out again with both counts untouched.
    for (const Answer& refusal :
         {Answer{200, R"({"code":1})"}, Answer{500, "down"}, Answer{200, "not json"}}) {
        SCOPED_TRACE(refusal.body);
        answer = refusal;
        // The server counts over the whole loop, so each pass waits for one request more than it
        // started with.
        const int before = server.RequestCount();
        PlayPastACheck();
        ASSERT_TRUE(Answered(before + 1));
        EXPECT_EQ(last().at("type"), "3");
        EXPECT_EQ(counts(), Counts(1, 1, 0));
    }
}

TEST_F(RetryServiceTest, OneRetryIsInFlightAtATimeAndAcceptanceTakesOffWhatItCarried) {
    retry().AddRetry(LoadScene::RETRY_VIEWAD);
    retry().AddRetry(LoadScene::RETRY_VIEWAD);
    hold = true;
    PlayPastACheck();
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 1; }));
    EXPECT_EQ(last().at("num"), "2");

    // The backend is slow: more failures are counted, more checks come.
    retry().AddRetry(LoadScene::RETRY_VIEWAD);
    // Each call plays eleven seconds, so checks fall due while the first request is still open.
    PlayPastACheck();
    PlayPastACheck();
    runtime.StepFrames(30);
    EXPECT_EQ(server.RequestCount(), 1) << "not sent twice";
    EXPECT_TRUE(retry().InFlight());

    hold = false;
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return !retry().InFlight(); }));
    // Three were counted and the request carried two: 3 - 2 = 1. Setting the count to zero would
    // lose the late one.
    EXPECT_EQ(counts(), Counts(0, 0, 1)) << "the one counted meanwhile stays";

    PlayPastACheck();
    ASSERT_TRUE(Answered(2));
    EXPECT_EQ(last().at("num"), "1");
    EXPECT_EQ(counts(), Counts(0, 0, 0));
}

TEST_F(RetryServiceTest, CountsSurviveARestartAndGoOutTenSecondsIntoUnpausedPlay) {
    retry().AddRetry(LoadScene::RETRY_VIEWAD);
    PrefsDataManager::Save();
    retry().Dispose();  // the process ends

    // Making the instance reads the stored counts at once, before any frame is stepped.
    RetryService::Instance();  // the next login
    EXPECT_EQ(counts(), Counts(0, 0, 1));
    engine::Time::setTimeScale(0);  // a video plays
    runtime.StepFrames(30, 1.0f);
    runtime.StepFrames(10);
    EXPECT_EQ(server.RequestCount(), 0) << "no check while the game clock stands still";
    engine::Time::setTimeScale(1);
    PlayPastACheck();
    ASSERT_TRUE(Answered(1));
    EXPECT_EQ(last().at("type"), "2");
    EXPECT_EQ(counts(), Counts(0, 0, 0));
}

TEST_F(RetryServiceTest, NothingIsCountedWithoutAnAccountRecord) {
    LoadScene::gameUpdateAccountData.reset();
    retry().AddRetry(LoadScene::RETRY_VIEWAD);
    EXPECT_EQ(counts(), Counts(0, 0, 0));
    EXPECT_EQ(Stored(PrefsDefine::AppRetryData), "") << "nothing written";
    // The second half covers counts already in the store: without an account record they must not
    // be sent either.
    PrefsDataManager::WriteData(PrefsDefine::AppRetryData,
                                R"({"retryBanNum":0,"retry20001Num":0,"retryViewAdNum":3})");
    retry().Init();
    PlayPastACheck();
    runtime.StepFrames(20);
    EXPECT_EQ(server.RequestCount(), 0) << "and nothing is sent";
}

TEST_F(RetryServiceTest, BeforeLoginTheAdManagersReportsAreNotCounted) {
    // From here on the test must not call retry(), which would make the instance whose absence is
    // checked at the end.
    retry().Dispose();  // login has not started the service
    AllowAds();
    answer = Answer{500, "down"};
    ASSERT_TRUE(ads().showRewarded());
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_REWARD);
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 1; }));
    runtime.StepFrames(20);
    EXPECT_FALSE(RetryService::HasInstance());
    EXPECT_EQ(Stored(PrefsDefine::AppRetryData), "");
}

TEST_F(RetryServiceTest, StoredCountsThatAreNoJsonStartFromZerosAndAreLogged) {
    // The first text does not parse; the other two are valid JSON but not objects. All are treated
    // alike.
    for (const char* stored : {"{not json", "[1,2]", "null"}) {
        SCOPED_TRACE(stored);
        PrefsDataManager::WriteData(PrefsDefine::AppRetryData, stored);
        // Cleared in each pass, so that a line logged for the text before cannot satisfy the
        // check.
        log.clear();
        retry().Init();
        EXPECT_EQ(counts(), Counts(0, 0, 0));
        EXPECT_TRUE(log.contains("RetryService: the stored retry counts are unreadable"));
        EXPECT_EQ(Stored(PrefsDefine::AppRetryData), stored) << "left as it was until a count";
    }
    PrefsDataManager::WriteData(PrefsDefine::AppRetryData, R"({"retryBanNum":true})");
    retry().Init();
    EXPECT_EQ(counts(), Counts(0, 0, 0)) << "a value of the wrong kind reads as none";
    PrefsDataManager::WriteData(PrefsDefine::AppRetryData, R"({"retryBanNum":"2"})");
    retry().Init();
    EXPECT_EQ(counts(), Counts(2, 0, 0)) << "a number written as text is that number";
}

}  // namespace
