// The back key (Escape) on the real screens and their popups, pressed
// through the EventSystem's input: a popup takes it as its close or continue
// button, and only with no popup open does it walk the scene stack.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "core/ConfigTable.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/GameScene.h"
#include "screens/LevelItem.h"
#include "screens/StartGame.h"
#include "shell/BackHandler.h"
#include "shell/SoundMgr.h"
#include "shell/UIButton.h"
#include "tests/screens/PopupTestSupport.h"

namespace {

// Clears the saved progress on both sides of each test: the constructor runs before SetUp and the
// destructor after the test body, so no test starts from the levels another one left.
class BackKeyOnScreensTest : public popup_test::PopupTest {
protected:
    BackKeyOnScreensTest() { removeFile(ConfigTable::instance().jsonPath); }
    ~BackKeyOnScreensTest() override { removeFile(ConfigTable::instance().jsonPath); }

    static void removeFile(const std::string& path) {
        // The overload with an error code does not throw on a failure, which matters because the
        // destructor calls this.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }

    void back() { driver.Key(engine::KeyCode::Escape); }
    bool present(const std::string& path) { return engine::HeadlessDriver::Find(path) != nullptr; }
    bool quit() { return runtime.engine().hasQuit(); }
    // The stack belongs to a static object and outlives the scenes, so it also carries over from
    // one board to the next.
    static std::size_t stacked() { return BackHandler::_instance.sceneOrder.size(); }

    // The level list with its grid built, as the start screen leaves it.
    void openList() {
        ASSERT_TRUE(runtime.LoadScene("SelectLevel"));
        // Init comes once the scene is there; the frames after it give the grid time to be built
        // before a caller clicks an item.
        GameMgr::instance().Init();
        runtime.StepFrames(4);
    }
    // Level 1 chosen on the level list: the list pushes its name and the
    // board opens.
    void enterBoard() {
        openList();
        ASSERT_TRUE(driver.Click("ViewLevel/Viewport/Content/levelItem_1"));
        runtime.StepFrames(12);
        ASSERT_EQ(activeScene(), "GameScene");
        ASSERT_TRUE(GameScene::Instance);
    }
    // Valid only after enterBoard, which has checked the instance.
    GameScene& board() { return *GameScene::Instance; }
    // Three wrong digits, each into the next empty cell, through the pad.
    void loseEveryHeart() {
        const auto at = [](int i) { return static_cast<std::size_t>(i); };
        for (int heart = 0; heart < 3; ++heart) {
            bool entered = false;
            // Screen row 8 is the top one and holds row 0 of the answers, hence the 8 - y below.
            // The wrong digit stays in its cell, so the next round's search moves on to another
            // one.
            for (int y = 8; y >= 0 && !entered; --y) {
                for (int x = 0; x < 9 && !entered; ++x) {
                    UIButton& cell = *board()._allGrid[at(y)][at(x)];
                    if (!cell.gameObject()
                             .GetComponentInChildren<engine::Text>(true)
                             ->text()
                             .empty())
                        continue;
                    ASSERT_TRUE(driver.Click(cell.gameObject()));
                    const int answer = (*GameData::instance().ansSudoku)[at(8 - y)][at(x)];
                    for (int d = 1; d <= 9 && !entered; ++d) {
                        UIButton& pad = *board()._btnShuzi[at(d - 1)];
                        // Takes the lowest digit that is wrong and still offered: with 1 as the
                        // answer and 2 switched off, it clicks 3. A successful click sets
                        // `entered`, which ends the three loops.
                        if (d != answer && pad.interactable())
                            entered = static_cast<bool>(driver.Click(pad.gameObject()));
                    }
                }
            }
            ASSERT_TRUE(entered);
        }
    }
};

TEST_F(BackKeyOnScreensTest, WithNothingOpenTheBoardGoesBackToTheLevelList) {
    enterBoard();
    // Choosing the level pushed the list's name; the first press pops it, and the second finds
    // nothing to pop.
    ASSERT_EQ(stacked(), 1u);
    back();
    EXPECT_EQ(activeScene(), "SelectLevel");
    EXPECT_EQ(stacked(), 0u) << "popped";
    EXPECT_FALSE(quit());
    back();
    EXPECT_TRUE(quit()) << "the level list with an empty stack quits";
}

// Each popup the board opens: one press does what the popup's close or
// continue button does, and neither leaves the board nor pops the stack.
TEST_F(BackKeyOnScreensTest, OnTheBoardEachPopupTakesTheKeyAsItsButton) {
    // `open` brings the popup up; `expect` looks at the board after the press and runs only if the
    // board is still the active scene.
    struct Case {
        const char* what;
        const char* popup;
        std::function<void()> open;
        std::function<void()> expect;
        const char* sceneAfter;
    };
    const Case cases[] = {
        {"pause: continue, the clock runs again", "**/GamePause",
         [&] { ASSERT_TRUE(driver.Click("timebg/btn_pause")); },
         [&] {
             // Read after the popup has closed. 1.05 s is just over one tick, so a running clock
             // adds exactly one.
             const int before = board().nowTime;
             runtime.RunFor(1.05f);
             EXPECT_EQ(board().nowTime, before + 1);
         },
         "GameScene"},
        {"hint offer: close, no video", "**/TipsBg", [&] { ASSERT_TRUE(driver.Click("btn_Tips")); },
         [&] {
             EXPECT_FALSE(board()._bTryLookAD);
             EXPECT_FALSE(board()._specialObj);
         },
         "GameScene"},
        {"settings: close", "**/GameSetting", [&] { ASSERT_TRUE(driver.Click("btn_setting")); },
         [&] { EXPECT_FALSE(board()._addObj); }, "GameScene"},
        // Declining the revive, as its close button does, shows the loss popup.
        {"revive offer: close, the loss popup follows", "**/LookAD",
         [&] {
             loseEveryHeart();
             // The offer opens one second after the last heart is lost.
             runtime.RunFor(1.05f);
         },
         [&] {
             EXPECT_TRUE(present("**/losePre"));
             // Compares addresses: the board's pointer must lead to the very popup that was found.
             EXPECT_EQ(board()._chickBgObj.get(), &object("**/losePre"));
         },
         "GameScene"},
        {"win popup: back to the list", "**/endPre", [&] { board().onShowNextLevel(); }, [] {},
         "SelectLevel"},
        {"loss popup: back to the list", "**/losePre", [&] { board().onShowResetLevel(); }, [] {},
         "SelectLevel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case leaves one name on the stack. Without this the second case would start with
        // it, reach two and fail the count of 1.
        BackHandler::_instance.sceneOrder = {};
        enterBoard();
        c.open();
        runtime.Step();
        ASSERT_TRUE(present(c.popup));

        back();
        EXPECT_EQ(activeScene(), c.sceneAfter);
        // `expect` reads the board, which the win and loss cases have left for the list.
        if (activeScene() == "GameScene") {
            EXPECT_FALSE(present(c.popup));
            c.expect();
        }
        // Holds for the win and loss popups too: the key brings up the list there without popping
        // the name, unlike a press with no popup open.
        EXPECT_EQ(stacked(), 1u) << "the scene stack is not walked";
        EXPECT_FALSE(quit());
    }
}

TEST_F(BackKeyOnScreensTest, OnePressClosesThePopupOnlyTheNextLeavesTheBoard) {
    enterBoard();
    ASSERT_TRUE(driver.Click("timebg/btn_pause"));
    // The stack count tells the two presses apart: it is 1 after the popup's and 0 after the
    // board's.
    back();
    EXPECT_FALSE(present("**/GamePause"));
    EXPECT_EQ(activeScene(), "GameScene");
    EXPECT_EQ(stacked(), 1u);
    back();
    EXPECT_EQ(activeScene(), "SelectLevel");
    EXPECT_EQ(stacked(), 0u);
}

TEST_F(BackKeyOnScreensTest, OnTheLevelListTheTipAndSettingsCloseFirst) {
    openList();
    ASSERT_TRUE(driver.Click("ViewLevel/Viewport/Content/levelItem_2"));  // behind a video
    ASSERT_TRUE(present("TipsBg"));
    auto& item = component<LevelItem>("ViewLevel/Viewport/Content/levelItem_2");
    ASSERT_TRUE(item._bTryLookAD);
    back();
    EXPECT_FALSE(present("TipsBg"));
    EXPECT_FALSE(item._bTryLookAD) << "cancelled, as its close button does";

    // The privacy policy opened from the settings lies on top: it goes first.
    ASSERT_TRUE(driver.Click("btnSetting"));
    // Opened from inside the settings, so two popups are open and it takes three presses to quit:
    // policy, settings, list.
    ASSERT_TRUE(driver.Click("**/GameSetting/btn_ysbh"));
    ASSERT_TRUE(present("**/PrivacyPolicy"));
    back();
    EXPECT_FALSE(present("**/PrivacyPolicy"));
    EXPECT_TRUE(present("**/GameSetting"));
    back();
    EXPECT_FALSE(present("**/GameSetting"));
    EXPECT_EQ(activeScene(), "SelectLevel");
    EXPECT_FALSE(quit()) << "every press so far went to a popup";
    back();
    EXPECT_TRUE(quit());
}

// The start screen on a first start: the consent popup is open.
class BackKeyOnStartTest : public BackKeyOnScreensTest {
protected:
    static constexpr const char* kConsent = "**/FirstAgreement";

    // The volume file holds the first-start flag, so it is removed before the start screen loads
    // and asks for consent. The audio settings must be in place before SetUp starts the sound
    // manager; the constructor runs ahead of both.
    BackKeyOnStartTest() {
        engine::AudioSettings audio;
        audio.headless = true;
        engine::Platform::SetAudioSettings(audio);
        removeFile(ConfigTable::instance().volumePath);
    }
    ~BackKeyOnStartTest() override { removeFile(ConfigTable::instance().volumePath); }

    void SetUp() override {
        SoundMgr::instance().init();
        ASSERT_TRUE(runtime.LoadScene("StartGame"));
        runtime.StepFrames(3);
        ASSERT_TRUE(present(kConsent));
    }

    // The consent popup's close: refused, and the start screen stays.
    void expectRefused() {
        EXPECT_FALSE(present(kConsent));
        EXPECT_FALSE(component<engine::Toggle>("StartGame/controls/Toggle").isOn());
        EXPECT_FALSE(StartGame::Instance->bAgree);
        // Loaded anew: a refusal must not be recorded as a first start already done.
        EXPECT_FALSE(ConfigTable::instance().LoadVolume().bNoFirst);
        EXPECT_EQ(activeScene(), "StartGame");
        EXPECT_FALSE(quit());
    }
};

TEST_F(BackKeyOnStartTest, TheConsentPopupTakesTheKeyAsItsCloseWhichRefuses) {
    back();
    expectRefused();
    back();
    EXPECT_TRUE(quit()) << "with the popup gone the empty stack quits";
}

TEST_F(BackKeyOnStartTest, ADocumentOverTheConsentPopupClosesAloneFirst) {
    struct Case {
        const char* link;
        const char* document;
    };
    // Both documents are opened from the same consent popup, which has to survive the first round
    // for the second click to find its link.
    for (const Case& c :
         {Case{"btn_Agreement", "**/userAgreement"}, Case{"btn_Privacy", "**/PrivacyPolicy"}}) {
        SCOPED_TRACE(c.link);
        ASSERT_TRUE(driver.Click(std::string(kConsent) + "/content/" + c.link));
        ASSERT_TRUE(present(c.document));

        back();
        EXPECT_FALSE(present(c.document));
        EXPECT_TRUE(present(kConsent)) << "reading a document decides nothing";
        EXPECT_FALSE(quit());
    }
    // Only now is the consent popup the top one, so this press is the one that refuses.
    back();
    expectRefused();
}

}  // namespace
