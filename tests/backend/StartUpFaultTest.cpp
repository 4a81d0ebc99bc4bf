// Start-up against backends that fail in every way a network can: each
// start still reaches the start screen, and nothing cached is lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/UpdateBindTeamData.h"
#include "backend/UpdateData.h"
#include "engine/core/GameObject.h"
#include "engine/headless/ObjectPath.h"
#include "engine/ui/Text.h"
#include "tests/backend/BackendProcess.h"
#include "tests/backend/BootTestSupport.h"
#include "tests/backend/FaultServer.h"
#include "tests/platform/LoopbackServer.h"

namespace {

using backend_test::BackendProcess;
using backend_test::FaultServer;
using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;
using Velkor::Framework::Update::UpdateBindTeamData;
using Velkor::Framework::Update::UpdateData;

// One way for the backend to fail: made before the start-up, holding
// whatever keeps the fault alive, and the address the game is given.
struct Fault {
    const char* what;
    // Sets up the fault, stores its owner in the argument and returns the address. The caller must
    // hold that owner until the start is over, or the fault ends early.
    std::function<std::string(std::shared_ptr<void>&)> make;
};

// Fixture that seeds the preferences directly, without a good backend. Its tests end the process
// themselves, once per start.
class StartUpFaultTest : public backend_test::BootTest {
protected:
    // What an earlier good start left: a fresh update record, and a bound team
    // cached under an older reuse version, so start-up asks both the update
    // and the team endpoint.
    UpdateData CacheAGoodStart() {
        // The record's reuse version 7 against the stored 6 is what makes start-up ask the team
        // endpoint; with equal numbers the team check could not be relied on to run and fail.
        UpdateData update;
        update.version = "5";
        update.reuseVersion = 7;
        update.adEnable = "1";
        update.code = UpdateData::kCodeFresh;
        UpdateBindTeamData team;
        // The team is optional inside the bind record and has to be created before its fields are
        // set.
        team.team.emplace();
        team.team->team = "A";
        PrefsDataManager::WriteData(PrefsDefine::AppVersion, 5);
        PrefsDataManager::WriteData(PrefsDefine::AppData, update.ToJsonText());
        PrefsDataManager::WriteData(PrefsDefine::AppBindTeam, 1);
        PrefsDataManager::WriteData(PrefsDefine::AppBindTeamData, team.ToJsonText());
        PrefsDataManager::WriteData(PrefsDefine::AppReuseVersion, 6);
        // Returns the record as read back from its text, which is the form a start gets from the
        // cache, so the two can be compared directly.
        return *UpdateData::Parse(update.ToJsonText());
    }
    // Snapshot for comparing before and after a start. A key read as -99 stands apart from the
    // stored 5, 1 and 6.
    std::map<std::string, std::string> cached() {
        std::map<std::string, std::string> values;
        for (const char* key : {PrefsDefine::AppData, PrefsDefine::AppBindTeamData})
            values[key] = stored(key);
        for (const char* key :
             {PrefsDefine::AppVersion, PrefsDefine::AppBindTeam, PrefsDefine::AppReuseVersion})
            values[key] = std::to_string(storedInt(key, -99));
        return values;
    }
};

TEST_F(StartUpFaultTest, EveryFaultEndsAtTheStartScreenWithinTheBudgetWithTheCacheIntact) {
    // The wrapper's own limit as shipped, far above the budget.
    WebRequestWrapper::timeoutSeconds = 10.0;
    // Declared ahead of the table because the first entry's lambda refers to it when it runs.
    platform_test::TempFolder backendFolder;
    // Returns a maker instead of a server, so each server is created when its own turn comes and
    // not while the table is built. The kind is captured by value because this parameter is gone
    // by then.
    auto faultServer = [](FaultServer::Fault fault) {
        return [fault](std::shared_ptr<void>& keep) {
            auto server = std::make_shared<FaultServer>(fault);
            // shared_ptr<void> still remembers how to destroy the FaultServer, so one type can
            // hold every sort of owner.
            keep = server;
            return server->url();
        };
    };
    const Fault faults[] = {
        {"server down",
         [&](std::shared_ptr<void>&) {
             // Takes the address while the backend runs, then stops it, so the game gets a port
             // that was in use a moment ago. Nothing needs keeping alive here.
             BackendProcess stopped(backendFolder.file("down.db"), std::nullopt);
             const std::string url = stopped.url();
             stopped.Stop();
             return url;
         }},
        {"connection refused",
         [](std::shared_ptr<void>& keep) {
             // Kept for the whole start-up; if it were let go, its port could pass to another
             // program that answers.
             auto socket = std::make_shared<platform_test::BoundSocket>();
             keep = socket;
             return "http://127.0.0.1:" + std::to_string(socket->port());
         }},
        {"never answers", faultServer(FaultServer::Fault::NeverAnswers)},
        {"HTTP 500", faultServer(FaultServer::Fault::Status500)},
        {"garbage body", faultServer(FaultServer::Fault::Garbage)},
        {"null body", faultServer(FaultServer::Fault::Null)},
        {"100 MB body", faultServer(FaultServer::Fault::Huge)},
        {"cut mid-body", faultServer(FaultServer::Fault::CutMidBody)},
        {"byte by byte", faultServer(FaultServer::Fault::ByteByByte)},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        PrefsDataManager::Erase();
        const UpdateData cachedUpdate = CacheAGoodStart();
        const std::map<std::string, std::string> before = cached();
        // Lives for one round of the loop, so the fault outlasts both StartUp and EndProcess.
        std::shared_ptr<void> keep;
        const std::string url = fault.make(keep);

        const double seconds = StartUp(url);
        RecordProperty(std::string("seconds: ") + fault.what, std::to_string(seconds));
        std::string why;
        // Picks out the reason for the printed report. If several lines match, the last one wins.
        for (const auto& line : log.lines()) {
            if (line.message.starts_with("CheckUpdate failed: "))
                why = line.message.substr(std::string_view("CheckUpdate failed: ").size());
        }
        std::printf("[ fault ] %-18s start screen after %.2f s (%d frames): %s\n", fault.what,
                    seconds, frames, why.c_str());

        EXPECT_EQ(cached(), before) << "nothing cached is lost or replaced";
        EXPECT_TRUE(log.contains("CheckUpdate failed: ")) << "the update request failed";
        EXPECT_TRUE(log.contains("检测团队失败")) << "and so did the team check";
        EXPECT_EQ(LoadScene::gameUpdateData, cachedUpdate)
            << "a failed update falls back to the cached record";
        EXPECT_TRUE(strategy().AdEnable()) << "as the cached record says";
        // Allows one second on top of the budget for work outside the backend steps. The wrapper's
        // limit is set far higher, so a silent server passes here because the start-up budget cut
        // the wait.
        EXPECT_LT(seconds, LoadScene::startUpBudgetSeconds + 1.0)
            << "the backend steps keep to the start-up budget";
        EndProcess();
        // The log checks search everything captured, so lines left from one fault would let the
        // next pass.
        log.clear();
    }
}

// Steps the frames by hand instead of calling StartUp, since it looks at the screen shown while
// the requests are still waiting.
TEST_F(StartUpFaultTest, WhileTheBackendIsSilentTheBootPictureShowsFromTheFirstFrame) {
    FaultServer silent(FaultServer::Fault::NeverAnswers);
    // The address has to be in place before the Boot scene is loaded and stepped.
    LoadScene::backendBaseUrl = silent.url();
    runtime.emplace(kFrame);
    // Instance() comes first, so the work path assigned next stands whatever creating the instance
    // does.
    Velkor::Framework::Utility::FileManager::Instance();
    Velkor::Framework::Utility::FileManager::m_workPath = workFolder.str();
    ASSERT_TRUE(runtime->LoadScene("Boot"));
    runtime->Step();
    // One step has already run, so the checks see the screen after steps one, two and three; a
    // fourth step follows the last check.
    for (int frame = 0; frame < 3; ++frame, runtime->Step()) {
        ASSERT_EQ(activeScene(), "Boot");
        // Looked up anew in each frame, so no pointer is carried across a step that might have
        // destroyed the object.
        engine::GameObject* title = engine::ObjectPath::Resolve("BootScreen/title");
        ASSERT_NE(title, nullptr) << "the boot scene draws the game's title";
        EXPECT_TRUE(title->activeInHierarchy());
        ASSERT_NE(title->GetComponent<engine::Text>(), nullptr);
        EXPECT_EQ(title->GetComponent<engine::Text>()->text(), "数独");
        EXPECT_NE(engine::ObjectPath::Resolve("BootScreen/dots/d2"), nullptr)
            << "with its quiet progress mark";
    }
    EndProcess();
}

}  // namespace
