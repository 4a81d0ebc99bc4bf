/*
 * Keeps one callback for the process in a function-local static, built on first use; Set replaces
 * the one before.
 */
#include "engine/ui/ClickHook.h"

#include <utility>

namespace engine {

namespace {

std::function<void()>& hook() {
    static std::function<void()> installed;
    return installed;
}

}  // namespace

void ClickHook::Set(std::function<void()> installed) {
    hook() = std::move(installed);
}

void ClickHook::Raise() {
    if (const std::function<void()>& run = hook())
        run();
}

}  // namespace engine
