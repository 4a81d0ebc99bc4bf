/*
 * Brings up the Java plug-in objects on first use and turns exception texts into Java exceptions
 * for Crashlytics. The three getters share one PluginObjects, which StartUp() fills when Objects()
 * is first called. RecordException() needs none of them: it splits the trace text into lines,
 * picks one pattern from the first line, parses each line with it and builds the Java trace from
 * the result. Start-up failures are logged and swallowed, while those in RecordException() pass to
 * the caller.
 */
#include "framework/sdk/android/AndroidHelper.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <system_error>

#include <fmt/format.h>

#include "diagnostics/NamedGroupRegex.h"
#include "diagnostics/VKLog.h"
#include "engine/platform/java/JavaArray.h"
#include "engine/platform/java/JavaClass.h"
#include "engine/platform/java/JavaVirtualMachine.h"

namespace Velkor::Framework::SDK {
namespace {

using engine::java::JavaArray;
using engine::java::JavaClass;
using engine::java::JavaObject;
using engine::java::JavaVirtualMachine;

struct PluginObjects {
    JavaObject plugin;
    JavaObject activityContext;
    JavaObject sdkPlugin;
};

void ReportStartFailure(std::string_view what, const std::exception& error) {
    VKLog::Error(fmt::format("AndroidHelper: {} unavailable ({}); its services answer as absent",
                             what, error.what()));
}

// Hands back an object even on failure, so the getters can return references without checks. The
// two plug-ins are fetched in separate try blocks, so a failure of the first still leaves the
// second a chance.
PluginObjects* StartUp() {
    auto* objects = new PluginObjects();
    if (!JavaVirtualMachine::Ensure()) {
        VKLog::Error(
            fmt::format("AndroidHelper: no Java VM ({}); the plug-in's services answer as absent",
                        JavaVirtualMachine::LastError()));
        return objects;
    }
    try {
        const JavaClass device = JavaClass::Find("velkor.sdktool.OndrelPlugin");
        objects->plugin =
            device.CallStatic<JavaObject>("instance", "()Lvelkor/sdktool/OndrelPlugin;");
        // getContext() is an instance call, and instance() can yield null without raising
        // anything.
        if (objects->plugin) {
            objects->activityContext =
                objects->plugin.Call<JavaObject>("getContext", "()Landroid/content/Context;");
        }
    } catch (const std::exception& error) {
        ReportStartFailure("the device plug-in velkor.sdktool.OndrelPlugin is", error);
    }
    try {
        const JavaClass sdk = JavaClass::Find("velkor.sdktool.SDKPlugin");
        objects->sdkPlugin =
            sdk.CallStatic<JavaObject>("getInstance", "()Lvelkor/sdktool/SDKPlugin;");
    } catch (const std::exception& error) {
        ReportStartFailure("the SDK plug-in velkor.sdktool.SDKPlugin is", error);
    }
    return objects;
}

// Started on first use, once, whichever thread comes first; kept for the
// process (its references must not be released while the process ends).
const PluginObjects& Objects() {
    // The language makes other threads wait here while the first one runs StartUp(). StartUp()
    // must not call the getters, since re-entering this initialisation is undefined behaviour.
    static const PluginObjects* objects = StartUp();
    return *objects;
}

// A line number too long for an int is no line anyone can open.
std::int32_t LineNumber(const std::string& digits) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Both checks are needed: from_chars reports overflow as an error, but stops quietly at the
    // first non-digit. "42" gives 42, while "2147483648", "12a" and an empty text give 0.
    return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

// The pieces are views into `text`, which must outlive them. "a\nb\n" gives "a", "b" and an empty
// piece; an empty text gives one empty piece.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    const std::string_view separator = AndroidHelper::StringDelimiters[0];
    while (true) {
        const auto end = text.find(separator);
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + separator.size());
    }
    return lines;
}

}  // namespace

const JavaObject& AndroidHelper::GetPlugin() {
    return Objects().plugin;
}

const JavaObject& AndroidHelper::GetActivity() {
    return Objects().activityContext;
}

const JavaObject& AndroidHelper::GetSDKPlugin() {
    return Objects().sdkPlugin;
}

void AndroidHelper::RecordException(const std::string& name, const std::string& reason,
                                    const std::string& stackTraceString) {
    const JavaObject exception =
        JavaClass::Find("java/lang/Exception").New("(Ljava/lang/String;)V", name + " : " + reason);
    const JavaClass elementClass = JavaClass::Find("java/lang/StackTraceElement");
    std::vector<JavaObject> elements;
    for (const StackFrame& frame : ParseStackTraceString(stackTraceString)) {
        elements.push_back(
            elementClass.New("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                             frame.className, frame.method, frame.file, LineNumber(frame.line)));
    }
    const JavaObject trace = JavaArray::OfObjects(elementClass, elements);
    // Replaces the trace Java captured when the exception was created, so the report shows the
    // parsed frames. A text without readable frames leaves it with an empty trace.
    exception.Call("setStackTrace", "([Ljava/lang/StackTraceElement;)V", trace);
    JavaClass::Find("com/crashlytics/android/Crashlytics")
        .CallStatic("logException", "(Ljava/lang/Throwable;)V", exception);
}

std::vector<AndroidHelper::StackFrame> AndroidHelper::ParseStackTraceString(
    std::string_view stackTraceString) {
    std::vector<StackFrame> frames;
    const std::vector<std::string_view> lines = SplitLines(stackTraceString);
    if (lines.empty())
        return frames;
    const std::string* pattern = nullptr;
    // The longer pattern goes first because the shorter one is its prefix and would also match,
    // losing file and line. "N.A.B () (at D:/p/F.cs:12)" gives class "N.A", method "B", file
    // "F.cs" and line "12".
    if (NamedGroupRegex(FrameRegexWithFileInfo).CountMatches(lines.front()) == 1)
        pattern = &FrameRegexWithFileInfo;
    else if (NamedGroupRegex(FrameRegexWithoutFileInfo).CountMatches(lines.front()) == 1)
        pattern = &FrameRegexWithoutFileInfo;
    else
        return frames;
    // The pattern chosen from the first line serves the whole text, so after a first line with
    // file information, a later "A.C ()" is dropped.
    for (std::string_view line : lines) {
        if (auto frame = ParseFrameString(*pattern, line))
            frames.push_back(std::move(*frame));
    }
    return frames;
}

std::optional<AndroidHelper::StackFrame> AndroidHelper::ParseFrameString(
    std::string_view pattern, std::string_view frameString) {
    const auto match = NamedGroupRegex(pattern).FirstMatch(frameString);
    if (!match)
        return std::nullopt;
    auto className = match->Group("class");
    auto method = match->Group("method");
    if (!className || !method)
        return std::nullopt;
    StackFrame frame;
    frame.className = std::move(*className);
    frame.method = std::move(*method);
    // The fallback reads frame.className because the local className has already been moved from.
    frame.file = match->Group("file").value_or(frame.className);
    frame.line = match->Group("line").value_or("0");
    if (frame.file == MonoFilenameUnknownString) {
        frame.file = frame.className;
        frame.line = "0";
    }
    return frame;
}

}  // namespace Velkor::Framework::SDK
