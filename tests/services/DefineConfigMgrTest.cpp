/*
 * Checks how boolean defines are loaded from an XML file and answered as flags. Each test writes a
 * DefineConfig.xml into a temporary streaming-assets folder, Load runs LoadData in a coroutine and
 * steps frames until it ends, and the test then reads the flags and the captured error log. The
 * folder has to be set before FileManager is created, so the fixture rebuilds that singleton
 * whenever the path changes.
 */
#include "diagnostics/DefineConfigMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "diagnostics/FileManager.h"
#include "engine/core/Application.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/headless/HeadlessRuntime.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::LogType;
using Setting::DefineConfigMgr;
using Velkor::Framework::Utility::FileManager;

// Runs the loading routine as the start-up sequence does: awaited inside a routine.
class Loader final : public engine::MonoBehaviour {
public:
    bool done = false;
    // Returns while the load is still under way; done turns true only after the awaited LoadData
    // has ended.
    void Begin() { StartCoroutine(Run()); }

private:
    engine::Routine Run() {
        co_await DefineConfigMgr::Instance().LoadData();
        done = true;
    }
};

class DefineConfigMgrTest : public services_test::ServicesTest {
protected:
    // The path is set before ResetFolders, because the new FileManager takes its folders when it
    // is created.
    DefineConfigMgrTest() {
        std::filesystem::create_directories(content.path() / "XML");
        engine::Application::SetStreamingAssetsPath(content.str());
        ResetFolders();
    }
    // The override is dropped before FileManager is rebuilt, so later tests don't inherit a path
    // into the deleted temporary folder.
    ~DefineConfigMgrTest() override {
        engine::Application::SetStreamingAssetsPath("");
        ResetFolders();
        if (DefineConfigMgr::HasInstance())
            DefineConfigMgr::Instance().Dispose();
    }
    // Disposing alone isn't enough: the Instance call at the end creates the manager again, which
    // reads the current paths.
    static void ResetFolders() {
        if (FileManager::HasInstance())
            FileManager::Instance().Dispose();
        FileManager::Instance();
    }

    void WriteDefines(const std::string& body) { content.write("XML/DefineConfig.xml", body); }
    // Runs LoadData to its end; false when it did not end within a second.
    bool Load() {
        auto& loader = engine::GameObject::Create("loader").AddComponent<Loader>();
        loader.Begin();
        // Pins that Begin doesn't finish the load by itself, so callers have to wait for it.
        EXPECT_FALSE(loader.done) << "the file is read over frames";
        // The cap of 60 frames turns a load that never ends into a false result instead of a hang.
        for (int frame = 0; frame < 60 && !loader.done; ++frame)
            runtime.Step();
        return loader.done;
    }

    // Members go in reverse order, so the engine stops before the log capture and the folder
    // disappear.
    platform_test::TempFolder content;
    testing_support::LogCapture log;
    engine::HeadlessRuntime runtime;
};

TEST_F(DefineConfigMgrTest, FirstDefinitionWinsAndValuesThatAreNoBooleanAreIgnored) {
    WriteDefines(R"(<?xml version="1.0" encoding="UTF-8"?>
<config>
  <define name="SupportRealName" value="false"/>
  <define name="SupportRealName" value="true"/>
  <define name="SupportOfflineVersion" value="yes"/>
  <define name="SupportOfflineVersion" value="true"/>
  <group><section><define name="SupportPM" value="  TRUE "/></section></group>
  <define name="" value="true"/>
  <define value="true"/>
  <define name="Custom" value="False"/>
</config>)");
    ASSERT_TRUE(Load());

    EXPECT_FALSE(DefineConfigMgr::SupportRealName());
    EXPECT_TRUE(DefineConfigMgr::SupportOfflineVersion())
        << "the later valid definition counts when the first is no boolean";
    EXPECT_TRUE(DefineConfigMgr::SupportPM()) << "any depth, any letter case, blanks around";
    const DefineConfigMgr& defines = DefineConfigMgr::Instance();
    // The second argument is only the answer for an unknown name. Custom is stored as false, which
    // beats the true passed here, while Undefined falls back to true.
    EXPECT_FALSE(defines.HasDefine("Custom", true));
    EXPECT_TRUE(defines.HasDefine("Undefined", true));
    // SupportRealName, SupportOfflineVersion, SupportPM and Custom. Duplicates, the empty name and
    // the missing name add no entry.
    EXPECT_EQ(defines.mDefineDictionary.size(), 4u);
    EXPECT_TRUE(log.messages(LogType::Error).empty());
}

TEST_F(DefineConfigMgrTest, ANonBooleanValueAloneLeavesItsFlagFalse) {
    WriteDefines(R"(<defines><define name="SupportOfflineVersion" value="yes"/></defines>)");
    ASSERT_TRUE(Load());
    EXPECT_FALSE(DefineConfigMgr::SupportOfflineVersion());
    // The rejected "yes" leaves no true behind, neither in the flag nor in a lookup by name.
    EXPECT_FALSE(DefineConfigMgr::Instance().HasDefine("SupportOfflineVersion", false));
}

TEST_F(DefineConfigMgrTest, AnUnreadableOrMalformedFileIsLoggedAndTurnsEveryFlagOff) {
    // The flag is first loaded as true, so that the false after the failed load proves the old
    // values were dropped.
    WriteDefines(R"(<d><define name="SupportRealName" value="true"/></d>)");
    ASSERT_TRUE(Load());
    ASSERT_TRUE(DefineConfigMgr::SupportRealName());

    std::filesystem::remove(content.path() / "XML" / "DefineConfig.xml");
    ASSERT_TRUE(Load());
    EXPECT_FALSE(DefineConfigMgr::SupportRealName()) << "a new load starts from nothing";
    auto errors = log.messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Error loading XML file: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("curl error 37"), std::string::npos) << errors[0];

    // Clears the first failure, so the count of one below belongs to the malformed file alone.
    log.clear();
    // The closing d tag is missing. The valid define before the break must not count either.
    WriteDefines(R"(<d><define name="SupportRealName" value="true"/>)");
    ASSERT_TRUE(Load());
    EXPECT_FALSE(DefineConfigMgr::SupportRealName());
    errors = log.messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Error loading XML file: ", 0), 0u) << errors[0];
}

TEST_F(DefineConfigMgrTest, ThePackagedFileLoadsWithoutErrors) {
    // The temporary folder holds no define file in this test, so the override is dropped and
    // FileManager rebuilt before loading.
    engine::Application::SetStreamingAssetsPath("");
    ResetFolders();
    ASSERT_TRUE(Load());
    EXPECT_TRUE(log.messages(LogType::Error).empty());
    const DefineConfigMgr& defines = DefineConfigMgr::Instance();
    // Only the presence of the names is checked, so the packaged values can change without
    // breaking this test.
    for (const char* name : {"SupportPM", "SupportOfflineVersion", "SupportRealName"}) {
        EXPECT_TRUE(defines.mDefineDictionary.contains(name)) << name;
    }
}

}  // namespace
