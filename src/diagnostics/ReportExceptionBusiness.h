#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "diagnostics/LogSeverity.h"
#include "engine/core/EngineLog.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/event/UIEventParam.h"

// Sends each failure of the game's own code, once, as a crash report through
// AnySDK::ReportException: exception lines of the engine log, exceptions no
// code caught, and exceptions handed over as REPORT_EXCEPTION. A report is a
// name (exception type and app version code), a reason and a cleaned stack
// trace (ExceptionReportText).
//
// Lives on the boot scene's root "ReportException" and survives scene loads;
// a second one (the boot scene loaded again) removes its own object. Reports
// only while it is enabled.
//
// Threads: engine log lines and uncaught exceptions are reported on the
// thread that writes or meets them (the main thread, except for an
// exception that ends the process on another); REPORT_EXCEPTION arrives on
// the main thread. The handlers touch no state of the component.
class ReportExceptionBusiness final : public engine::MonoBehaviour {
public:
    // The `type` of every report.
    static constexpr std::int32_t kReportType = 4;
    // Engine log lines below this severity are not reported.
    static constexpr LogSeverity _autoReportLogLevel = LogSeverity::LogException;

    static void Register();

    // nullptr while none is awake.
    static ReportExceptionBusiness* Instance() { return instance.get(); }

    static LogSeverity SeverityOf(engine::LogType type);

    // The three sources, as the engine log, the engine's uncaught-exception
    // notification and the bus call them. Nothing leaves them.
    static void OnLogMessage(std::string_view condition, std::string_view stackTrace,
                             engine::LogType type);
    static void OnUncaughtException(const std::exception_ptr& error, std::string_view message,
                                    std::string_view stackTrace);
    void OnReportException(Velkor::Framework::Event::UIEventParam param);

    // A log message taken as an exception; `name` overrides what the message says.
    static void HandleLogException(LogSeverity severity, const std::optional<std::string>& name,
                                   std::string_view message, std::string stackTrace);
    // An exception object: its type, message and the frames it was thrown
    // through; `message` is what the catcher added (may be empty).
    static void HandleException(const std::exception_ptr& e, std::string_view message);
    // Cleans the stack trace and sends the report; a report without a name
    // is dropped.
    static void Report(const std::string& name, const std::string& reason, std::string stackTrace);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int logHandler_ = 0;
    int uncaughtHandler_ = 0;
    bool subscribed_ = false;
    inline static engine::Ref<ReportExceptionBusiness> instance;
};
