#pragma once

#include <log4cxx/appenderskeleton.h>

namespace diagnostics {

// The class macros of the logging library name `helpers` unqualified.
namespace helpers = log4cxx::helpers;

// A log4cxx appender that writes each rendered event to the engine log:
// DEBUG and INFO at info level, WARN as a warning, ERROR as an error; events
// of other levels are dropped. Configurations name it by its class,
// class="EngineLogAppender"; without a layout the bare message is written.
//
// A line that an engine log handler sends back into the logger on the same
// thread is dropped rather than looping.
class EngineLogAppender : public log4cxx::AppenderSkeleton {
public:
    // While one lives, this thread's events are not handed to the engine
    // log (lines that came from it, written again into the log file).
    struct Muted {
        Muted();
        ~Muted();
        Muted(const Muted&) = delete;
        Muted& operator=(const Muted&) = delete;
    };

    DECLARE_LOG4CXX_OBJECT(EngineLogAppender)
    BEGIN_LOG4CXX_CAST_MAP()
    LOG4CXX_CAST_ENTRY(EngineLogAppender)
    LOG4CXX_CAST_ENTRY_CHAIN(AppenderSkeleton)
    END_LOG4CXX_CAST_MAP()

    EngineLogAppender() = default;

    void close() override {}
    bool requiresLayout() const override { return false; }

protected:
    void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool& pool) override;
};

}  // namespace diagnostics
