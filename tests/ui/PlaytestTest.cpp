// Playtest scripts: parsing, object paths and the runner's verdicts.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/headless/ObjectPath.h"
#include "engine/headless/PlaytestRunner.h"
#include "engine/headless/PlaytestScript.h"
#include "engine/ui/Image.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using engine::GameObject;
using engine::PlaytestCommand;
using engine::PlaytestScript;

TEST(PlaytestScriptTest, ReadsEveryCommand) {
    const auto parsed = PlaytestScript::Parse(
        "# comment\n"
        "\n"
        "dt 0.05\n"
        "frames 3\n"
        "wait 0\n"
        "click **/btn_ok\n"
        "key escape\n"
        "type  邀请码 AB \n"
        "type \" two  spaces \"\n"
        "screenshot out/shot.png\n"
        "expect-text panel/lab 经典：第12关\n"
        "expect-text panel/lab \"line\\none \\\"q\\\"\"\n"
        "expect-text panel/lab \"\"\n"
        "expect-scene SelectLevel\r\n"
        "quit\n");
    ASSERT_TRUE(parsed.script) << (parsed.errors.empty() ? "" : parsed.errors.front());
    const auto& c = parsed.script->commands();
    ASSERT_EQ(c.size(), 13u);
    EXPECT_EQ(c[0].kind, PlaytestCommand::Kind::Dt);
    EXPECT_FLOAT_EQ(c[0].seconds, 0.05f);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].count, 3);
    EXPECT_EQ(c[3].path, "**/btn_ok");
    EXPECT_EQ(c[4].key, engine::KeyCode::Escape);
    // Unquoted text loses the spaces around it but keeps those inside. Quotes keep the outer ones
    // too, and are the way to write an empty text, a line break or a quote mark.
    EXPECT_EQ(c[5].text, "邀请码 AB");
    EXPECT_EQ(c[6].text, " two  spaces ");
    EXPECT_EQ(c[7].path, "out/shot.png");
    EXPECT_EQ(c[8].path, "panel/lab");
    EXPECT_EQ(c[8].text, "经典：第12关");
    EXPECT_EQ(c[9].text, "line\none \"q\"");
    EXPECT_EQ(c[10].text, "");
    // This line ends in \r\n, and the carriage return must not become part of the scene name.
    EXPECT_EQ(c[11].path, "SelectLevel");
    EXPECT_EQ(c[12].kind, PlaytestCommand::Kind::Quit);
}

// One bad line is enough to give no script, although the last line is valid. Parsing goes on after
// an error, so all 11 are reported in one pass.
TEST(PlaytestScriptTest, ReportsEveryBadLineWithItsNumber) {
    const auto parsed = PlaytestScript::Parse(
        "dt 0\n"
        "frames -1\n"
        "frames 2.5\n"
        "wait soon\n"
        "click\n"
        "click a b\n"
        "key F13\n"
        "jump 3\n"
        "expect-text\n"
        "expect-text a \"bad \\t\"\n"
        "quit now\n"
        "frames 1\n");
    EXPECT_FALSE(parsed.script);
    ASSERT_EQ(parsed.errors.size(), 11u);
    // The bad lines are the first 11, so error i belongs to line i + 1; rfind from position 0
    // tests for a prefix.
    for (std::size_t i = 0; i < parsed.errors.size(); ++i)
        EXPECT_EQ(parsed.errors[i].rfind("line " + std::to_string(i + 1) + ":", 0), 0u)
            << parsed.errors[i];
    EXPECT_NE(parsed.errors[6].find("F13"), std::string::npos);
    EXPECT_NE(parsed.errors[7].find("jump"), std::string::npos);
}

TEST(PlaytestScriptTest, AMissingFileIsAnError) {
    const auto parsed = PlaytestScript::Load("/nonexistent/none.script");
    EXPECT_FALSE(parsed.script);
    ASSERT_EQ(parsed.errors.size(), 1u);
}

class ObjectPathTest : public ui_test::DriverTest {
protected:
    // Two roots, each with a "panel/btn"; the first one's is inactive.
    void SetUp() override {
        // A is made before B, and the tests rely on this order: it decides which of two equal
        // paths wins.
        GameObject& a = GameObject::Create("A");
        GameObject& aPanel = a.AddChild("panel");
        aBtn = &aPanel.AddChild("btn");
        aBtn->SetActive(false);
        GameObject& b = GameObject::Create("B");
        bBtn = &b.AddChild("panel").AddChild("btn");
        GameObject& kept = GameObject::Create("Kept");
        keptLabel = &kept.AddChild("label");
        engine::Object::DontDestroyOnLoad(kept);
        bOnly = &b.AddChild("only");
    }
    GameObject* aBtn = nullptr;
    GameObject* bBtn = nullptr;
    GameObject* bOnly = nullptr;
    GameObject* keptLabel = nullptr;
};

TEST_F(ObjectPathTest, ResolvesByTheRules) {
    using engine::ObjectPath;
    // A plain path does not look at the active state: it returns A's button although that is
    // inactive.
    EXPECT_EQ(ObjectPath::Resolve("panel/btn"), aBtn) << "the first root it resolves under wins";
    EXPECT_EQ(ObjectPath::Resolve("only"), bOnly);
    EXPECT_EQ(ObjectPath::Resolve("label"), keptLabel) << "kept objects' roots count too";
    EXPECT_EQ(ObjectPath::Resolve("B/panel/btn"), bBtn) << "a root's own name may start it";
    EXPECT_EQ(ObjectPath::Resolve("**/btn"), bBtn) << "any depth: active matches first";
    EXPECT_EQ(ObjectPath::Resolve("**/panel/btn"), bBtn);
    // Now neither button is active, so the preference for active matches no longer decides and A's
    // comes first.
    bBtn->SetActive(false);
    EXPECT_EQ(ObjectPath::Resolve("**/btn"), aBtn) << "then the first in tree order";
    EXPECT_EQ(ObjectPath::Resolve("**/B"), bBtn->parent()->parent());
    EXPECT_EQ(ObjectPath::Resolve("panel/none"), nullptr);
    EXPECT_EQ(ObjectPath::Resolve("**/"), nullptr);
    EXPECT_EQ(ObjectPath::Resolve(""), nullptr);
    // Destroyed last, since aBtn must not be used from here on. The path then moves on to the next
    // root, even though B's button is inactive.
    engine::Object::Destroy(aBtn);
    EXPECT_EQ(ObjectPath::Resolve("panel/btn"), bBtn) << "destroyed objects are never found";
}

class PlaytestRunnerTest : public ui_test::GalleryTest {
protected:
    // Each call makes a new runner, but the report stream and the running gallery are shared, so a
    // second call adds to the same text and starts from the state the first one left.
    bool run(const std::string& source) {
        const auto parsed = PlaytestScript::Parse(source);
        EXPECT_TRUE(parsed.script);
        engine::PlaytestRunner runner(driver, out);
        return runner.Run(*parsed.script);
    }
    std::ostringstream out;
};

TEST_F(PlaytestRunnerTest, PassesWhenEveryExpectationHolds) {
    EXPECT_TRUE(
        run("click btn_ok\n"
            "expect-text counters/clicks 单击 1\n"
            "expect-text btn_ok 确定\n"
            "expect-scene Gallery\n"));
    // Clicks are not counted as expectations: four commands, three of them expectations.
    EXPECT_NE(out.str().find("3 expectation(s), 0 failure(s)"), std::string::npos) << out.str();
}

TEST_F(PlaytestRunnerTest, AFailedExpectationSaysWhatWasShown) {
    EXPECT_FALSE(
        run("expect-text level 经典：第13关\n"
            "expect-scene SelectLevel\n"
            "click nowhere/at/all\n"
            "expect-text counters/clicks \"单击 0\"\n"));
    const std::string report = out.str();
    EXPECT_NE(report.find("line 1: expect-text level 经典：第13关: expected \"经典：第13关\", "
                          "shown \"经典：第12关\""),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("the active scene is \"Gallery\""), std::string::npos) << report;
    EXPECT_NE(report.find("line 3: click nowhere/at/all: no object at this path"),
              std::string::npos);
    EXPECT_NE(report.find("3 failure(s)"), std::string::npos);
}

TEST_F(PlaytestRunnerTest, AClickOnACoveredObjectIsNotedNotFailed) {
    // Added as the last child, the cover is in front of btn_ok and takes the click, so the counter
    // stays at 0 while the script still passes.
    object("Gallery").AddChild("cover").AddComponent<engine::Image>();
    EXPECT_TRUE(run("click btn_ok\n"));
    EXPECT_NE(out.str().find("line 1: note: the click at Gallery/btn_ok landed on Gallery/cover"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(count("counters/clicks"), 0);
}

TEST_F(PlaytestRunnerTest, HiddenTextIsNotShown) {
    // The label's text is the expected one, so hiding it is the only reason for the failure.
    object("level").SetActive(false);
    EXPECT_FALSE(run("expect-text level 经典：第12关\n"));
    EXPECT_NE(out.str().find("hidden"), std::string::npos) << out.str();
}

TEST_F(PlaytestRunnerTest, QuittingEndsTheScriptAndLaterExpectationsFail) {
    EXPECT_FALSE(
        run("key Escape\n"  // the gallery's back stack is empty: quit
            "expect-scene Gallery\n"));
    EXPECT_TRUE(runtime.engine().hasQuit());
    EXPECT_NE(out.str().find("line 2: expect-scene Gallery: not run: the app had quit"),
              std::string::npos)
        << out.str();
    // Ending by the script's own quit command is no failure, even when the app has already quit.
    EXPECT_TRUE(run("quit\n"));
}

TEST_F(PlaytestRunnerTest, FrameTimeAndWaitsStepTheClock) {
    EXPECT_TRUE(run("dt 0.1\nframes 3\nwait 1\n"));
    // One frame of 1/60 s has passed before the script starts. Three frames of 0.1 s and a wait of
    // 1 s follow, about 1.317 s in all.
    EXPECT_NEAR(engine::Time::time(), 1.0f / 60.0f + 0.3f + 1.0f, 1e-3);
}

}  // namespace
