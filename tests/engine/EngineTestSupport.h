/*
 * Gives the engine tests a fixture with a headless engine that moves 0.1 seconds a frame, and
 * components whose behaviour can be watched. Recorder writes its callbacks to one shared journal,
 * which tests compare with an expected order; Holder, Receiver and Probe take in field values,
 * bound calls and a custom key. EngineTest registers these types and empties the journal, after
 * which a test builds objects and moves time on with frame().
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/headless/HeadlessRuntime.h"
#include "tests/support/LogCapture.h"

namespace engine_test {

// Lines "tag:Callback" written by every Recorder, in call order.
inline std::vector<std::string>& journal() {
    // One list for the whole test program; it keeps its lines between tests until somebody clears
    // it.
    static std::vector<std::string> lines;
    return lines;
}

// Writes each of its callbacks to the journal, and runs optional hooks.
class Recorder : public engine::MonoBehaviour {
public:
    Recorder() = default;
    explicit Recorder(std::string name) : tag(std::move(name)) {}

    std::string tag = "rec";
    // Hooks are set from test code only and may stay empty; they run inside the callback, so they
    // can destroy, move or deactivate objects in the middle of an engine pass.
    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;
    // Counted apart from the journal, so the totals survive when a test clears it.
    int updates = 0;
    int lateUpdates = 0;

    void Deserialize(engine::FieldReader& fields) override { fields.Read("tag", tag); }

protected:
    void Awake() override { record("Awake", onAwake); }
    void OnEnable() override { record("OnEnable", onEnable); }
    void Start() override { record("Start", onStart); }
    void Update() override {
        ++updates;
        record("Update", onUpdate);
    }
    void LateUpdate() override {
        ++lateUpdates;
        journal().push_back(tag + ":LateUpdate");
    }
    void OnDisable() override { record("OnDisable", onDisable); }
    void OnDestroy() override { record("OnDestroy", onDestroy); }
    // One callback covers both directions, so the journal tells them apart by name.
    void OnApplicationPause(bool paused) override {
        journal().push_back(tag + (paused ? ":Pause" : ":Resume"));
    }
    void OnApplicationQuit() override { journal().push_back(tag + ":Quit"); }

private:
    void record(const char* what, const std::function<void(Recorder&)>& hook) {
        // The line is written before the hook runs, so whatever the hook sets off comes later in
        // the journal: an onEnable hook that deactivates its object gives OnEnable, then
        // OnDisable.
        journal().push_back(tag + ":" + what);
        if (hook)
            hook(*this);
    }
};

// Fields of every kind a template can set.
class Holder : public engine::MonoBehaviour {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    std::vector<int> list;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Recorder> recorder;
    std::function<void()> onFire;
    // Tells a test whether the reference had already been filled in when Awake ran.
    bool targetSetAtAwake = false;

    void Deserialize(engine::FieldReader& f) override {
        f.Read("count", count);
        f.Read("speed", speed);
        f.Read("flag", flag);
        f.Read("label", label);
        f.Read("list", list);
        f.ReadRef("target", target);
        f.ReadRef("recorder", recorder);
        f.ReadAction("onFire", onFire);
    }

protected:
    void Awake() override { targetSetAtAwake = static_cast<bool>(target); }
};

// The receiver of bound operations.
class Receiver : public engine::MonoBehaviour {
public:
    int confirms = 0;
    int cancels = 0;
    void onConfirm() { ++confirms; }
    void onCancel() { ++cancels; }
};

// Stands in for a module's object key ("rect"): stores what it read.
class Probe : public engine::Component {
public:
    std::vector<float> size;
    std::string anchor;
};

// Runs once for each EngineTest, so the same names are registered again and again within one
// program.
inline void RegisterTestTypes() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Recorder>("Recorder");
    ComponentRegistry::Register<Holder>("Holder");
    ComponentRegistry::Register<Receiver>("Receiver");
    ComponentRegistry::RegisterMethod<Receiver>("onConfirm", &Receiver::onConfirm);
    ComponentRegistry::RegisterMethod<Receiver>("onCancel", &Receiver::onCancel);
    ComponentRegistry::RegisterKeyHandler("probe",
                                          [](engine::GameObject& object, engine::FieldReader& f) {
                                              // A Probe already on the object is reused, so
                                              // reading the key twice updates one component
                                              // instead of adding a second.
                                              auto* probe = object.GetComponent<Probe>();
                                              if (probe == nullptr)
                                                  probe = &object.AddComponent<Probe>();
                                              f.Read("size", probe->size);
                                              f.Read("anchor", probe->anchor);
                                          });
}

// One engine per test, its log captured, the journal empty.
class EngineTest : public ::testing::Test {
protected:
    // The members exist before this body runs, so the engine is already up when the types are
    // registered.
    EngineTest() {
        RegisterTestTypes();
        journal().clear();
    }

    engine::Engine& engine() { return runtime.engine(); }
    void frame() { runtime.Step(); }

    // Declared before the runtime, so it is built first and destroyed last and also catches what
    // the engine logs while starting and shutting down.
    testing_support::LogCapture log;
    engine::HeadlessRuntime runtime{0.1f};
};

}  // namespace engine_test
