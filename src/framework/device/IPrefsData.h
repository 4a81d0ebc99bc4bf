#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Velkor::Framework::Device {

// The preferences store as the system sees it: integers, floats and texts
// under one key space. Writes become durable at Save.
class IPrefsData {
public:
    virtual ~IPrefsData() = default;

    virtual bool HasData(std::string_view key) = 0;
    virtual void WriteData(std::string_view key, std::string_view value) = 0;
    virtual void WriteData(std::string_view key, std::int32_t value) = 0;
    virtual void WriteData(std::string_view key, float value) = 0;
    virtual std::string ReadString(std::string_view key, std::string_view defaultValue) = 0;
    virtual std::int32_t ReadInt(std::string_view key, std::int32_t defaultValue) = 0;
    virtual float ReadFloat(std::string_view key, float defaultValue) = 0;
    virtual void DeleteData(std::string_view key) = 0;
    virtual void Erase() = 0;
    // False when the changes could not be made durable (they are kept).
    virtual bool Save() = 0;

protected:
    IPrefsData() = default;
    IPrefsData(const IPrefsData&) = default;
    IPrefsData& operator=(const IPrefsData&) = default;
};

}  // namespace Velkor::Framework::Device
