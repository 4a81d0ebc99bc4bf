// The log configuration ("XML/Vorell") as PyxLogger reads it at start-up,
// with the counters it substitutes for ${LogName} and ${LogTimes} taken from
// the preferences store. An input is lines `LogName=<value>` and
// `LogTimes=<value>` (a whole int32 stored as an int, any other as text),
// a line `---`, then the configuration text. After Init the counters must
// have moved on by one (a name that is no number starts again from the
// first), the substituted name must be the one read, and lines of every
// level must be taken, whether the configuration was applied or not.
#include <log4cxx/logmanager.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "diagnostics/PyxLogger.h"
#include "engine/core/EngineLog.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PrefsStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr std::string_view kSeparator = "\n---\n";

// Appenders that reach the network or other processes are not this test's
// to open: an input naming one is skipped.
bool NamesOutsideAppender(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view word : {"socket", "telnet", "smtp", "odbc", "syslog", "ntevent"}) {
        if (lower.find(word) != std::string::npos)
            return true;
    }
    return false;
}

void StoreCounter(engine::PrefsStore& prefs, const char* key, std::string_view value) {
    if (const std::optional<std::int32_t> number = fuzz_support::WholeInt(value))
        prefs.SetInt(key, *number);
    else
        prefs.SetString(key, value);
}

// The counter after a start that read `before` (absent or no int: the default).
std::int32_t Next(std::int32_t before, std::int32_t first) {
    return before == std::numeric_limits<std::int32_t>::max() ? first : before + 1;
}

std::filesystem::path root;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The configured engine-log appender echoes every line; the console would slow the run.
    engine::EngineLog::SetConsoleLevel(engine::LogType::Exception);
    // A file name relative to the working folder lands there: run.sh runs
    // each target from a folder of its own.
    root = fuzz_support::PrepareFolders("shudu-fuzz-logconfig");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find(kSeparator);
    const std::string_view lines =
        split == std::string_view::npos ? std::string_view() : input.substr(0, split);
    const std::string_view config =
        split == std::string_view::npos ? input : input.substr(split + kSeparator.size());
    if (NamesOutsideAppender(config))
        return 0;
    {
        std::ofstream out(root / "content" / (std::string(PyxLogger::kConfigPath) + ".xml"),
                          std::ios::binary | std::ios::trunc);
        out << config;
    }

    engine::PrefsStore& prefs = engine::Platform::prefs();
    prefs.DeleteKey(PyxLogger::kLogNameKey);
    prefs.DeleteKey(PyxLogger::kLogTimesKey);
    for (const auto& [key, value] : fuzz_support::KeyValueLines(lines)) {
        if (key == PyxLogger::kLogNameKey)
            StoreCounter(prefs, PyxLogger::kLogNameKey, value);
        else if (key == PyxLogger::kLogTimesKey)
            StoreCounter(prefs, PyxLogger::kLogTimesKey, value);
    }
    const std::int32_t name = prefs.GetInt(PyxLogger::kLogNameKey, PyxLogger::kFirstLogName);
    const std::int32_t times = prefs.GetInt(PyxLogger::kLogTimesKey, 0);

    {
        PyxLogger logger(false);
        logger.Init();
        if (prefs.GetInt(PyxLogger::kLogNameKey, -1) != Next(name, PyxLogger::kFirstLogName))
            std::abort();
        if (prefs.GetInt(PyxLogger::kLogTimesKey, -1) != Next(times, 0))
            std::abort();
        const char* substituted = std::getenv(PyxLogger::kLogNameKey);
        if (substituted == nullptr || substituted != "Log-" + std::to_string(name))
            std::abort();
        const std::runtime_error error("fuzz");
        logger.Debug("调试 line");
        logger.Info("信息 line");
        logger.Warn("警告 line", error);
        logger.Error("错误 line");
        logger.ErrorFormat("格式 {0}");
    }
    log4cxx::LogManager::resetConfiguration();
    return 0;
}
