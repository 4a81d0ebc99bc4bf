/*
 * Three callbacks, for engine log lines, uncaught exceptions and REPORT_EXCEPTION events, lead to
 * Report, which completes the name, cleans the stack trace, logs the result and hands it to the
 * SDK. Log lines pass through HandleLogException, which parses their text; exception objects pass
 * through HandleException, which reads type, message and frames from the object. Two thread-local
 * variables link the callbacks: reporting keeps a report from starting another on its own thread,
 * and reportedLine lets OnUncaughtException skip what OnLogMessage has just reported. OnEnable
 * connects the sources and OnDisable disconnects them.
 */
#include "diagnostics/ReportExceptionBusiness.h"

#include <fmt/format.h>

#include <typeinfo>
#include <vector>

#include "diagnostics/ExceptionReportText.h"
#include "diagnostics/ReportExceptionArgs.h"
#include "diagnostics/VKLog.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/DemangledName.h"
#include "engine/core/ExceptionObject.h"
#include "engine/core/Object.h"
#include "engine/core/PersistentInstance.h"
#include "engine/core/StackTrace.h"
#include "framework/device/Device.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventListener.h"
#include "framework/event/UIEventManager.h"
#include "framework/sdk/AnySDK.h"

using Velkor::Framework::Event::UIEventDefine;
using Velkor::Framework::Event::UIEventListener;
using Velkor::Framework::Event::UIEventManager;
using Velkor::Framework::Event::UIEventParam;

namespace {

// Set while this thread reports: a line the report itself writes (its error
// line, or one of a failing crash part) is not reported again.
thread_local bool reporting = false;

// The exception line last reported on this thread. The engine notifies an
// uncaught exception right after writing its exception line, so an uncaught
// notification with the same texts has been reported already.
struct ReportedLine {
    std::string message;
    std::string stackTrace;
};
thread_local std::optional<ReportedLine> reportedLine;

// Used for both adding and removing, so that the removal names the same owner, method and label as
// the registration.
UIEventListener Listener(ReportExceptionBusiness* owner) {
    return UIEventListener::Bind(owner, &ReportExceptionBusiness::OnReportException,
                                 "OnReportException");
}

// The current call stack from where the report came in: the frames of the
// reporter and of the engine log's delivery are left out.
std::string CurrentStackText() {
    std::vector<engine::StackFrame> frames = engine::StackTrace::Current();
    std::size_t from = 0;
    // The last matching frame decides: with matches at 1 and 3, frames 0 to 3 go and the text
    // starts at frame 4. Without a match the whole stack stays.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].type == "ReportExceptionBusiness" || frames[i].type == "EngineLog")
            from = i + 1;
    }
    frames.erase(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(from));
    return ExceptionReportText::FormatFrames(frames);
}

// The exception's message; with the catcher's own words after "***".
std::string ExceptionReason(const std::exception_ptr& e, std::string_view message) {
    const std::string what = engine::ExceptionObject::Message(e);
    if (message.empty())
        return what;
    // "boom" caught with the words "while loading" gives "boom", a line break, then "***while
    // loading".
    return fmt::format("{0}{1}***{2}", what, "\n", message);
}

// The plain base type only: the types derived from it arrive as the exception
// lines the engine writes for them.
bool IsPlainException(const std::exception_ptr& error) {
    const std::type_info* type = engine::ExceptionObject::Type(error);
    return type != nullptr && *type == typeid(std::exception);
}

// Called from the catch blocks of the callbacks, which must let nothing out, so a failure to write
// this line is swallowed too.
void NoteFailure(std::string_view where) {
    try {
        engine::Debug::LogError(fmt::format("ReportExceptionBusiness: {} failed", where));
    } catch (...) {
    }
}

}  // namespace

void ReportExceptionBusiness::Register() {
    engine::ComponentRegistry::Register<ReportExceptionBusiness>("ReportExceptionBusiness");
}

// The order of the results matters, because OnLogMessage compares them with its threshold. An
// ordinary log line becomes LogDebug, not Log: HandleLogException drops Log, which is returned
// here just for a value outside the enumeration.
LogSeverity ReportExceptionBusiness::SeverityOf(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error:
            return LogSeverity::LogError;
        case engine::LogType::Assert:
            return LogSeverity::LogAssert;
        case engine::LogType::Warning:
            return LogSeverity::LogWarning;
        case engine::LogType::Log:
            return LogSeverity::LogDebug;
        case engine::LogType::Exception:
            return LogSeverity::LogException;
    }
    return LogSeverity::Log;
}

void ReportExceptionBusiness::Awake() {
    engine::ClaimPersistentInstance(instance, *this);
}

void ReportExceptionBusiness::OnEnable() {
    logHandler_ = engine::EngineLog::AddHandler(&OnLogMessage);
    uncaughtHandler_ = engine::EngineLog::AddUncaughtHandler(&OnUncaughtException);
    UIEventManager::Instance().AddEventListener(UIEventDefine::NormalEvent::REPORT_EXCEPTION,
                                                Listener(this));
    subscribed_ = true;
}

void ReportExceptionBusiness::OnDisable() {
    // Without a completed OnEnable there are no handler ids to give back.
    if (!subscribed_)
        return;
    subscribed_ = false;
    engine::EngineLog::RemoveHandler(logHandler_);
    engine::EngineLog::RemoveUncaughtHandler(uncaughtHandler_);
    // At shutdown the event manager may be gone before this component; then there is no listener
    // left to remove.
    if (UIEventManager::HasInstance()) {
        UIEventManager::Instance().RemoveEventListener(UIEventDefine::NormalEvent::REPORT_EXCEPTION,
                                                       Listener(this));
    }
}

void ReportExceptionBusiness::OnDestroy() {
    engine::ReleasePersistentInstance(instance, *this);
}

void ReportExceptionBusiness::OnLogMessage(std::string_view condition, std::string_view stackTrace,
                                           engine::LogType type) {
    if (reporting)
        return;
    try {
        if (!condition.empty() && condition.find("[BuglyAgent] <Log>") != std::string_view::npos)
            return;
        const LogSeverity severity = SeverityOf(type);
        // With the threshold at LogException (6), an error line (5) stops here and an exception
        // line goes on.
        if (severity < _autoReportLogLevel)
            return;
        HandleLogException(severity, std::nullopt, condition, std::string(stackTrace));
        // Remembered after the handling, not before: if that throws, the line is not marked as
        // reported and the uncaught notification for it is not skipped.
        if (type == engine::LogType::Exception)
            reportedLine = ReportedLine{std::string(condition), std::string(stackTrace)};
    } catch (...) {
        NoteFailure("a log line");
    }
}

void ReportExceptionBusiness::OnUncaughtException(const std::exception_ptr& error,
                                                  std::string_view message,
                                                  std::string_view stackTrace) {
    if (reporting)
        return;
    // Both texts must match; the same message with another stack trace counts as a different
    // failure.
    const bool seen =
        reportedLine && reportedLine->message == message && reportedLine->stackTrace == stackTrace;
    // Cleared whether it matched or not, so one exception line can suppress no more than the next
    // notification on this thread.
    reportedLine.reset();
    if (!error || seen)
        return;
    bool plain = false;
    try {
        plain = IsPlainException(error);
    } catch (...) {
#ifndef NDEBUG
        engine::Debug::Log("BuglyAgent: Failed to report uncaught exception");
#endif
        return;
    }
    // A derived type is left to its exception line; reporting it here as well could send it twice.
    if (!plain)
        return;
    try {
        HandleException(error, {});
    } catch (...) {
        NoteFailure("an uncaught exception");
    }
}

void ReportExceptionBusiness::OnReportException(UIEventParam param) {
    const auto* args = param.As<ReportExceptionArgs>();
    // An event with a different payload, or none, is ignored.
    if (args == nullptr)
        return;
    try {
        HandleException(args->e, args->message);
    } catch (...) {
        NoteFailure("REPORT_EXCEPTION");
    }
}

void ReportExceptionBusiness::HandleLogException(LogSeverity severity,
                                                 const std::optional<std::string>& name,
                                                 std::string_view message, std::string stackTrace) {
    if (severity == LogSeverity::Log)
        return;
    ExceptionReportText::Parsed parsed =
        ExceptionReportText::ParseLogMessage(severity, message, std::move(stackTrace));
    // When the parser finds no reason, the whole message serves as one.
    const std::string reason = !parsed.reason.empty() ? parsed.reason : std::string(message);
    std::string reportName;
    // The caller's name comes first, then the parsed one, then one built from the severity, such
    // as "OndrelLogException". The last keeps a line without a recognisable type from being
    // dropped by Report for want of a name.
    if (name)
        reportName = *name;
    else if (!parsed.name.empty())
        reportName = parsed.name;
    else
        reportName = fmt::format("Ondrel{0}", ToString(severity));
    Report(reportName, reason, std::move(parsed.stackTrace));
}

void ReportExceptionBusiness::HandleException(const std::exception_ptr& e,
                                              std::string_view message) {
    if (!e)
        return;
    const std::string name =
        engine::DemangledName::ShortTypeName(engine::ExceptionObject::TypeName(e));
    // The frames come from the exception object, not from the current stack, which at this point
    // shows where it was caught.
    Report(name, ExceptionReason(e, message),
           ExceptionReportText::FormatFrames(engine::StackTrace::OfException(e)));
}

void ReportExceptionBusiness::Report(const std::string& name, const std::string& reason,
                                     std::string stackTrace) {
    if (name.empty())
        return;
    reporting = true;
    // Resets the flag on every way out, also when the device or SDK call throws. Left set, it
    // would silence the log and uncaught callbacks on this thread for good.
    struct Done {
        ~Done() { reporting = false; }
    } done;
    // CurrentStackText is passed as a function, so the choice of whether to walk the current stack
    // is made inside ChooseStackTrace.
    ExceptionReportText::Chosen chosen =
        ExceptionReportText::ChooseStackTrace(std::move(stackTrace), &CurrentStackText);
    if (chosen.clean) {
        // A trace that cannot be cleaned does not stop the report: it goes out with the text as it
        // stands.
        try {
            chosen.text = ExceptionReportText::Clean(chosen.text);
        } catch (const std::exception&) {
            VKLog::Error("Error to parse the stack trace");
        }
    }
    // "runtime_error" in an app with version code 120 is reported as "runtime_error(120)".
    const std::string reportName = fmt::format(
        "{0}({1})", name, Velkor::Framework::Device::Device::Instance().GetAppVersionCode());
    // Logged before the SDK call, so the line is written even if sending throws. The reporting
    // flag keeps it from coming back through OnLogMessage.
    VKLog::ErrorFormat("Exception:{0} {1} {2}", reportName, reason, chosen.text);
    Velkor::Framework::SDK::AnySDK::Instance().ReportException(kReportType, reportName, reason,
                                                               chosen.text, false);
}
