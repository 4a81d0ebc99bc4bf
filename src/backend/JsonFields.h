#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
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
// Backend answers and their cached copies are outside input, read alike and
// leniently: a key that is missing or null keeps the field's default (0, or
// absent); a number written as text is a number; a value of any other wrong
// kind keeps the default with one log line naming the field; nothing here
// throws. Only an answer's `code` decides what the caller does, so an answer
// whose `code` cannot be read is refused (ParseAnswer) rather than taken for
// the default 0. Writing is compact, every field in order, absent texts and
// records as null.
namespace Velkor::Framework::Update {

template <class T>
struct JsonRecord;

namespace JsonFields {

template <class T>
concept Record = std::derived_from<T, JsonRecord<T>>;

// The value under `key`, or nullptr when it is missing or null.
const nlohmann::json* Find(const nlohmann::json& object, const char* key);
void LogWrongKind(std::string_view record, const char* key, const nlohmann::json& value);
// An int32 as JSON writes it: an integer in range, or a whole number written
// as a float (12.0); nullopt for 12.9, 1e12, "12", true.
std::optional<std::int32_t> AsInt32(const nlohmann::json& value);
// AsInt32, and also a decimal integer written as text ("3", " -3 "), as
// backends written in PHP send numbers.
std::optional<std::int32_t> AsLenientInt32(const nlohmann::json& value);

// The body as a JSON object; nullopt for an empty or blank body, the literal
// null, text that is no JSON, or JSON that is no object (the last two logged).
std::optional<nlohmann::json> ParseObject(std::string_view text, std::string_view record);

// How long a text from outside may be, in characters, by what it is. Names
// and codes are shown in a field and sent back in request addresses.
inline constexpr std::size_t kNameChars = 48;
inline constexpr std::size_t kTextChars = 4096;

// Fills a record's fields from one JSON object. Each value of the wrong kind
// is logged and, when `wrongKind` is given, sets it.
class Reader {
public:
    Reader(const nlohmann::json& object, std::string_view record, bool* wrongKind = nullptr)
        : object_(object), record_(record), wrongKind_(wrongKind) {}

    void operator()(const char* key, std::int32_t& field);
    // A text longer than `maxChars`, with a control character (a line break
    // or tab too, in a name) or with bytes that are no UTF-8 keeps the
    // default, logged like a wrong kind.
    void operator()(const char* key, std::optional<std::string>& field,
                    std::size_t maxChars = kTextChars);
    template <Record T>
    void operator()(const char* key, std::optional<T>& field) {
        const nlohmann::json* value = Find(object_, key);
        if (value == nullptr)
            return;
        if (!value->is_object()) {
            wrong(key, *value);
            return;
        }
        field = T::FromJson(*value, wrongKind_);
    }

private:
    void wrong(const char* key, const nlohmann::json& value);

    const nlohmann::json& object_;
    std::string_view record_;
    bool* wrongKind_;
};

// Emits a record's fields into one JSON object, in the order visited.
class Writer {
public:
    void operator()(const char* key, std::int32_t field) { out[key] = field; }
    void operator()(const char* key, const std::optional<std::string>& field,
                    std::size_t maxChars = kTextChars);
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
    // nullopt when the value is no JSON object. A value of the wrong kind,
    // here or in a nested record, keeps its default and sets `*wrongKind`.
    static std::optional<T> FromJson(const nlohmann::json& value, bool* wrongKind = nullptr) {
        if (!value.is_object())
            return std::nullopt;
        T record;
        JsonFields::Reader reader(value, T::kRecordName, wrongKind);
        T::Fields(record, reader);
        return record;
    }
    // A cached copy, read leniently; nullopt as for ParseObject.
    static std::optional<T> Parse(std::string_view text) {
        std::optional<nlohmann::json> object = JsonFields::ParseObject(text, T::kRecordName);
        if (!object)
            return std::nullopt;
        return FromJson(*object);
    }
    // A backend answer, read as leniently as a cached copy; nullopt as for
    // Parse, and also when a `code` is there but no int32, since its default
    // 0 means success to most callers.
    static std::optional<T> ParseAnswer(std::string_view text) {
        std::optional<nlohmann::json> object = JsonFields::ParseObject(text, T::kRecordName);
        if (!object)
            return std::nullopt;
        if (const nlohmann::json* code = JsonFields::Find(*object, "code");
            code != nullptr && !JsonFields::AsLenientInt32(*code)) {
            JsonFields::LogWrongKind(T::kRecordName, "code", *code);
            return std::nullopt;
        }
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
