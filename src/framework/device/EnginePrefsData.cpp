#include "framework/device/EnginePrefsData.h"

#include "engine/platform/Platform.h"
#include "engine/platform/PrefsStore.h"

namespace Velkor::Framework::Device {
namespace {

// Use the reference within the call and do not keep it, since a store opened later may be a
// different object.
engine::PrefsStore& store() {
    return engine::Platform::prefs();
}

}  // namespace

bool EnginePrefsData::HasData(std::string_view key) {
    return store().HasKey(key);
}

void EnginePrefsData::WriteData(std::string_view key, std::string_view value) {
    store().SetString(key, value);
}

void EnginePrefsData::WriteData(std::string_view key, std::int32_t value) {
    store().SetInt(key, value);
}

void EnginePrefsData::WriteData(std::string_view key, float value) {
    store().SetFloat(key, value);
}

std::string EnginePrefsData::ReadString(std::string_view key, std::string_view defaultValue) {
    return store().GetString(key, defaultValue);
}

std::int32_t EnginePrefsData::ReadInt(std::string_view key, std::int32_t defaultValue) {
    return store().GetInt(key, defaultValue);
}

float EnginePrefsData::ReadFloat(std::string_view key, float defaultValue) {
    return store().GetFloat(key, defaultValue);
}

void EnginePrefsData::DeleteData(std::string_view key) {
    store().DeleteKey(key);
}

void EnginePrefsData::Erase() {
    // Clears the whole key space, including keys that other code, such as the logger, keeps in the
    // same store.
    store().DeleteAll();
}

bool EnginePrefsData::Save() {
    // A failed save keeps the changes for the next one and is logged by the store.
    return store().Save();
}

}  // namespace Velkor::Framework::Device
