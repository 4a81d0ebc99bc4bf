#include "diagnostics/PyxLogger.h"

#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <log4cxx/level.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/location/locationinfo.h>
#include <log4cxx/xml/domconfigurator.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "diagnostics/EngineLogAppender.h"
#include "engine/core/Application.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Resources.h"
#include "engine/core/StartupProfile.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PrefsStore.h"

namespace {

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

// The library reads its configuration from a file only: the text is handed
// over through an in-memory file, or a temporary one where there is none.
class ConfigFile {
public:
    explicit ConfigFile(const std::string& text) {
        fd_ = ::memfd_create("Vorell", MFD_CLOEXEC);
        if (fd_ < 0) {
            temporary_ = engine::Application::temporaryCachePath() + "/Vorell-XXXXXX";
            fd_ = ::mkstemp(temporary_.data());
            if (fd_ < 0)
                temporary_.clear();
        }
        if (fd_ >= 0 && !WriteAll(text))
            Release();
    }
    ~ConfigFile() { Release(); }
    ConfigFile(const ConfigFile&) = delete;
    ConfigFile& operator=(const ConfigFile&) = delete;

    // Empty when the text could not be handed over.
    std::string name() const {
        if (fd_ < 0)
            return {};
        return temporary_.empty() ? "/proc/self/fd/" + std::to_string(fd_) : temporary_;
    }

private:
    bool WriteAll(const std::string& text) {
        size_t written = 0;
        while (written < text.size()) {
            const ssize_t step = ::write(fd_, text.data() + written, text.size() - written);
            if (step < 0 && errno == EINTR)
                continue;
            if (step <= 0)
                return false;
            written += static_cast<size_t>(step);
        }
        return true;
    }
    void Release() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        if (!temporary_.empty())
            ::unlink(temporary_.c_str());
        temporary_.clear();
    }

    int fd_ = -1;
    std::string temporary_;
};

void SetProperty(const char* name, const std::string& value) {
    ::setenv(name, value.c_str(), 1);
}

std::string WithException(std::string_view message, const std::exception& t) {
    return fmt::format("{}\n{}", message, t.what());
}

void ReportInitFailure() {
    engine::Debug::LogError(
        fmt::format("Vorell Init Failed,ConfigPath:{0}", PyxLogger::kConfigPath));
}

}  // namespace

PyxLogger::PyxLogger(bool inEditor) : inEditor_(inEditor) {}

PyxLogger::~PyxLogger() = default;

// ${Name} in the configuration is filled from the environment, so the
// global properties are environment variables of this process.
void PyxLogger::SetGlobalProperties() {
    engine::PrefsStore& prefs = engine::Platform::prefs();

    logName = prefs.GetInt(kLogNameKey, kFirstLogName);
    SetProperty(kLogNameKey, fmt::format("Log-{}", logName));
    // Counting on past the largest number would overflow: start again.
    prefs.SetInt(kLogNameKey, logName == kLargest ? kFirstLogName : logName + 1);

    logTimes = prefs.GetInt(kLogTimesKey, 0);
    SetProperty(kLogTimesKey, std::to_string(logTimes));
    if (logTimes == kLargest)
        logTimes = 0;
    prefs.SetInt(kLogTimesKey, logTimes + 1);

    SetProperty(kDataPathProperty, engine::Application::persistentDataPath());
}

void PyxLogger::Init() {
    const engine::StartupProfile::Scope phase("log set-up");
    std::optional<std::string> config = engine::Resources::LoadText(kConfigPath);
    if (!config) {
        ReportInitFailure();
        return;
    }
    SetGlobalProperties();
    diagnostics::EngineLogAppender::registerClass();
    {
        const ConfigFile file(*config);
        config.reset();
        const std::string name = file.name();
        if (name.empty() || log4cxx::xml::DOMConfigurator::configure(name) !=
                                log4cxx::spi::ConfigurationStatus::Configured) {
            ReportInitFailure();
            return;
        }
    }
    log = log4cxx::Logger::getLogger(inEditor_ ? kEditorLogger : kReleaseLogger);
    CheckLogFolder();
    ReplayEarlyLines();
}

// What went wrong before the log file opened (the preferences store opens
// first, to give the log its name) goes into the file too; the console has
// had those lines already.
void PyxLogger::ReplayEarlyLines() {
    const std::vector<engine::EngineLog::EarlyLine> early = engine::EngineLog::TakeEarlyLines();
    const diagnostics::EngineLogAppender::Muted muted;
    for (const engine::EngineLog::EarlyLine& line : early) {
        const std::string text = "(before the log file opened) " + line.message;
        if (line.type == engine::LogType::Warning)
            Write(log4cxx::Level::getWarn(), text);
        else
            Write(log4cxx::Level::getError(), text);
    }
}

// Only the newest log files are kept; each start adds one.
void PyxLogger::CheckLogFolder() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(engine::Application::persistentDataPath()) / kLogFolder;
    std::error_code error;
    if (fs::exists(folder, error) && !fs::is_directory(folder, error)) {
        engine::Debug::LogError(
            fmt::format("{} is not a folder: this start keeps no log file", folder.string()));
        return;
    }
    PruneLogFiles(folder.string(), kKeptLogFiles);
}

int PyxLogger::PruneLogFiles(const std::string& folder, std::size_t keep) {
    namespace fs = std::filesystem;
    std::vector<std::pair<fs::file_time_type, fs::path>> logs;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code statError;
        if (!name.starts_with("Log-") || !name.ends_with(".log") || !it->is_regular_file(statError))
            continue;
        const fs::file_time_type time = it->last_write_time(statError);
        if (!statError)
            logs.emplace_back(time, it->path());
    }
    if (logs.size() <= keep)
        return 0;
    // Newest first; of two files written in the same tick the later name stays.
    std::sort(logs.begin(), logs.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    int removed = 0;
    for (std::size_t i = keep; i < logs.size(); ++i) {
        std::error_code removeError;
        if (fs::remove(logs[i].second, removeError))
            ++removed;
    }
    return removed;
}

void PyxLogger::Write(const log4cxx::LevelPtr& level, std::string_view message) {
    if (!log || !log->isEnabledFor(level))
        return;
    // A line the engine log hands back while the fallback below writes it is dropped.
    static thread_local bool fallingBack = false;
    if (fallingBack)
        return;
    try {
        // The text is UTF-8 already, as the library keeps it: no conversion
        // through the C locale, which would turn Chinese into "??".
        log->forcedLogLS(level, log4cxx::LogString(message),
                         log4cxx::spi::LocationInfo::getLocationUnavailable());
    } catch (const std::exception& error) {
        // The log file cannot take the line (a full or read-only data
        // folder): the library throws, and the appenders after the file's are
        // skipped. The caller goes on, and the line still reaches the engine log.
        fallingBack = true;
        static bool told = false;
        if (!told) {
            told = true;
            engine::Debug::LogError(std::string("the log file cannot be written: ") + error.what());
        }
        const int value = level->toInt();
        engine::EngineLog::Write(value >= log4cxx::Level::ERROR_INT  ? engine::LogType::Error
                                 : value >= log4cxx::Level::WARN_INT ? engine::LogType::Warning
                                                                     : engine::LogType::Log,
                                 message);
        fallingBack = false;
    }
}

void PyxLogger::Write(const log4cxx::LevelPtr& level, std::string_view message,
                      const std::exception& t) {
    if (log && log->isEnabledFor(level))
        Write(level, WithException(message, t));
}

void PyxLogger::Debug(std::string_view message) {
    Write(log4cxx::Level::getDebug(), message);
}
void PyxLogger::Info(std::string_view message) {
    Write(log4cxx::Level::getInfo(), message);
}
void PyxLogger::Warn(std::string_view message) {
    Write(log4cxx::Level::getWarn(), message);
}
void PyxLogger::Error(std::string_view message) {
    Write(log4cxx::Level::getError(), message);
}
void PyxLogger::Debug(std::string_view message, const std::exception& t) {
    Write(log4cxx::Level::getDebug(), message, t);
}
void PyxLogger::Info(std::string_view message, const std::exception& t) {
    Write(log4cxx::Level::getInfo(), message, t);
}
void PyxLogger::Warn(std::string_view message, const std::exception& t) {
    Write(log4cxx::Level::getWarn(), message, t);
}
void PyxLogger::Error(std::string_view message, const std::exception& t) {
    Write(log4cxx::Level::getError(), message, t);
}
void PyxLogger::DebugFormat(std::string_view formatted) {
    Write(log4cxx::Level::getDebug(), formatted);
}
void PyxLogger::InfoFormat(std::string_view formatted) {
    Write(log4cxx::Level::getInfo(), formatted);
}
void PyxLogger::WarnFormat(std::string_view formatted) {
    Write(log4cxx::Level::getWarn(), formatted);
}
void PyxLogger::ErrorFormat(std::string_view formatted) {
    Write(log4cxx::Level::getError(), formatted);
}
