/*
 * Passes each log call to the installed IPyxLogger, or straight to the engine log while there is
 * none. log() holds the shared instance and Init gives it its logger; the message methods and the
 * formatted ones look at _logImpl on each call, so lines written before Init still come out.
 */
#include "diagnostics/VKLog.h"

#include <utility>

#include "engine/core/EngineLog.h"

using engine::EngineLog;
using engine::LogType;

VKLog& VKLog::log() {
    // Built on the first call, so code that logs during static initialisation finds it ready.
    static VKLog _instance;
    return _instance;
}

void VKLog::Init(std::unique_ptr<IPyxLogger> logger) {
    // The logger is in place before its own Init runs, so VKLog calls made meanwhile already reach
    // it. A null pointer brings back the engine log.
    _logImpl = std::move(logger);
    if (_logImpl)
        _logImpl->Init();
}

std::string VKLog::Format(std::string_view format, fmt::format_args args) {
    try {
        return fmt::vformat(format, args);
    } catch (const fmt::format_error&) {
        // A bad format string must not make logging throw: "Load {0} of {1}" with a single
        // argument comes out unchanged.
        return std::string(format);
    }
}

void VKLog::Debug(std::string_view message) {
    if (auto* l = log()._logImpl.get())
        return l->Debug(message);
    // The engine log has no debug or info type, so both levels arrive as Log.
    EngineLog::Write(LogType::Log, message);
}
void VKLog::Info(std::string_view message) {
    if (auto* l = log()._logImpl.get())
        return l->Info(message);
    EngineLog::Write(LogType::Log, message);
}
void VKLog::Warn(std::string_view message) {
    if (auto* l = log()._logImpl.get())
        return l->Warn(message);
    EngineLog::Write(LogType::Warning, message);
}
void VKLog::Error(std::string_view message) {
    if (auto* l = log()._logImpl.get())
        return l->Error(message);
    EngineLog::Write(LogType::Error, message);
}
void VKLog::Debug(std::string_view message, const std::exception& t) {
    if (auto* l = log()._logImpl.get())
        return l->Debug(message, t);
    EngineLog::Write(LogType::Log, message);
}
void VKLog::Info(std::string_view message, const std::exception& t) {
    if (auto* l = log()._logImpl.get())
        return l->Info(message, t);
    EngineLog::Write(LogType::Log, message);
}
void VKLog::Warn(std::string_view message, const std::exception& t) {
    if (auto* l = log()._logImpl.get())
        return l->Warn(message, t);
    EngineLog::Write(LogType::Warning, message);
}
void VKLog::Error(std::string_view message, const std::exception& t) {
    if (auto* l = log()._logImpl.get())
        return l->Error(message, t);
    EngineLog::Write(LogType::Error, message);
}

// The text is final here: braces that came in with an argument are not read as fields again.
void VKLog::debugFormatted(std::string_view text) {
    if (_logImpl)
        return _logImpl->DebugFormat(text);
    EngineLog::Write(LogType::Log, text);
}
void VKLog::infoFormatted(std::string_view text) {
    if (_logImpl)
        return _logImpl->InfoFormat(text);
    EngineLog::Write(LogType::Log, text);
}
void VKLog::warnFormatted(std::string_view text) {
    if (_logImpl)
        return _logImpl->WarnFormat(text);
    EngineLog::Write(LogType::Warning, text);
}
void VKLog::errorFormatted(std::string_view text) {
    if (_logImpl)
        return _logImpl->ErrorFormat(text);
    EngineLog::Write(LogType::Error, text);
}
