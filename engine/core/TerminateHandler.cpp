/*
 * Reports an uncaught exception through EngineLog when the process terminates, then passes control
 * to the handler that was installed before.
 */
#include "engine/core/TerminateHandler.h"

#include <atomic>
#include <cstdlib>
#include <exception>
#include <mutex>

#include "engine/core/EngineLog.h"

namespace engine {
namespace {

std::terminate_handler previous = nullptr;
std::atomic<bool> reporting{false};

[[noreturn]] void OnTerminate() {
    // A second thread, or a failure while reporting, ends at once.
    if (!reporting.exchange(true)) {
        try {
            EngineLog::ReportUncaught(std::current_exception(), "  at std::terminate");
        } catch (...) {
        }
    }
    if (previous != nullptr)
        previous();
    // Reached when there is no previous handler or it returns; a terminate handler must not
    // return.
    std::abort();
}

}  // namespace

void TerminateHandler::Install() {
    static std::once_flag once;
    // Once only: a second set_terminate would return OnTerminate itself as previous, which would
    // then call itself.
    std::call_once(once, [] { previous = std::set_terminate(&OnTerminate); });
}

}  // namespace engine
