/*
 * Picks the backend address from the first source that gives one and checks its form. Resolve
 * passes a non-empty candidate to IsUsable and, when that refuses it, logs the reason, keeps it in
 * refusal and returns an empty address. Only the text is examined; no connection is tried.
 */
#include "backend/BackendAddress.h"

#include <cstdlib>

#include "diagnostics/LogText.h"
#include "engine/core/EngineLog.h"

#ifndef SHUDU_BACKEND_URL_DEFAULT
#define SHUDU_BACKEND_URL_DEFAULT ""
#endif

std::string BackendAddress::BuildDefault() {
    return SHUDU_BACKEND_URL_DEFAULT;
}

bool BackendAddress::IsUsable(std::string_view address) {
    // Requests add their path and query after the address: one that holds a
    // query, a fragment or a blank would move or cut off every query.
    for (unsigned char c : address) {
        // Being unsigned, bytes from 0x80 up do not compare as negative and pass this test.
        if (c == '?' || c == '#' || c <= ' ' || c == 0x7f)
            return false;
    }
    for (std::string_view scheme : {"http://", "https://"}) {
        if (address.starts_with(scheme) && address.size() > scheme.size() &&
            address[scheme.size()] != '/')
            return true;
    }
    return false;
}

std::string BackendAddress::Resolve(const std::optional<std::string>& flag) {
    std::string address;
    const char* from = "--backend";
    if (flag) {
        // A flag given with an empty value still wins and means no backend, whereas an empty
        // environment variable falls through to the build default.
        address = *flag;
    } else if (const char* env = std::getenv(kEnvironmentVariable); env != nullptr && *env) {
        address = env;
        from = kEnvironmentVariable;
    } else {
        address = BuildDefault();
        from = "the build default";
    }
    refusal.clear();
    if (address.empty() || IsUsable(address))
        return address;
    refusal = std::string("Backend address from ") + from +
              " is not an http:// or https:// address; running without a backend: \"" +
              LogText::Escape(address) + "\"";
    engine::Debug::LogError(refusal);
    return {};
}
