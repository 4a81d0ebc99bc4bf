#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// Field readers for the stored records. A save is outside input: a key that
// is missing or holds the wrong kind of value ("12" for an int, null, 1 for
// a bool) yields the record's default and a log line naming the record and
// key, never an exception.
namespace SaveFields {

int ReadInt(const nlohmann::json& object, std::string_view record, const char* key, int fallback);
float ReadFloat(const nlohmann::json& object, std::string_view record, const char* key,
                float fallback);
bool ReadBool(const nlohmann::json& object, std::string_view record, const char* key,
              bool fallback);
std::string ReadString(const nlohmann::json& object, std::string_view record, const char* key,
                       const std::string& fallback);

// Floats are written through their shortest text, so 0.7f is stored as 0.7
// rather than as the nearest double, 0.699999988079071.
double ForWriting(float value);

}  // namespace SaveFields
