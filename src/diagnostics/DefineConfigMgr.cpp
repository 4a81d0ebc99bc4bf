/*
 * Loads named booleans from a packaged XML file into a map and copies three of them into static
 * flags. LoadData is a coroutine: it empties the map, requests the file, waits for the answer,
 * lets ReadDefines fill the map and ends with SetFlags. While it waits, HasDefine already sees the
 * emptied map, but the flags keep the values of the previous load.
 */
#include "diagnostics/DefineConfigMgr.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include <fmt/format.h>

#include "diagnostics/FileManager.h"
#include "engine/core/EngineLog.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebRequest.h"

namespace Setting {
namespace {

// The cast is needed because std::isspace is undefined for negative values, which char can hold
// for bytes beyond ASCII.
bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0 || c == '\0';
}

// The four-iterator std::equal also compares lengths, so "true1" does not pass for "true".
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

// "true" or "false" in any letter case, blanks around allowed.
std::optional<bool> ParseBool(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    if (EqualsIgnoringCase(text, "true"))
        return true;
    if (EqualsIgnoringCase(text, "false"))
        return false;
    return std::nullopt;
}

std::string FileUrl(const std::string& path) {
    std::error_code error;
    // A relative path is resolved against the current directory; if that fails, the path goes into
    // the URL as given.
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return engine::WebRequest::FileUrl(error ? path : absolute.string());
}

}  // namespace

engine::Routine DefineConfigMgr::LoadData() {
    mDefineDictionary.clear();
    const std::string path = Velkor::Framework::Utility::FileManager::GetIFSWorkPath(kDefineFile);
    std::optional<engine::WebRequestResult> answer;
    // The callback writes to a local by reference. That local lives in the coroutine frame, so it
    // outlasts the suspension below.
    engine::WebRequestHandle request = engine::Platform::web().Get(
        FileUrl(path), kLoadTimeoutSeconds,
        [&answer](const engine::WebRequestResult& result) { answer = result; });
    // A request cancelled with the service ends without an answer.
    co_await engine::WaitUntil{[&] { return answer.has_value() || request.isDone(); }};

    std::string error;
    if (!answer)
        error = "the request was cancelled";
    else if (!answer->success)
        error = answer->error;
    else
        ReadDefines(answer->text, error);
    if (!error.empty())
        engine::Debug::LogError("Error loading XML file: " + error);
    // Reached after a failure too: the map is empty then, so the flags drop to false instead of
    // keeping an earlier load's values.
    SetFlags();
}

bool DefineConfigMgr::ReadDefines(std::string_view text, std::string& error) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = fmt::format("{} at offset {}", parsed.description(), parsed.offset);
        return false;
    }
    // Document order, any depth.
    for (const pugi::xpath_node& node : document.select_nodes("//define")) {
        const pugi::xml_node define = node.node();
        // pugixml gives "" for a missing attribute, so a define without a name is skipped here,
        // and one without a value fails in ParseBool.
        const std::string name = define.attribute("name").value();
        if (name.empty())
            continue;
        // A bad value does not reserve its name: value="x" followed by value="true" for the same
        // name stores true.
        if (std::optional<bool> value = ParseBool(define.attribute("value").value()))
            mDefineDictionary.emplace(name, *value);  // keeps the first definition
    }
    return true;
}

bool DefineConfigMgr::HasDefine(std::string_view define, bool defaultValue) const {
    const auto found = mDefineDictionary.find(define);
    // The default serves absent names only; a stored false is returned even when defaultValue is
    // true.
    return found != mDefineDictionary.end() ? found->second : defaultValue;
}

void DefineConfigMgr::SetFlags() {
    s_supportPM = HasDefine("SupportPM", false);
    s_supportOfflineVersion = HasDefine("SupportOfflineVersion", false);
    s_supportRealName = HasDefine("SupportRealName", false);
}

}  // namespace Setting
