#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/java/JavaObject.h"

namespace Velkor::Framework::SDK {

// The way to the Android plug-in: obtains its two objects once, before the
// first use of any of them, and records exceptions in Crashlytics.
//
// Start-up: OndrelPlugin.instance() as `plugin`, then its getContext() as
// `activityContext`, then SDKPlugin.getInstance() as `sdkPlugin`. Without a
// JVM, or when a class or one of these calls fails, the object stays null
// and the start-up says why in the log once: the parts built on it then
// answer as absent parts do (nothing, -1, false, no text), so a phone whose
// plug-in is missing still runs the game without its services.
//
// The objects live for the process. Any thread.
class AndroidHelper {
public:
    AndroidHelper() = delete;

    // One frame of a stack trace, as ParseFrameString reads it.
    struct StackFrame {
        std::string className;
        std::string method;
        std::string file;
        std::string line;  // digits, "0" when unknown

        friend bool operator==(const StackFrame&, const StackFrame&) = default;
    };

    static inline const std::array<std::string, 1> StringDelimiters{"\n"};
    static inline const std::string FrameArgsRegex = R"(\s?\(.*\))";
    static inline const std::string FrameRegexWithoutFileInfo =
        R"((?<class>[^\s]+)\.(?<method>[^\s\.]+))" + FrameArgsRegex;
    static inline const std::string FrameRegexWithFileInfo =
        FrameRegexWithoutFileInfo + R"( .*[/|\\](?<file>.+):(?<line>\d+))";
    static inline const std::string MonoFilenameUnknownString = "<filename unknown>";

    // The OndrelPlugin object (null when it could not be had).
    static const engine::java::JavaObject& GetPlugin();
    // The activity context the plug-in gave (null likewise).
    static const engine::java::JavaObject& GetActivity();
    // The SDKPlugin object, target of every SDK call (null likewise).
    static const engine::java::JavaObject& GetSDKPlugin();

    // Records an exception in Crashlytics: a java.lang.Exception with the
    // message "name : reason" and the frames of `stackTraceString`, handed to
    // com.crashlytics.android.Crashlytics.logException. Java failures (the
    // crash library missing, say) reach the caller as JavaException.
    static void RecordException(const std::string& name, const std::string& reason,
                                const std::string& stackTraceString);

    // The frames of a stack trace text, one a line: the pattern with file
    // information when it matches the first line exactly once, else the one
    // without when that does, else no frames; lines that do not parse are
    // left out.
    static std::vector<StackFrame> ParseStackTraceString(std::string_view stackTraceString);

    // The frame the first match of `pattern` finds in `frameString`; none
    // without a match or without "class" and "method". A missing file is the
    // class, a missing line "0"; so is an unknown file name.
    static std::optional<StackFrame> ParseFrameString(std::string_view pattern,
                                                      std::string_view frameString);
};

}  // namespace Velkor::Framework::SDK
