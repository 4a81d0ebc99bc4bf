#pragma once

#include "framework/device/IPrefsData.h"

namespace Velkor::Framework::Device {

// IPrefsData on the engine's preferences store (engine::Platform::prefs()),
// reached at every call so that a store opened anew is the one used.
class EnginePrefsData final : public IPrefsData {
public:
    bool HasData(std::string_view key) override;
    void WriteData(std::string_view key, std::string_view value) override;
    void WriteData(std::string_view key, std::int32_t value) override;
    void WriteData(std::string_view key, float value) override;
    std::string ReadString(std::string_view key, std::string_view defaultValue) override;
    std::int32_t ReadInt(std::string_view key, std::int32_t defaultValue) override;
    float ReadFloat(std::string_view key, float defaultValue) override;
    void DeleteData(std::string_view key) override;
    void Erase() override;
    bool Save() override;
};

}  // namespace Velkor::Framework::Device
