// The exception reporter's reading of engine log lines: what a message says
// of its exception (ExceptionReportText::ParseLogMessage, at every
// severity), the cleaning of stack traces, and the whole path from a line
// written to the engine log to the crash part, with ReportExceptionBusiness
// active in a running engine. An input is
//
//     <log kind: Log, Warning, Error, Assert or Exception>\n<message>\n---\n<stack trace>
//
// (another first line is an Exception line's message). Exactly the
// exception lines that are not the crash agent's own are reported, each
// once, with the parsed reason or the whole message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "diagnostics/ExceptionReportText.h"
#include "diagnostics/LogSeverity.h"
#include "diagnostics/ReportExceptionBusiness.h"
#include "engine/core/EngineLog.h"
#include "engine/core/GameObject.h"
#include "framework/device/Device.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/ICrashLogSDK.h"
#include "framework/sdk/SDK.h"
#include "fuzz/FuzzSupport.h"

namespace {

using engine::LogType;

struct Input {
    LogType kind = LogType::Exception;
    std::string_view message;
    std::string_view stackTrace;
};

Input Split(std::string_view text) {
    Input input;
    const auto lineEnd = text.find('\n');
    const std::string_view first = text.substr(0, lineEnd);
    const std::pair<std::string_view, LogType> kinds[] = {
        {"Log", LogType::Log},       {"Warning", LogType::Warning},     {"Error", LogType::Error},
        {"Assert", LogType::Assert}, {"Exception", LogType::Exception},
    };
    for (const auto& [name, kind] : kinds) {
        if (first == name) {
            input.kind = kind;
            text =
                lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1);
            break;
        }
    }
    constexpr std::string_view kSeparator = "\n---\n";
    const auto separator = text.find(kSeparator);
    input.message = text.substr(0, separator);
    if (separator != std::string_view::npos)
        input.stackTrace = text.substr(separator + kSeparator.size());
    return input;
}

struct Report {
    std::string name;
    std::string reason;
    std::string stackTrace;
};
int reportCount = 0;
Report last;

class RecordingCrashLogSDK final : public Velkor::Framework::Interface::ICrashLogSDK {
public:
    void ReportException(std::int32_t type, const std::string& name, const std::string& reason,
                         const std::string& stackTrace, bool quitProgram) override {
        if (type != ReportExceptionBusiness::kReportType || quitProgram)
            std::abort();
        ++reportCount;
        last = {name, reason, stackTrace};
    }
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Trimmed, as every parsed name and reason is.
bool Trimmed(std::string_view text) {
    return text.empty() || (!IsBlank(text.front()) && !IsBlank(text.back()));
}

void CheckParsing(const Input& input) {
    for (int severity = 0; severity <= static_cast<int>(LogSeverity::LogException); ++severity) {
        const ExceptionReportText::Parsed parsed = ExceptionReportText::ParseLogMessage(
            static_cast<LogSeverity>(severity), input.message, std::string(input.stackTrace));
        if (!Trimmed(parsed.name) || !parsed.stackTrace.starts_with(input.stackTrace))
            std::abort();  // frames from the message are appended, never put in place
    }
}

// Non-empty lines, each ending in a line feed, none blank or untrimmed.
void CheckCleaned(std::string_view cleaned) {
    if (!cleaned.empty() && cleaned.back() != '\n')
        std::abort();
    while (!cleaned.empty()) {
        const auto end = cleaned.find('\n');
        const std::string_view line = cleaned.substr(0, end);
        if (line.empty() || !Trimmed(line))
            std::abort();
        cleaned.remove_prefix(end + 1);
    }
}

void CheckReport(const Input& input) {
    reportCount = 0;
    engine::EngineLog::Write(input.kind, input.message, input.stackTrace);
    const bool reported = input.kind == LogType::Exception &&
                          input.message.find("[BuglyAgent] <Log>") == std::string_view::npos;
    if (reportCount != (reported ? 1 : 0))
        std::abort();
    if (!reported)
        return;
    const std::string version =
        fmt::format("({})", Velkor::Framework::Device::Device::Instance().GetAppVersionCode());
    if (!last.name.ends_with(version) || last.name.size() == version.size())
        std::abort();
    const ExceptionReportText::Parsed parsed = ExceptionReportText::ParseLogMessage(
        LogSeverity::LogException, input.message, std::string(input.stackTrace));
    if (last.reason != (parsed.reason.empty() ? std::string(input.message) : parsed.reason))
        std::abort();
    if (last.stackTrace != "Empty")
        CheckCleaned(last.stackTrace);
}

std::unique_ptr<engine::HeadlessRuntime> runtime;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reporter's own error line for every report would slow the run.
    engine::EngineLog::SetConsoleLevel(engine::LogType::Exception);
    fuzz_support::PrepareFolders("shudu-fuzz-report");
    ReportExceptionBusiness::Register();
    runtime = std::make_unique<engine::HeadlessRuntime>();
    Velkor::Framework::SDK::AnySDK::Instance().GetSDK()->CrashLogSDK =
        std::make_unique<RecordingCrashLogSDK>();
    engine::GameObject::Create("ReportException").AddComponent<ReportExceptionBusiness>();
    runtime->Step();
    fuzz_support::DestroyAtExit(runtime);
    if (ReportExceptionBusiness::Instance() == nullptr)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Input input = Split(std::string_view(reinterpret_cast<const char*>(data), size));
    CheckParsing(input);
    CheckCleaned(ExceptionReportText::Clean(input.stackTrace));
    CheckReport(input);
    return 0;
}
