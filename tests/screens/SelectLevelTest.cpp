// The level select screen with its level buttons, driven through the
// EventSystem over level tables of a chosen size and a save made per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/BaseLevelData.h"
#include "core/BasePlayerData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Toggle.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventManager.h"
#include "screens/LevelItem.h"
#include "tests/screens/PopupTestSupport.h"

namespace {

using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Event::UIEventDefine;
using Velkor::Framework::Event::UIEventManager;

// Path of the grid's content object; itemPath() and items() both build on it, so a change in the
// scene's hierarchy is followed here alone.
constexpr const char* kContent = "ViewLevel/Viewport/Content";
// One table per mode. levels() replaces all three, so a test may switch modes and still find the
// same number of levels.
constexpr const char* kTables[] = {"Config/speLevelData", "Config/norLevelData",
                                   "Config/hardLevelData"};

// What a level button shows.
struct Face {
    std::string level;
    // Holds the best time on a passed level and the unlock text on the level offered for a video;
    // empty otherwise.
    std::string time;
    bool lock = false;
    bool ad = false;
    // Compares all four members, so a single EXPECT_EQ checks a whole button, including what it
    // must not show.
    bool operator==(const Face&) const = default;
};

// googletest finds this by argument-dependent lookup and prints a readable button on a mismatch,
// so it has to stay in the namespace of Face.
std::ostream& operator<<(std::ostream& out, const Face& f) {
    return out << "{" << f.level << ", \"" << f.time << "\", lock " << f.lock << ", ad " << f.ad
               << "}";
}

// A test first arranges tables, save and ads, and only then calls open(), because the screen
// builds its buttons from what it finds when the scene loads.
class SelectLevelTest : public popup_test::PopupTest {
protected:
    // Replaces the base SetUp, which would load the scene at once, before a test could choose its
    // tables or save.
    void SetUp() override { freshSave(); }
    // Overrides, screen size and game data are process-wide and outlive the fixture. The overrides
    // go first, since GetGameData() would otherwise load the shortened tables again.
    ~SelectLevelTest() override {
        testing_support::ResourceOverrides().clear();
        engine::Screen::Reset();
        GameData::instance().GetGameData();  // the packaged tables again
    }

    // Every mode gets the first `count` levels of the packaged tables;
    // `damaged` (1-based, 0 for none) loses its board.
    static void levels(int count, int damaged = 0) {
        for (const char* name : kTables) {
            // A missing resource becomes empty text here and is caught by the assertion below
            // instead of by an access to an empty optional.
            std::optional<BaseLevelData> table =
                BaseLevelData::Parse(engine::Resources::LoadText(name).value_or(""));
            // Guards both the dereference and the resize: asking for more levels than are packaged
            // must fail, not pad the table with blank ones. A failure leaves only levels(); the
            // calling test runs on.
            ASSERT_TRUE(table && static_cast<int>(table->initLevelData.size()) >= count);
            table->initLevelData.resize(static_cast<std::size_t>(count));
            // The number counts from 1, so damaged = 1 clears index 0. It must not exceed count,
            // as the table has already been cut to that length.
            if (damaged > 0)
                table->initLevelData[static_cast<std::size_t>(damaged - 1)].levelData.clear();
            // Stored under the resource's own name, and kept until the destructor clears the
            // overrides.
            testing_support::ResourceOverrides()[name] = table->ToJsonText();
        }
    }
    // With the error_code overload a removal that fails does not throw out of SetUp.
    static void freshSave() {
        std::error_code ignored;
        std::filesystem::remove(ConfigTable::instance().jsonPath, ignored);
    }
    // Writes the file directly, past GameData, so it belongs before open().
    static void putSave(const BasePlayerData& save) {
        ASSERT_TRUE(
            ConfigTable::instance().WriteFile(save.ToJsonText(), ConfigTable::instance().jsonPath));
    }
    // Goes through ConfigTable rather than GameData's state in memory, so a test can check what
    // was recorded and not just what the running game holds.
    static BasePlayerData saved() { return ConfigTable::instance().LoadPlayerData(); }
    // Every other member keeps its default. With nowLevel 5, levels 1 to 4 count as passed, 5 is
    // playable, 6 is offered for a video and the rest are locked.
    static BasePlayerData classicAt(int nowLevel) {
        BasePlayerData save;
        save.nowLevel = nowLevel;
        return save;
    }

    // The screen opened, with its grid built.
    void open() {
        ASSERT_TRUE(runtime.LoadScene("SelectLevel"));
        // The load leaves 15 buttons and each step adds up to 15 more, so four steps are enough
        // for 75 levels. Larger tables need more frames.
        runtime.StepFrames(4);
        ASSERT_TRUE(SelectLevel::Instance);
    }
    // Valid only while the level list is the loaded scene; open() asserts that the instance
    // exists.
    SelectLevel& screen() { return *SelectLevel::Instance; }

    // Button names count from 1, like the levels: itemPath(1) ends in levelItem_1.
    static std::string itemPath(int n) {
        return std::string(kContent) + "/levelItem_" + std::to_string(n);
    }
    std::vector<engine::GameObject*> items() {
        std::vector<engine::GameObject*> live;
        engine::GameObject& content = object(kContent);
        for (int i = 0; i < content.childCount(); ++i) {
            // A destroyed button can still be listed under its parent for a while, so childCount()
            // alone could count leftovers of a mode just switched away from.
            if (!content.GetChild(i)->destroyed())
                live.push_back(content.GetChild(i));
        }
        return live;
    }
    Face face(int n) {
        const std::string item = itemPath(n);
        // activeSelf() reads the icon's own flag, so the result does not depend on whether a
        // parent is hidden.
        return {textAt(item + "/labLevel"), textAt(item + "/labTime"),
                object(item + "/lock").activeSelf(), object(item + "/ad").activeSelf()};
    }
    std::string background(engine::GameObject& item) {
        return item.GetComponent<engine::Image>()->sprite();
    }
    // A failed click ends only this helper; the test goes on and its next expectations fail as
    // well.
    void click(int n) { ASSERT_TRUE(driver.Click(itemPath(n))); }
    bool isOn(const char* toggle) {
        return component<engine::Toggle>(std::string("buttombg/") + toggle).isOn();
    }
    bool tipShown() { return engine::HeadlessDriver::Find("TipsBg") != nullptr; }

    // Rewarded videos may be requested; the plug-in plays them until the
    // test lets them end.
    testing_support::ScriptedAds& videosAvailable() {
        // The manager comes first, as in a boot, and gets a frame to start before the strategy and
        // the scripted plug-in are put in place.
        adManager();
        return popup_test::AllowVideos();
    }
    // Compared with the complete request list, so a second request fails a test just as a missing
    // one does.
    static std::vector<testing_support::ScriptedAds::SdkType> oneVideo() {
        return {testing_support::ScriptedAds::SdkType::RewardVideo};
    }
};

TEST_F(SelectLevelTest, NewSaveOpensLevelOneOffersLevelTwoBehindAVideoAndLocksTheRest) {
    levels(30);
    open();
    ASSERT_EQ(items().size(), 30u);
    EXPECT_EQ(face(1), (Face{"1", "", false, false}));
    EXPECT_EQ(face(2), (Face{"2", "解锁", false, true}));
    for (int n = 3; n <= 30; ++n)
        EXPECT_EQ(face(n), (Face{std::to_string(n), "", true, false})) << "level " << n;
    // A save that does not exist yet starts with 100 points; the score tests below count from this
    // number.
    EXPECT_EQ(textAt("scoredi/labScore"), "100");
}

TEST_F(SelectLevelTest, ClassicLevelFiveShowsBestTimesUnlockOfferAndLocks) {
    levels(30);
    BasePlayerData save = classicAt(5);
    // 75 s is 1:15, and 3725 s is 62 * 60 + 5, shown as 62:05 because minutes do not roll over
    // into hours. Level 1 has two records, to show that the later 30 s does not replace the first.
    // Level 3 has none.
    save.levelData = BasePlayerData::LevelList{{1, 75}, {2, 3725}, {4, 600}, {1, 30}};
    save.score = 240;
    putSave(save);
    open();

    EXPECT_EQ(face(1), (Face{"1", "01:15", false, false})) << "the first record counts";
    EXPECT_EQ(face(2), (Face{"2", "62:05", false, false}));
    EXPECT_EQ(face(3), (Face{"3", "", false, false})) << "no record: no time";
    EXPECT_EQ(face(4), (Face{"4", "10:00", false, false}));
    EXPECT_EQ(face(5), (Face{"5", "", false, false}));
    EXPECT_EQ(face(6), (Face{"6", "解锁", false, true}));
    for (int n = 7; n <= 30; ++n)
        EXPECT_EQ(face(n), (Face{std::to_string(n), "", true, false})) << "level " << n;
    EXPECT_EQ(textAt("scoredi/labScore"), "240");
}

TEST_F(SelectLevelTest, OpensOnTheModeLastPlayedWithItsToggleAndBackground) {
    struct Case {
        int mode;
        const char* toggle;
        const char* background;
    };
    levels(20);
    for (const Case c : {Case{0, "toggle_4x4", "UI/button01"}, Case{1, "toggle_jd", "UI/button02"},
                         Case{2, "toggle_sx", "UI/button03"}}) {
        SCOPED_TRACE(c.toggle);
        // Set before the scene loads, since the screen takes its opening mode from here.
        GameData::instance().gameMoude = c.mode;
        open();
        // Checks all three toggles, so a second one left on would fail too.
        for (const char* t : {"toggle_4x4", "toggle_jd", "toggle_sx"})
            EXPECT_EQ(isOn(t), std::string(t) == c.toggle) << t;
        EXPECT_EQ(GameData::instance().gameMoude, c.mode);
        EXPECT_EQ(screen()._nowLevelType, c.mode);
        ASSERT_EQ(items().size(), 20u);
        for (engine::GameObject* item : items())
            EXPECT_EQ(background(*item), c.background) << item->name();
    }
}

TEST_F(SelectLevelTest, FortyLevelsAppearFifteenPerFrame) {
    levels(40);
    ASSERT_TRUE(runtime.LoadScene("SelectLevel"));
    // Loading already runs one end of frame, so the first batch is there without a step.
    EXPECT_EQ(items().size(), 15u) << "the first batch after one end-of-frame wait";
    // 15 + 15 is 30, the last 10 make 40, and the repeated 40 shows that building stops when the
    // table is used up.
    for (const std::size_t expected : {30u, 40u, 40u}) {
        runtime.Step();
        EXPECT_EQ(items().size(), expected);
    }
    EXPECT_EQ(items().back()->name(), "levelItem_40");
}

TEST_F(SelectLevelTest, TheGridGrowsWithItsButtonsAndScrollsByWheelAndDrag) {
    levels(40);
    open();
    // References to the live transform: each WorldRect() below is computed anew after the scroll,
    // while top keeps the starting value.
    auto& content = component<engine::RectTransform>(kContent);
    const engine::Rect view = component<engine::RectTransform>("ViewLevel/Viewport").WorldRect();
    ASSERT_GT(content.WorldRect().height, view.height) << "8 rows do not fit the view";
    const float top = content.WorldRect().yMax();

    driver.Scroll(driver.ScreenCentre(object("ViewLevel")), {0, -3});
    EXPECT_GT(content.WorldRect().yMax(), top) << "the wheel moves the list up";

    // Far more than the list can move, so this also checks that scrolling stops at the top edge
    // instead of running past it.
    driver.Scroll(driver.ScreenCentre(object("ViewLevel")), {0, 100});
    EXPECT_FLOAT_EQ(content.WorldRect().yMax(), top) << "back at the top";
    // The drag starts on a level button on purpose: letting go must not count as a click on it.
    const engine::Vector2 from = driver.ScreenCentre(object(itemPath(12)));
    driver.Drag(from, {from.x, from.y - 150}, 6);
    EXPECT_GT(content.WorldRect().yMax(), top) << "dragging moves it too";
    EXPECT_EQ(activeScene(), "SelectLevel") << "a drag is no click";
}

TEST_F(SelectLevelTest, SwitchingModeWhileTheGridIsBuiltLeavesOnlyTheNewMode) {
    // 90 levels take six batches of 15, so the click below lands while the first mode is still
    // being built.
    levels(90);
    ASSERT_TRUE(runtime.LoadScene("SelectLevel"));
    ASSERT_LT(items().size(), 90u) << "the classic grid is still being built";
    ASSERT_TRUE(driver.Click("buttombg/toggle_sx"));
    // Six batches are needed for the new mode; eight frames leave some to spare, in which a build
    // that was not stopped would show up as extra buttons.
    runtime.StepFrames(8);

    EXPECT_EQ(GameData::instance().gameMoude, 2);
    EXPECT_EQ(screen()._nowLevelType, 2);
    EXPECT_FALSE(isOn("toggle_jd"));
    const std::vector<engine::GameObject*> shown = items();
    ASSERT_EQ(shown.size(), 90u) << "one hard button per level, no classic ones left over";
    // The count alone could hide a duplicate beside a gap; 90 different names rule that out.
    std::set<std::string> names;
    for (engine::GameObject* item : shown) {
        EXPECT_EQ(background(*item), "UI/button03") << item->name();
        names.insert(item->name());
    }
    EXPECT_EQ(names.size(), 90u);
}

TEST_F(SelectLevelTest, ALockedButtonDoesNothing) {
    levels(30);
    open();
    click(7);
    EXPECT_FALSE(tipShown());
    EXPECT_EQ(activeScene(), "SelectLevel");
    // Still the value the fixture's constructor set, so the click did not choose a level.
    EXPECT_EQ(GameData::instance()._level, 1);
    EXPECT_EQ(sounds.size(), 1u) << "only the click sound";
}

TEST_F(SelectLevelTest, TheOfferedButtonAsksToWatchAnAdAndCancelClosesIt) {
    levels(30);
    open();
    click(2);
    ASSERT_TRUE(tipShown());
    EXPECT_EQ(textAt("TipsBg/content/lab"), "看广告可以获得提示!");
    EXPECT_EQ(textAt("TipsBg/content/tittle"), "提示");
    EXPECT_TRUE(shown("TipsBg/content/ad/btn_ok"));
    // The button remembers that its own tip is open. Closing the tip has to clear this, or a later
    // reward could be taken for this button's unlock.
    auto& item = component<LevelItem>(itemPath(2));
    EXPECT_TRUE(item._bTryLookAD);

    ASSERT_TRUE(driver.Click("TipsBg/content/btn_close"));
    EXPECT_FALSE(tipShown());
    EXPECT_FALSE(item._bTryLookAD);
    EXPECT_FALSE(GameData::instance()._LookAdJoin);
    EXPECT_EQ(activeScene(), "SelectLevel");
}

TEST_F(SelectLevelTest, AWatchedUnlockVideoPassesTheCurrentLevelAndEntersTheNext) {
    levels(30);
    // The current level is 5, so button 6 is the one offered.
    putSave(classicAt(5));
    testing_support::ScriptedAds& ads = videosAvailable();
    open();
    click(6);
    ASSERT_TRUE(driver.Click("TipsBg/content/ad/btn_ok"));
    EXPECT_FALSE(tipShown());
    EXPECT_EQ(ads.Requests(), oneVideo());
    // Set when the tip's OK asks for the video and cleared once the reward is used; it tells the
    // reward handler to pass the level.
    EXPECT_TRUE(GameData::instance()._LookAdJoin);
    EXPECT_EQ(activeScene(), "SelectLevel") << "nothing before the reward";

    // The reward records level 5 with time 0, moves nowLevel to 6 and opens the board, in that one
    // call.
    popup_test::WatchVideoToTheEnd(ads, runtime);
    EXPECT_EQ(activeScene(), "GameScene");
    EXPECT_EQ(GameData::instance()._level, 6);
    EXPECT_FALSE(GameData::instance()._LookAdJoin);
    const BasePlayerData file = saved();
    EXPECT_EQ(file.nowLevel, 6);
    ASSERT_TRUE(file.levelData);
    EXPECT_EQ(file.levelData->back(), (LevelData{5, 0})) << "passed without a time";
}

TEST_F(SelectLevelTest, AnUnlockVideoThatCannotBeShownLeavesNothingPending) {
    levels(30);
    adManager();  // a build without an ad SDK
    open();
    click(2);
    // The tip is already open here, so it needs the following frame to notice the new allowance
    // and make its OK clickable.
    StrategyManager::Instance().m_nLeftRVTimes = 3;  // the tip's OK usable
    runtime.Step();
    ASSERT_TRUE(driver.Click("TipsBg/content/ad/btn_ok"));
    EXPECT_FALSE(GameData::instance()._LookAdJoin);
    EXPECT_EQ(activeScene(), "SelectLevel");
}

TEST_F(SelectLevelTest, ALevelWithoutABoardExplainsAndBothButtonsClose) {
    levels(30, 1);
    open();
    // The second round also shows that the tip can be opened again after its first closing.
    for (const char* button : {"TipsBg/content/normal/btn_ok", "TipsBg/content/btn_close"}) {
        SCOPED_TRACE(button);
        click(1);
        ASSERT_EQ(engine::HeadlessDriver::Find("TipsBg")->parent(), &screen().gameObject());
        int tips = 0;
        for (int i = 0; i < screen().gameObject().childCount(); ++i) {
            engine::GameObject* child = screen().gameObject().GetChild(i);
            // The tip closed in the previous round may still be listed as a destroyed child, so
            // only live ones count.
            tips += child->name() == "TipsBg" && !child->destroyed() ? 1 : 0;
        }
        EXPECT_EQ(tips, 1);
        EXPECT_EQ(textAt("TipsBg/content/lab"), "当前暂未开放，请选择其他关卡。");
        EXPECT_EQ(textAt("TipsBg/content/tittle"), "提示");
        EXPECT_TRUE(shown("TipsBg/content/normal/btn_ok"));
        ASSERT_TRUE(driver.Click(button));
        EXPECT_FALSE(tipShown());
        EXPECT_EQ(activeScene(), "SelectLevel");
    }
}

TEST_F(SelectLevelTest, APassedThirdLevelOpensAtOnce) {
    levels(30);
    putSave(classicAt(6));
    // Videos are available, so the empty request list below means that none was wanted, not that
    // none was possible.
    testing_support::ScriptedAds& ads = videosAvailable();
    open();
    click(3);
    EXPECT_EQ(activeScene(), "GameScene");
    EXPECT_EQ(GameData::instance()._level, 3);
    EXPECT_TRUE(ads.Requests().empty());
    // The level list is pushed on the stack when the board opens, which is what lets back return
    // to it.
    ASSERT_FALSE(BackHandler::_instance.sceneOrder.empty());
    EXPECT_EQ(BackHandler::_instance.sceneOrder.top(), "SelectLevel");
}

TEST_F(SelectLevelTest, TheCurrentThirdLevelIsEnteredBehindAVideoOnce) {
    struct Case {
        const char* what;
        int first;  // stored "first1", 0 for absent
        bool video;
    };
    // Level 6 is both current and a third level. A stored 6 still asks, a stored 9 does not: the
    // video is skipped only when one was already asked for at a later level.
    const Case cases[] = {
        {"preference absent", 0, true},
        {"preference at 6 asks again", 6, true},
        {"preference at 9: a video was asked for a later level", 9, false},
    };
    levels(30);
    putSave(classicAt(6));
    testing_support::ScriptedAds& ads = videosAvailable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefsDataManager::DeleteData("first1");
        if (c.first != 0)
            PrefsDataManager::WriteData("first1", c.first);
        // The same plug-in serves all cases, so its earlier requests must go before oneVideo() is
        // compared.
        ads.calls.clear();
        open();
        click(6);
        if (!c.video) {
            EXPECT_EQ(activeScene(), "GameScene");
            EXPECT_EQ(GameData::instance()._level, 6);
            EXPECT_TRUE(ads.Requests().empty());
            EXPECT_EQ(PrefsDataManager::ReadInt("first1", 0), c.first) << "left as it was";
            continue;
        }
        EXPECT_EQ(activeScene(), "SelectLevel") << "the level waits for the video";
        EXPECT_EQ(ads.Requests(), oneVideo());
        EXPECT_EQ(PrefsDataManager::ReadInt("first1", 0), 6);
        // Pending from the click until the reward; unlike an unlock, this purpose only opens the
        // level and passes nothing.
        EXPECT_TRUE(GameData::instance()._bADLevel);

        popup_test::WatchVideoToTheEnd(ads, runtime);
        EXPECT_EQ(activeScene(), "GameScene");
        EXPECT_FALSE(GameData::instance()._bADLevel);
        EXPECT_EQ(GameData::instance()._level, 6);
        EXPECT_EQ(saved().nowLevel, 6) << "entering records nothing";
    }
}

TEST_F(SelectLevelTest, TheBannerLiftsTheBottomPanelByAQuarterOfTheScreenWidth) {
    // Comes before the load so that the screen is laid out at this size. A quarter of 1080 is the
    // 270 expected below.
    engine::Screen::SetOutputSize(1080, 2460);
    levels(30);
    open();
    auto& panel = component<engine::RectTransform>("buttombg");
    ASSERT_EQ(screen().bottomPanel.get(), &panel);
    // A copy, not a reference, because the panel moves while the original position is still
    // needed.
    const engine::Vector2 laidOut = panel.anchoredPosition;
    UIEventManager& bus = UIEventManager::Instance();

    bus.RaiseUIEvent(UIEventDefine::AdEvent::AD_Banner_Show);
    EXPECT_FLOAT_EQ(panel.anchoredPosition.y, laidOut.y + 270);
    EXPECT_FLOAT_EQ(panel.anchoredPosition.x, laidOut.x);
    bus.RaiseUIEvent(UIEventDefine::AdEvent::AD_Banner_Hide);
    // Exact equality: hiding must restore the position, without a rounding remainder that could
    // add up over repeated banners.
    EXPECT_EQ(panel.anchoredPosition.y, laidOut.y) << "exactly back";

    // The old screen is gone after this load, so the event must not reach a handler that still
    // points at its panel.
    ASSERT_TRUE(runtime.LoadScene("GameScene"));
    bus.RaiseUIEvent(UIEventDefine::AdEvent::AD_Banner_Show);  // nobody listens any more
}

TEST_F(SelectLevelTest, AWatchedScoreVideoAddsItsPointsAndShowsThem) {
    levels(30);
    testing_support::ScriptedAds& ads = videosAvailable();
    open();
    auto& add = component<UIButton>("scoredi/btnAddScore");
    ASSERT_TRUE(driver.Click("scoredi/btnAddScore"));
    EXPECT_EQ(ads.Requests(), oneVideo());
    // Both flags are switched off together and have to come back together, or the button would
    // look or act half disabled.
    EXPECT_FALSE(add.interactable() || add.enabled()) << "off while the video plays";

    popup_test::WatchVideoToTheEnd(ads, runtime);
    EXPECT_EQ(activeScene(), "SelectLevel") << "no level is passed for it";
    EXPECT_EQ(saved().nowLevel, 1);
    // 100 from the new save plus 100 for the video; the label and the file must agree.
    EXPECT_EQ(textAt("scoredi/labScore"), "200");
    EXPECT_EQ(saved().score, 200);
    EXPECT_TRUE(add.interactable() && add.enabled());
}

TEST_F(SelectLevelTest, TheScoreButtonComesBackWhenNoVideoCanComeOrAnAdFails) {
    levels(30);
    AdManager& ads = adManager();  // a build without an ad SDK
    open();
    auto& add = component<UIButton>("scoredi/btnAddScore");
    ASSERT_TRUE(driver.Click("scoredi/btnAddScore"));
    EXPECT_TRUE(add.interactable() && add.enabled());

    // The click above left the button on, so the waiting state is made by hand before the error is
    // reported.
    add.setInteractable(false);
    add.setEnabled(false);
    ads.onShowTips("激励广告加载失败", 20001);
    EXPECT_EQ(textAt("TipsBg/content/lab"), "激励广告加载失败 错误码：20001");
    EXPECT_TRUE(add.interactable() && add.enabled());
}

// The mode tabs are stock toggles and the popup buttons stock buttons: they
// click as the game's own buttons do, one sound a press.
TEST_F(SelectLevelTest, ModeTabsAndPopupButtonsClickOnce) {
    levels(30);
    open();
    // The order matters: each popup must be open before a button in it can be pressed. toggle_jd
    // is already on, and toggle_sx comes twice, so pressing the selected tab has to sound too.
    const char* presses[] = {"buttombg/toggle_jd",      "buttombg/toggle_sx",
                             "buttombg/toggle_sx",      "btnSetting",
                             "**/GameSetting/btn_ysbh", "**/PrivacyPolicy/content/btn_close",
                             "**/GameSetting/btn_close"};
    for (const char* path : presses) {
        SCOPED_TRACE(path);
        // Cleared before each press, so that the comparison sees the sounds of that press alone.
        sounds.clear();
        ASSERT_TRUE(driver.Click(path));
        runtime.StepFrames(2);
        EXPECT_EQ(sounds, std::vector<std::string>{UIButton::kClickSound});
    }
}

TEST_F(SelectLevelTest, TheScoreButtonSaysSoOnceTheDaysVideosAreUsedUp) {
    levels(30);
    testing_support::ScriptedAds& ads = videosAvailable();
    // Has to follow videosAvailable(), which sets the allowance to 5.
    StrategyManager::Instance().m_nLeftRVTimes = 0;
    open();
    auto& add = component<UIButton>("scoredi/btnAddScore");
    ASSERT_TRUE(driver.Click("scoredi/btnAddScore"));
    EXPECT_TRUE(ads.Requests().empty());
    EXPECT_EQ(textAt("TipsBg/content/lab"), "今日次数已用完");
    EXPECT_TRUE(add.interactable() && add.enabled()) << "no video is coming to turn it back on";
    ASSERT_TRUE(driver.Click("TipsBg/content/btn_close"));
    runtime.StepFrames(2);
    EXPECT_EQ(engine::HeadlessDriver::Find("TipsBg"), nullptr);
}

// Only plug-in messages: the video fails to load, fails while showing, or is
// closed before its reward.
TEST_F(SelectLevelTest, TheScoreButtonComesBackAfterAFailedOrUnfinishedVideo) {
    using testing_support::ScriptedAds;
    using Define = ScriptedAds::Define;
    // The codes come in different forms, but the tip shows only the number: "99_20001" is reported
    // as 20001.
    const struct {
        const char* what;
        ScriptedAds::Script script;
        const char* tip;  // nullptr: none
    } cases[] = {
        {"load error", ScriptedAds::Error("99_20001"), "激励广告加载失败 错误码：20001"},
        {"error while showing",
         {{Define::SDK_AD_RESULT_LOAD},
          {Define::SDK_AD_RESULT_SHOW},
          {Define::SDK_AD_RESULT_ERROR, "40020", "show failed"}},
         "激励广告加载失败 错误码：40020"},
        {"closed before the reward", ScriptedAds::ClosedEarly(), nullptr},
    };
    levels(30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the reward cool-down, so that an earlier case cannot hold back the request of
        // this one.
        StrategyManager::Instance().SetCool(0, AdCoolType::None);
        ScriptedAds& ads = videosAvailable();
        ads.Answer(ScriptedAds::SdkType::RewardVideo, c.script);
        open();
        auto& add = component<UIButton>("scoredi/btnAddScore");
        ASSERT_TRUE(driver.Click("scoredi/btnAddScore"));
        ASSERT_EQ(ads.Requests(), oneVideo());
        // These scripts run to their end by themselves, so frames are enough and nothing has to be
        // continued.
        runtime.StepFrames(2);
        EXPECT_TRUE(add.interactable() && add.enabled());
        if (c.tip != nullptr) {
            EXPECT_EQ(textAt("TipsBg/content/lab"), c.tip);
        } else {
            EXPECT_FALSE(tipShown());
        }
        EXPECT_EQ(saved().score, 100) << "nothing granted";
    }
}

// A video that ended without serving its purpose leaves nothing behind: the
// next video, for score, grants its points and nothing else.
TEST_F(SelectLevelTest, APurposeNeverOutlivesItsVideo) {
    using testing_support::ScriptedAds;
    using Define = ScriptedAds::Define;
    const struct {
        const char* what;
        int nowLevel;
        int item;
        bool unlock;  // the item asks through its watch-ad tip
        ScriptedAds::Script script;
    } cases[] = {
        {"a third level's video fails to load", 6, 6, false, ScriptedAds::Error("40020")},
        {"a third level's video fails while showing",
         6,
         6,
         false,
         {{Define::SDK_AD_RESULT_LOAD},
          {Define::SDK_AD_RESULT_SHOW},
          {Define::SDK_AD_RESULT_ERROR, "40020"}}},
        {"an unlock video fails to load", 1, 2, true, ScriptedAds::Error("40020")},
        {"an unlock video is closed before its reward", 1, 2, true, ScriptedAds::ClosedEarly()},
    };
    levels(30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rewritten for each case, which also puts the score back to 100 after the points granted
        // in the previous round.
        putSave(classicAt(c.nowLevel));
        // With no stored level, button 6 is sure to ask for its video.
        PrefsDataManager::DeleteData("first1");
        ScriptedAds& ads = videosAvailable();
        ads.Answer(ScriptedAds::SdkType::RewardVideo, c.script);
        open();
        click(c.item);
        // An unlock goes through the watch-ad tip first; a third level requests its video on the
        // click itself.
        if (c.unlock) {
            ASSERT_TRUE(driver.Click("TipsBg/content/ad/btn_ok"));
        }
        ASSERT_EQ(ads.Requests(), oneVideo());
        runtime.StepFrames(2);
        const GameData& data = GameData::instance();
        // Checked before the next video starts, as a flag left set here would turn its score
        // reward into a level passed or entered.
        EXPECT_FALSE(data._bADLevel || data._LookAdJoin || data._bSuccessADLv);
        EXPECT_EQ(activeScene(), "SelectLevel");
        // A failed video leaves an error tip over the screen, an early close leaves none. An open
        // tip has to go before the score button can be clicked.
        if (tipShown()) {
            ASSERT_TRUE(driver.Click("TipsBg/content/normal/btn_ok"));
        }

        ads.Answer(ScriptedAds::SdkType::RewardVideo, ScriptedAds::Watched());
        ASSERT_TRUE(driver.Click("scoredi/btnAddScore"));
        runtime.StepFrames(2);
        EXPECT_EQ(activeScene(), "SelectLevel") << "no level entered";
        const BasePlayerData file = saved();
        EXPECT_EQ(file.score, 100 + SelectLevel::kScoreVideoReward);
        EXPECT_EQ(file.nowLevel, c.nowLevel) << "no level passed";
        // Passing a level would add a record, so the list has to be absent or empty.
        EXPECT_FALSE(file.levelData && !file.levelData->empty());
    }
}

TEST_F(SelectLevelTest, TheSettingsButtonOpensTheSettingsPopupOnTheScreen) {
    levels(30);
    open();
    ASSERT_TRUE(driver.Click("btnSetting"));
    ASSERT_TRUE(screen()._addObj);
    EXPECT_EQ(screen()._addObj->name(), "GameSetting");
    // As a child of the screen, the popup belongs to this scene and is drawn with it.
    EXPECT_EQ(screen()._addObj->parent(), &screen().gameObject());
}

}  // namespace
