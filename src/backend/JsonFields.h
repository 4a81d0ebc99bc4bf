#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reading and writing of the backend's JSON records by field name. A record
// derives from JsonRecord<Self>, names itself in kRecordName (for log lines)
// and lists its fields once, in wire order, in
//
//     template <class Self, class Visitor>
//     static void Fields(Self& self, Visitor& visit) { visit("id", self.id); ... }
//
// which serves both directions. Field kinds: std::int32_t, optional text,
// optional nested record.
//
// Backend answers and their cached copies are outside input: a key that is
// missing or null keeps the field's default (0, or absent); a value of the
// wrong kind does the same with a log line; nothing here throws. Writing is
// compact, every field in order, absent texts and records as null.
namespace Velkor::Framework::Update {

template <class T>
struct JsonRecord;

namespace JsonFields {

template <class T>
concept Record = std::derived_from<T, JsonRecord<T>>;

// The value under `key`, or nullptr when it is missing or null.
const nlohmann::json* Find(const nlohmann::json& object, const char* key);
void LogWrongKind(std::string_view record, const char* key, const nlohmann::json& value);

// The body as a JSON object; nullopt for an empty or blank body, the literal
// null, text that is no JSON, or JSON that is no object (the last two logged).
std::optional<nlohmann::json> ParseObject(std::string_view text, std::string_view record);

// Fills a record's fields from one JSON object.
class Reader {
public:
    Reader(const nlohmann::json& object, std::string_view record)
        : object_(object), record_(record) {}

    void operator()(const char* key, std::int32_t& field);
    void operator()(const char* key, std::optional<std::string>& field);
    template <Record T>
    void operator()(const char* key, std::optional<T>& field) {
        const nlohmann::json* value = Find(object_, key);
        if (value == nullptr)
            return;
        if (!value->is_object()) {
            LogWrongKind(record_, key, *value);
            return;
        }
        field = T::FromJson(*value);
    }

private:
    const nlohmann::json& object_;
    std::string_view record_;
};

// Emits a record's fields into one JSON object, in the order visited.
class Writer {
public:
    void operator()(const char* key, std::int32_t field) { out[key] = field; }
    void operator()(const char* key, const std::optional<std::string>& field);
    template <Record T>
    void operator()(const char* key, const std::optional<T>& field) {
        if (field)
            out[key] = field->ToJson();
        else
            out[key] = nullptr;
    }

    nlohmann::ordered_json out = nlohmann::ordered_json::object();
};

}  // namespace JsonFields

// The reading and writing every backend record shares; see above.
template <class T>
struct JsonRecord {
    // nullopt when the value is no JSON object.
    static std::optional<T> FromJson(const nlohmann::json& value) {
        if (!value.is_object())
            return std::nullopt;
        T record;
        JsonFields::Reader reader(value, T::kRecordName);
        T::Fields(record, reader);
        return record;
    }
    // An answer body or a cached copy; nullopt as for ParseObject.
    static std::optional<T> Parse(std::string_view text) {
        std::optional<nlohmann::json> object = JsonFields::ParseObject(text, T::kRecordName);
        if (!object)
            return std::nullopt;
        return FromJson(*object);
    }

    nlohmann::ordered_json ToJson() const {
        JsonFields::Writer writer;
        T::Fields(static_cast<const T&>(*this), writer);
        return std::move(writer.out);
    }
    // Compact JSON text, fields in order. Text that is no valid UTF-8 is
    // written with replacement characters rather than refused.
    std::string ToJsonText() const {
        return ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

    bool operator==(const JsonRecord&) const = default;
};

}  // namespace Velkor::Framework::Update
