#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "framework/TSingleton.h"

namespace Setting {

// The build's named boolean switches, from the packaged file
// "XML/DefineConfig.xml": every element <define name="..." value="true|false"/>,
// at any depth, is one switch. The first definition of a name wins; an empty
// name or a value that is no boolean is skipped. Three switches change the
// game: SupportOfflineVersion (the offline variant), SupportRealName
// (real-name login) and SupportPM (reserved). Main thread only.
class DefineConfigMgr : public Velkor::Framework::Utility::TSingleton<DefineConfigMgr> {
public:
    static constexpr const char* kDefineFile = "XML/DefineConfig.xml";
    // A packaged file is read within a frame or two; this only bounds a stuck read.
    static constexpr double kLoadTimeoutSeconds = 10.0;

    ~DefineConfigMgr() override = default;

    // Runs over frames: reads the file through the web request service, then
    // sets the three flags. An unreadable or malformed file is logged to the
    // engine log ("Error loading XML file: ...") and leaves every switch
    // undefined, so the flags are false. The start-up sequence awaits it.
    engine::Routine LoadData();

    // The loaded value of the switch, or defaultValue when the file did not define it.
    bool HasDefine(std::string_view define, bool defaultValue) const;

    // False until LoadData has finished; recomputed by each LoadData.
    static bool SupportPM() { return s_supportPM; }
    static bool SupportOfflineVersion() { return s_supportOfflineVersion; }
    static bool SupportRealName() { return s_supportRealName; }

    std::map<std::string, bool, std::less<>> mDefineDictionary;

private:
    // Fills mDefineDictionary; false (nothing added) when the text is no well-formed XML.
    bool ReadDefines(std::string_view text, std::string& error);
    void SetFlags();

    inline static bool s_supportPM = false;
    inline static bool s_supportOfflineVersion = false;
    inline static bool s_supportRealName = false;
};

}  // namespace Setting
