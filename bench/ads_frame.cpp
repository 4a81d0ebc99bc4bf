// The ad services' share of a frame: StrategyManager::OnUpdate and
// RetryService::OnUpdate as the ad manager calls them. CPU time and heap
// allocations per frame for
//   0  nothing running (team variant, no cool-down, retry service idle);
//   1  everything running at 60 frames a second in the offline variant: a
//      cool-down, the banner budget and the retry interval with an account
//      record; the countdowns reach the preferences store once a second each
//      (the store's own bookkeeping is the only allocation);
//   2  the same while a rewarded video plays (the game clock stands still):
//      nothing is written, nothing allocated.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "ads/RetryService.h"
#include "ads/StrategyManager.h"
#include "bench/support/AllocCounter.h"
#include "diagnostics/DefineConfigMgr.h"
#include "diagnostics/FileManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/platform/Platform.h"
#include "screens/LoadScene.h"

namespace {

class DefineLoader final : public engine::MonoBehaviour {
public:
    bool done = false;
    void Begin() { StartCoroutine(Run()); }

private:
    engine::Routine Run() {
        co_await Setting::DefineConfigMgr::Instance().LoadData();
        done = true;
    }
};

// The offline variant's define file, read as start-up reads it.
void LoadOfflineDefines(engine::HeadlessRuntime& runtime, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "XML");
    std::ofstream(folder / "XML/DefineConfig.xml")
        << R"(<defines><define name="SupportOfflineVersion" value="true"/></defines>)";
    using Velkor::Framework::Utility::FileManager;
    FileManager::Instance();
    FileManager::m_workPath = folder.string();
    auto& loader = engine::GameObject::Create("defines").AddComponent<DefineLoader>();
    loader.Begin();
    for (int i = 0; i < 600 && !loader.done; ++i)
        runtime.Step();
}

void BM_AdServicesFrame(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "shudu-bench-ads";
    std::filesystem::remove_all(data);
    engine::Application::SetPersistentDataPath(data.string());
    engine::HeadlessRuntime runtime(1.0f / 60.0f);
    const bool running = state.range(0) != 0;
    const float elapse = state.range(0) == 2 ? 0.0f : 1.0f / 60.0f;

    StrategyManager& strategy = StrategyManager::Instance();
    if (running) {
        LoadOfflineDefines(runtime, data / "content");
        Velkor::Framework::Update::UpdateBindAccountData record;
        record.account.emplace();
        record.account->account = "bench";
        LoadScene::gameUpdateAccountData = record;
        strategy.SetCool(1'000'000, AdCoolType::Ad);
        strategy.m_bannerLife = 1'000'000;
    }
    RetryService* retry = running ? &RetryService::Instance() : nullptr;
    for (int i = 0; i < 120; ++i) {  // the first writes of each key
        strategy.OnUpdate(elapse);
        if (retry != nullptr)
            retry->OnUpdate(elapse);
    }

    const long long before = bench_support::Allocations();
    for (auto _ : state) {
        if (retry != nullptr)
            retry->OnUpdate(elapse);
        strategy.OnUpdate(elapse);
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench_support::Allocations() - before) /
                           static_cast<double>(state.iterations()));

    LoadScene::gameUpdateAccountData.reset();
    strategy.Dispose();
    if (retry != nullptr)
        retry->Dispose();
    engine::Platform::Shutdown();
}
BENCHMARK(BM_AdServicesFrame)->Arg(0)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
