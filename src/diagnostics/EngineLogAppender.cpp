#include "diagnostics/EngineLogAppender.h"

#include <log4cxx/level.h>
#include <log4cxx/spi/loggingevent.h>

#include <optional>

#include "engine/core/EngineLog.h"

namespace diagnostics {
namespace {

std::optional<engine::LogType> EngineLevel(const log4cxx::LevelPtr& level) {
    switch (level->toInt()) {
        case log4cxx::Level::DEBUG_INT:
        case log4cxx::Level::INFO_INT:
            return engine::LogType::Log;
        case log4cxx::Level::WARN_INT:
            return engine::LogType::Warning;
        case log4cxx::Level::ERROR_INT:
            return engine::LogType::Error;
        default:
            return std::nullopt;
    }
}

thread_local bool appending = false;

}  // namespace

EngineLogAppender::Muted::Muted() {
    appending = true;
}
EngineLogAppender::Muted::~Muted() {
    appending = false;
}

void EngineLogAppender::append(const log4cxx::spi::LoggingEventPtr& event,
                               log4cxx::helpers::Pool& pool) {
    const std::optional<engine::LogType> type = EngineLevel(event->getLevel());
    if (!type || appending)
        return;
    log4cxx::LogString text;
    if (const log4cxx::LayoutPtr layout = getLayout())
        layout->format(text, event, pool);
    else
        text = event->getRenderedMessage();
    // The engine log ends its own lines.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    struct Guard {
        Guard() { appending = true; }
        ~Guard() { appending = false; }
    } guard;
    engine::EngineLog::Write(*type, text);
}

// Last in the file: it opens a namespace log4cxx inside this one, which
// would hide the library's for the code after it.
IMPLEMENT_LOG4CXX_OBJECT(EngineLogAppender)

}  // namespace diagnostics
