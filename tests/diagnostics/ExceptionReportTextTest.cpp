/*
 * Pins down, character by character, the text that ExceptionReportText makes for a report: how a
 * log message is split into name, reason and frames, how a stack trace is cleaned, how frames are
 * written and which trace is chosen. Most tests run a table of labelled cases through one function
 * and compare whole strings, so trailing spaces and line ends are part of what is expected. The
 * functions are called directly, without an engine or a reporter.
 */
#include "diagnostics/ExceptionReportText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Parsed = ExceptionReportText::Parsed;

// Two forms are recognized, each with its own severity: "Unhandled Exception:" with LogError, and
// a type followed by a colon with LogException. A message that fits neither leaves name and reason
// empty but still passes the given stack trace through, as the "kept" case shows.
TEST(ExceptionReportTextTest, LogMessagesGiveNameReasonAndFrames) {
    struct Case {
        const char* label;
        LogSeverity severity;
        std::string message;
        std::string stackTrace;
        Parsed expected;
    };
    // In the unhandled form the namespace is cut at the last dot, so "A.B.CException" becomes
    // "CException", whereas the type form keeps a qualified C++ name whole. Frames found in the
    // message follow the given stack trace, one a line, without their "[0x00000] in <filename
    // unknown>:0" part. The two spaces after "GameScene.OnClick ()" are what remains around that
    // part and are expected. A Lua detail is split at "stack traceback:" only if it mentions a
    // .lua file.
    const Case cases[] = {
        {"unhandled, frames after \" at \"",
         LogSeverity::LogError,
         "Unhandled Exception: System.NullReferenceException: Object reference not set to an "
         "instance of an object at GameScene.OnClick () [0x00000] in <filename unknown>:0 at "
         "UIButton.Press () [0x00000] in <filename unknown>:0",
         "Engine.Step ()",
         {"NullReferenceException", "Object reference not set to an instance of an object",
          "Engine.Step ()\nGameScene.OnClick ()  \nUIButton.Press ()"}},
        {"unhandled, no frames in the detail",
         LogSeverity::LogError,
         "Unhandled Exception:System.IO.IOException:   disk full  ",
         "",
         {"IOException", "disk full", ""}},
        {"unhandled, a detail that only starts with \"at\" has no frames",
         LogSeverity::LogError,
         "Unhandled Exception: Oops: at once",
         "",
         {"Oops", "at once", ""}},
        {"unhandled, a leading dot is kept",
         LogSeverity::LogError,
         "Unhandled Exception: .Hidden: x",
         "",
         {".Hidden", "x", ""}},
        {"unhandled, detail over several lines",
         LogSeverity::LogError,
         "Unhandled Exception: A.B.CException: first\nsecond",
         "",
         {"CException", "first\nsecond", ""}},
        {"unhandled Lua traceback",
         LogSeverity::LogError,
         "Unhandled Exception: LuaInterface.LuaScriptException: [string \"game.lua\"]:12: attempt "
         "to call a nil value stack traceback: [C]: in function 'error' [string \"game.lua\"]:12: "
         "in main chunk",
         "S",
         {"LuaScriptException", "[string \"game.lua\"]:12: attempt to call a nil value ",
          "S\n[C]: in function 'error' \n[string \"game.lua\"]:12: in main chunk"}},
        {"Lua name without a .lua detail keeps the whole detail",
         LogSeverity::LogError,
         "Unhandled Exception: LuaScriptException: bad stack traceback: [C]",
         "",
         {"LuaScriptException", "bad stack traceback: [C]", ""}},
        {"unhandled form needs the error severity",
         LogSeverity::LogException,
         "Unhandled Exception: System.NullReferenceException: x",
         "",
         {"", "", ""}},
        {"unhandled without a type and a colon",
         LogSeverity::LogError,
         "Unhandled Exception: nothing here",
         "",
         {"", "", ""}},
        {"type and message",
         LogSeverity::LogException,
         "NullReferenceException: Object reference not set",
         "st",
         {"NullReferenceException", "Object reference not set", "st"}},
        {"type and message, dot matches newlines",
         LogSeverity::LogException,
         "InvalidOperationException:  Collection was modified\n  at List.Add ()\n",
         "",
         {"InvalidOperationException", "Collection was modified\n  at List.Add ()", ""}},
        {"qualified C++ type",
         LogSeverity::LogException,
         "Velkor::Framework::STL::ArgumentOutOfRangeException: index",
         "",
         {"Velkor::Framework::STL::ArgumentOutOfRangeException", "index", ""}},
        {"a line without a colon",
         LogSeverity::LogException,
         "SomeException happened",
         "",
         {"", "", ""}},
        {"no \"Exception\" in the line",
         LogSeverity::LogException,
         "std::runtime_error: boom",
         "",
         {"", "", ""}},
        {"the type form needs the exception severity",
         LogSeverity::LogError,
         "NullReferenceException: x",
         "",
         {"", "", ""}},
        {"empty message", LogSeverity::LogException, "", "kept", {"", "", "kept"}},
    };
    for (const Case& c : cases) {
        // Adds the label to any failure message in this pass of the loop; without it a failed row
        // could not be told from the others.
        SCOPED_TRACE(c.label);
        const Parsed got =
            ExceptionReportText::ParseLogMessage(c.severity, c.message, c.stackTrace);
        EXPECT_EQ(got.name, c.expected.name);
        EXPECT_EQ(got.reason, c.expected.reason);
        EXPECT_EQ(got.stackTrace, c.expected.stackTrace);
    }
}

// Colons normally become dots, so "Board:Fill" turns into "Board.Fill". The exception is a "(at"
// file whose path contains "/assets/": the path is cut to start there and the colon before its
// line number stays.
TEST(ExceptionReportTextTest, CleaningKeepsFramesAndRewritesPaths) {
    struct Case {
        const char* label;
        std::string in;
        std::string out;
    };
    // Each kept line ends with a newline even if the input's last one did not, and an input with
    // nothing to keep gives an empty string. "System.Collections.Generic." removes a line only
    // where the line begins with it, which is why the "List.System.Collections.Generic.Add ()"
    // line is kept.
    const Case cases[] = {
        {"\"/assets/\" in any letter case, its own case kept",
         "Board:Fill (int) (at /home/dev/Game/ASSETS/Scripts/Board.cs:12)\n"
         "Tips.Init () (AT C:/proj/Assets/Tips.cs:3)",
         "Board.Fill (int) (at /ASSETS/Scripts/Board.cs:12)\nTips.Init () (at "
         "/Assets/Tips.cs:3)\n"},
        {"no \"/assets/\": every colon becomes a dot",
         "Board.Fill (int) (at /work/src/Board.cpp:12)\nstd::vector::at",
         "Board.Fill (int) (at /work/src/Board.cpp.12)\nstd..vector..at\n"},
        {"\"(at\" at the very start is not a frame's file", "(at /x/assets/y.cs:1)",
         "(at /x/assets/y.cs.1)\n"},
        {"\"/assets/\" without \"(at\"", "Load /data/assets/a.json:3",
         "Load /data/assets/a.json.3\n"},
        {"removed lines",
         "System.Collections.Generic.List`1.ForEach (Action) (at /a/assets/List.cs:1)\n"
         "ShimEnumerator.MoveNext ()\nBuglyAgent.HandleException ()\nBoard..ctor ()\n"
         "Keep.This ()\nList.System.Collections.Generic.Add ()",
         "Keep.This ()\nList.System.Collections.Generic.Add ()\n"},
        {"blank lines dropped, lines trimmed", "\n   \n\t A.B () \r\n\n", "A.B ()\n"},
        {"nothing left", "\n\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ExceptionReportText::Clean(c.in), c.out);
    }
}

// Unlike Clean, which takes finished text, FormatFrames builds its lines from separate fields.
// Backslashes count as slashes, so "C:\proj\Assets\Scripts\Board.cs" is cut to
// "/Assets/Scripts/Board.cs".
TEST(ExceptionReportTextTest, FramesAreWrittenOneALine) {
    struct Case {
        const char* label;
        engine::StackFrame frame;
        std::string line;
    };
    // "/assets/" is tried first and keeps its leading slash; otherwise the path is cut at
    // "assets/", so "myassets/x.cs" becomes "assets/x.cs". An absent or "unknown" file drops the
    // whole "(at ...)" part, but the space before it remains. An empty class name also drops the
    // dot, giving "main () ".
    const Case cases[] = {
        {"parameters and a file under assets",
         {"Board", "Fill", {"int", "float"}, "C:\\proj\\Assets\\Scripts\\Board.cs", 12},
         "Board.Fill (int, float) (at /Assets/Scripts/Board.cs:12)\n"},
        {"no parameters, a plain path",
         {"GameScene", "Update", {}, "/work/src/GameScene.cpp", 40},
         "GameScene.Update () (at /work/src/GameScene.cpp:40)\n"},
        {"\"assets/\" when there is no \"/assets/\"",
         {"A", "b", {}, "myassets/x.cs", 1},
         "A.b () (at assets/x.cs:1)\n"},
        {"\"assets/\" at the very start stays",
         {"A", "b", {}, "assets/x.cs", 1},
         "A.b () (at assets/x.cs:1)\n"},
        {"file \"unknown\" in any case", {"A", "b", {}, "UnKnown", 3}, "A.b () \n"},
        {"no file", {"A", "b", {"int"}, "", 0}, "A.b (int) \n"},
        {"a function at global scope", {"", "main", {}, "", 0}, "main () \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ExceptionReportText::FormatFrames({c.frame}), c.line);
    }
    // No frames give an empty string, not an empty line.
    EXPECT_EQ(ExceptionReportText::FormatFrames({}), "");
}

TEST(ExceptionReportTextTest, AnEmptyStackTraceBecomesTheCurrentOneOrEmpty) {
    // Counts how often the current stack is requested, to show that a given trace makes that
    // request unnecessary.
    int asked = 0;
    // Builds a source for the current stack. The text is captured by value because the parameter
    // ends when this lambda returns; asked is captured by reference because it outlives the
    // sources.
    const auto current = [&](std::string text) {
        return [&asked, text] {
            ++asked;
            return text;
        };
    };
    auto given = ExceptionReportText::ChooseStackTrace("A.b ()", current("X.y ()"));
    EXPECT_EQ(given.text, "A.b ()");
    EXPECT_TRUE(given.clean);
    EXPECT_EQ(asked, 0) << "the current stack is taken only when needed";

    auto here = ExceptionReportText::ChooseStackTrace("", current("X.y ()"));
    EXPECT_EQ(here.text, "X.y ()");
    EXPECT_TRUE(here.clean);

    // With neither a given nor a current trace, the word "Empty" stands in, and clean is false to
    // set it apart from a real trace.
    auto none = ExceptionReportText::ChooseStackTrace("", current(""));
    EXPECT_EQ(none.text, "Empty");
    EXPECT_FALSE(none.clean);
}

}  // namespace
