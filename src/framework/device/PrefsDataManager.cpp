/*
 * Backs the static preference calls with one store object that is created on first use and shared
 * by them all. Bools have no type of their own in that store and travel through the integer calls.
 * Save keeps a failure in a flag, which stays up until TakeSaveFailure collects it.
 */
#include "framework/device/PrefsDataManager.h"

#include "framework/device/EnginePrefsData.h"

namespace Velkor::Framework::Device {

IPrefsData& PrefsDataManager::data() {
    // Deliberately leaked, like the managers that reach it.
    static IPrefsData* const store = new EnginePrefsData();
    return *store;
}

bool PrefsDataManager::HasData(std::string_view key) {
    return data().HasData(key);
}

void PrefsDataManager::WriteData(std::string_view key, std::string_view value) {
    data().WriteData(key, value);
}

void PrefsDataManager::WriteData(std::string_view key, std::int32_t value) {
    data().WriteData(key, value);
}

void PrefsDataManager::WriteData(std::string_view key, float value) {
    data().WriteData(key, value);
}

void PrefsDataManager::WriteData(std::string_view key, bool value) {
    // IPrefsData has no bool overload, so the value goes in as an integer.
    data().WriteData(key, static_cast<std::int32_t>(value ? 1 : 0));
}

std::string PrefsDataManager::ReadString(std::string_view key, std::string_view defaultValue) {
    return data().ReadString(key, defaultValue);
}

std::int32_t PrefsDataManager::ReadInt(std::string_view key, std::int32_t defaultValue) {
    return data().ReadInt(key, defaultValue);
}

float PrefsDataManager::ReadFloat(std::string_view key, float defaultValue) {
    return data().ReadFloat(key, defaultValue);
}

bool PrefsDataManager::ReadBool(std::string_view key, bool defaultValue) {
    // The default makes the same trip as a stored value: for an absent key, true becomes 1 and
    // compares equal to 1.
    return ReadInt(key, defaultValue ? 1 : 0) == 1;
}

void PrefsDataManager::DeleteData(std::string_view key) {
    data().DeleteData(key);
}

void PrefsDataManager::Erase() {
    data().Erase();
}

void PrefsDataManager::Save() {
    // A later successful Save does not lower the flag, so an earlier failure is still reported.
    if (!data().Save())
        s_saveFailed = true;
}

bool PrefsDataManager::TakeSaveFailure() {
    // Read before the reset; two failed saves in a row yield one true, then false.
    const bool failed = s_saveFailed;
    s_saveFailed = false;
    return failed;
}

}  // namespace Velkor::Framework::Device
