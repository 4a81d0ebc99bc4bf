#pragma once

namespace engine {

// What ends the process through std::terminate (an exception that leaves a
// thread's function or a noexcept function, or a direct call) is reported
// first: an Exception line with the exception and where it was thrown, and
// the uncaught-exception notification, both on the terminating thread, before
// the handler that was installed before this one (the runtime's, which prints
// the exception and aborts).
class TerminateHandler {
public:
    // Once per process; later calls do nothing.
    static void Install();
};

}  // namespace engine
