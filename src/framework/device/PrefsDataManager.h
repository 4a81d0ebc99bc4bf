#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/device/IPrefsData.h"

namespace Velkor::Framework::Device {

// The system's preferences, keyed by the constants of PrefsDefine. A key
// that is absent reads as the caller's default. Writes become durable at
// Save; callers save after writes that must survive a crash. Main thread only.
class PrefsDataManager {
public:
    PrefsDataManager() = delete;

    static bool HasData(std::string_view key);
    static void WriteData(std::string_view key, std::string_view value);
    // Without it a literal text would be stored as the bool true.
    static void WriteData(std::string_view key, const char* value) {
        WriteData(key, std::string_view(value));
    }
    static void WriteData(std::string_view key, std::int32_t value);
    static void WriteData(std::string_view key, float value);
    // Stored as the integer 1 or 0.
    static void WriteData(std::string_view key, bool value);
    static std::string ReadString(std::string_view key, std::string_view defaultValue);
    static std::int32_t ReadInt(std::string_view key, std::int32_t defaultValue);
    static float ReadFloat(std::string_view key, float defaultValue);
    // Whether the stored integer is 1; any other integer reads as false.
    static bool ReadBool(std::string_view key, bool defaultValue);
    static void DeleteData(std::string_view key);
    static void Erase();
    static void Save();
    // True once after a Save that could not be written, until asked again.
    static bool TakeSaveFailure();

    // The store in use: the engine's, made on first use.
    static IPrefsData& data();

private:
    inline static bool s_saveFailed = false;
};

}  // namespace Velkor::Framework::Device
