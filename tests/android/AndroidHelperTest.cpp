// AndroidHelper: its start-up against the plug-in double, the stack-trace
// patterns, and the Crashlytics record against a double of the crash class.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/java/JavaClass.h"
#include "framework/sdk/android/AndroidHelper.h"
#include "tests/android/AndroidTestSupport.h"

namespace {

using android_test::PluginScript;
using engine::java::JavaClass;
using Velkor::Framework::SDK::AndroidHelper;
using Frame = AndroidHelper::StackFrame;

// Flattens a parse result to one line, so a failed comparison prints readable text. A frame gives
// three bars, as in "Tips|onConfirm|Tips|0", and so can't be mistaken for the bar-less "no frame".
std::string Show(const std::optional<Frame>& frame) {
    if (!frame)
        return "no frame";
    return frame->className + "|" + frame->method + "|" + frame->file + "|" + frame->line;
}

TEST(AndroidHelperTest, StartsOnceInTheOrderOfThePlugInContract) {
    // Whichever getter runs first may start the helper, so the order of these three lines is not
    // what the test checks; the journal below is.
    const auto& plugin = AndroidHelper::GetPlugin();
    const auto& context = AndroidHelper::GetActivity();
    const auto& sdk = AndroidHelper::GetSDKPlugin();
    ASSERT_TRUE(plugin && context && sdk);
    EXPECT_EQ(plugin.ClassName(), "velkor.sdktool.OndrelPlugin");
    EXPECT_EQ(context.ClassName(), "android.content.Context");
    EXPECT_EQ(sdk.ClassName(), "velkor.sdktool.SDKPlugin");
    EXPECT_TRUE(AndroidHelper::GetSDKPlugin().IsSameObject(sdk)) << "obtained once";
    // The journal holds every call since the JVM started, whichever test
    // started the helper.
    const std::string journal = PluginScript::Journal();
    // With position 0, rfind can only match at the very start, which makes this a prefix test:
    // later calls may follow, but none may come before these three.
    EXPECT_EQ(journal.rfind("instance()\ngetContext()\ngetInstance()", 0), 0u) << journal;
    for (const char* call : {"instance()", "getContext()", "getInstance()"}) {
        // First and last position agree only for a single occurrence. A text that is absent would
        // also pass (npos on both sides), but the prefix check has already shown that the three
        // are there. The search is case-sensitive, so "instance()" does not match inside
        // "getInstance()".
        EXPECT_EQ(journal.find(call), journal.rfind(call)) << call << " more than once";
    }
}

// One line of a stack trace, the pattern to try on it and the expected frame; an empty `frame`
// means the parse must refuse the line.
struct FrameCase {
    const char* what;
    bool withFileInfo;
    const char* line;
    std::optional<Frame> frame;
};

TEST(AndroidHelperTest, ParseFrameStringReadsClassMethodFileAndLine) {
    // The file is cut to its last path component for both slashes and backslashes. Where no file
    // is known, the class name stands in and the line is "0": "/<filename unknown>:7" gives Tips
    // and 0, so even the 7 is dropped.
    const std::vector<FrameCase> cases = {
        {"file and line", true,
         "GameScene.onADCallBack () (at /build/Assets/Scripts/GameScene.cs:120)",
         Frame{"GameScene", "onADCallBack", "GameScene.cs", "120"}},
        {"namespaced class with arguments", true,
         "Velkor.Framework.SDK.AnySDKMono.onAdResult (System.String jsonStr) (at "
         "C:\\work\\Assets\\AnySDKMono.cs:57)",
         Frame{"Velkor.Framework.SDK.AnySDKMono", "onAdResult", "AnySDKMono.cs", "57"}},
        {"unknown file", true, "Tips.onConfirm () in /<filename unknown>:7",
         Frame{"Tips", "onConfirm", "Tips", "0"}},
        {"without file information", false, "Tips.onConfirm ()",
         Frame{"Tips", "onConfirm", "Tips", "0"}},
        {"file pattern on a line without one", true, "Tips.onConfirm ()", std::nullopt},
        {"no frame at all", false, "just some words", std::nullopt},
        {"no method", false, "Tips ()", std::nullopt},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The case chooses the pattern, not the text, so that a pattern can also be tried on a
        // line it does not fit.
        const std::string& pattern = c.withFileInfo ? AndroidHelper::FrameRegexWithFileInfo
                                                    : AndroidHelper::FrameRegexWithoutFileInfo;
        EXPECT_EQ(Show(AndroidHelper::ParseFrameString(pattern, c.line)), Show(c.frame));
    }
    // The text does match this pattern, so the empty result comes from the absent class group
    // alone.
    EXPECT_EQ(AndroidHelper::ParseFrameString(R"((?<method>\w+) \(\))", "onConfirm ()"),
              std::nullopt)
        << "a pattern without a class group gives no frame";
}

TEST(AndroidHelperTest, ParseStackTraceStringPicksThePatternByTheFirstLine) {
    // The middle line matches nothing and is skipped without ending the parse: three lines give
    // two frames, in their original order.
    const auto frames = AndroidHelper::ParseStackTraceString(
        "GameScene.onTipsN () (at /p/Assets/GameScene.cs:660)\n"
        "not a frame\n"
        "GameScene.onADCallBack () (at /p/Assets/GameScene.cs:646)");
    EXPECT_EQ(frames, (std::vector<Frame>{{"GameScene", "onTipsN", "GameScene.cs", "660"},
                                          {"GameScene", "onADCallBack", "GameScene.cs", "646"}}));

    // The second line does carry GameScene.cs:660, but the first line has already settled on the
    // pattern without file information, so the frame comes out as GameScene and "0".
    const auto plain = AndroidHelper::ParseStackTraceString(
        "Tips.onConfirm ()\nGameScene.onTipsN () (at /p/Assets/GameScene.cs:660)");
    EXPECT_EQ(plain, (std::vector<Frame>{{"Tips", "onConfirm", "Tips", "0"},
                                         {"GameScene", "onTipsN", "GameScene", "0"}}))
        << "the first line has no file information: no line gets any";

    // The second line would parse on its own; the unusable first line is enough to drop it.
    EXPECT_TRUE(AndroidHelper::ParseStackTraceString("Exception: boom\nTips.onConfirm ()").empty())
        << "a first line that is no frame gives no frames";
    EXPECT_TRUE(AndroidHelper::ParseStackTraceString("").empty());
}

// Crashlytics is a double here (the test jar's com.crashlytics.android.Crashlytics).
TEST(AndroidHelperTest, RecordExceptionHandsAJavaExceptionWithTheFramesToCrashlytics) {
    const JavaClass crashlytics = JavaClass::Find("com.crashlytics.android.Crashlytics");
    // Asks the double for a text of the last recorded exception; the result is optional because a
    // Java String may be null.
    const auto last = [&] {
        return crashlytics.CallStatic<std::optional<std::string>>("describeLast",
                                                                  "()Ljava/lang/String;");
    };
    // The third frame's line number, 99999999999, is above 2147483647, the largest Java int, and a
    // StackTraceElement holds its line as an int. It must arrive as 0 while the frame itself is
    // kept.
    AndroidHelper::RecordException(
        "NullReferenceException(12)", "Object reference not set",
        "GameScene.onADCallBack () (at /p/Assets/Scripts/GameScene.cs:646)\n"
        "Tips.onConfirm () (at /p/Assets/Scripts/Tips.cs:34)\n"
        "AdManager.Huge () (at /p/Assets/AdManager.cs:99999999999)");
    // The first line is the exception with name and reason joined by " : "; after it comes one
    // line per frame, in the order of the trace.
    EXPECT_EQ(last(),
              "java.lang.Exception: NullReferenceException(12) : Object reference not set\n"
              "GameScene|onADCallBack|GameScene.cs|646\n"
              "Tips|onConfirm|Tips.cs|34\n"
              "AdManager|Huge|AdManager.cs|0");

    // A trace without frames must still be recorded: the expected text is the heading alone, with
    // no frame lines after it.
    AndroidHelper::RecordException("E", "reason", "no frames in here");
    EXPECT_EQ(last(), "java.lang.Exception: E : reason");
}

}  // namespace
