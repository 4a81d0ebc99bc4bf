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
// The same for values with a range: one outside [lowest, highest] is as
// wrong as one of the wrong kind (a flipped bit can make a level 0).
int ReadIntIn(const nlohmann::json& object, std::string_view record, const char* key, int lowest,
              int highest, int fallback);
float ReadFloatIn(const nlohmann::json& object, std::string_view record, const char* key,
                  float lowest, float highest, float fallback);
std::string ReadString(const nlohmann::json& object, std::string_view record, const char* key,
                       const std::string& fallback);

// Floats are written through their shortest text, so 0.7f is stored as 0.7
// rather than as the nearest double, 0.699999988079071.
double ForWriting(float value);

}  // namespace SaveFields
