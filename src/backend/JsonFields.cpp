#include "backend/JsonFields.h"

#include <type_traits>

#include "core/SaveFields.h"
#include "diagnostics/VKLog.h"

namespace Velkor::Framework::Update::JsonFields {

using nlohmann::json;

const json* Find(const json& object, const char* key) {
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

void LogWrongKind(std::string_view record, const char* key, const json& value) {
    VKLog::WarnFormat("{0}: key \"{1}\" holds a {2}, left absent", record, key, value.type_name());
}

std::optional<json> ParseObject(std::string_view text, std::string_view record) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return std::nullopt;
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        VKLog::WarnFormat("{0}: the text is no JSON ({1} bytes)", record, text.size());
        return std::nullopt;
    }
    if (value.is_null())
        return std::nullopt;
    if (!value.is_object()) {
        VKLog::WarnFormat("{0}: the text is a JSON {1}, not an object", record, value.type_name());
        return std::nullopt;
    }
    return value;
}

void Reader::operator()(const char* key, std::int32_t& field) {
    static_assert(std::is_same_v<std::int32_t, int>, "the save readers work on int");
    if (Find(object_, key) != nullptr)
        field = SaveFields::ReadInt(object_, record_, key, field);
}

void Reader::operator()(const char* key, std::optional<std::string>& field) {
    const json* value = Find(object_, key);
    if (value == nullptr)
        return;
    if (value->is_string())
        field = value->get<std::string>();
    else
        LogWrongKind(record_, key, *value);
}

void Writer::operator()(const char* key, const std::optional<std::string>& field) {
    if (field)
        out[key] = *field;
    else
        out[key] = nullptr;
}

}  // namespace Velkor::Framework::Update::JsonFields
