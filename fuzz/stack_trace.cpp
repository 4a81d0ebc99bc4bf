// The Android bridge's reading of stack-trace text into frames for
// Crashlytics (AndroidHelper::ParseStackTraceString, ParseFrameString with
// both frame patterns). Parsing needs no Java VM, so this runs the android
// sources in any build. Every frame read has a class, a method, a file and a
// line, and comes from one line of the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineLog.h"
#include "framework/sdk/android/AndroidHelper.h"

namespace {

using Velkor::Framework::SDK::AndroidHelper;

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    const std::string_view separator = AndroidHelper::StringDelimiters[0];
    while (true) {
        const auto end = text.find(separator);
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return lines;
        text.remove_prefix(end + separator.size());
    }
}

void CheckFrame(const AndroidHelper::StackFrame& frame) {
    if (frame.className.empty() || frame.method.empty() || frame.file.empty() || frame.line.empty())
        std::abort();
}

// Whether `frames` is the sequence of frames that `pattern` reads from `lines`.
bool FromLines(const std::string& pattern, const std::vector<std::string_view>& lines,
               const std::vector<AndroidHelper::StackFrame>& frames) {
    std::size_t next = 0;
    for (std::string_view line : lines) {
        const auto frame = AndroidHelper::ParseFrameString(pattern, line);
        if (!frame)
            continue;
        if (next == frames.size() || !(*frame == frames[next]))
            return false;
        ++next;
    }
    return next == frames.size();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::EngineLog::SetConsoleLevel(engine::LogType::Exception);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> lines = Lines(text);
    const std::vector<AndroidHelper::StackFrame> frames =
        AndroidHelper::ParseStackTraceString(text);
    if (frames.size() > lines.size())
        std::abort();
    for (const AndroidHelper::StackFrame& frame : frames)
        CheckFrame(frame);
    // The frames are what the lines give, in order, with one of the two patterns.
    if (!frames.empty() && !FromLines(AndroidHelper::FrameRegexWithFileInfo, lines, frames) &&
        !FromLines(AndroidHelper::FrameRegexWithoutFileInfo, lines, frames))
        std::abort();
    return 0;
}
