#include "engine/platform/Platform.h"

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/WebRequest.h"

#ifndef SHUDU_APP_VERSION
#define SHUDU_APP_VERSION "0.1.0"
#endif

namespace engine {
namespace {

// Web requests in flight are looked at this often while the loop would sleep:
// their answers come on the transfer thread, and a few hundredths of a second
// are nothing beside a network's own delays.
constexpr double kWebPollSeconds = 0.05;

// Drives the services from the frame loop of whichever engine is running.
// Sound plays on the mixer's own thread and needs no frame.
class ServicePoller final : public MonoBehaviour {
public:
    double SecondsUntilDue() const override {
        return Platform::webRequestsInFlight() > 0 ? kWebPollSeconds : kNotDue;
    }

protected:
    void Update() override { Platform::Poll(); }
    void OnApplicationQuit() override;
};

struct Services {
    std::unique_ptr<PrefsStore> prefs;
    std::unique_ptr<WebRequest> web;
    std::unique_ptr<AudioSystem> audio;
    AudioSettings audioSettings;
    Ref<GameObject> poller;
};

// Deliberately leaked, like the game's singletons: objects destroyed during
// static destruction may still reach a service. Shutdown releases them.
Services& services() {
    static Services* const theServices = new Services();
    return *theServices;
}

void ServicePoller::OnApplicationQuit() {
    if (services().prefs)
        services().prefs->Save();
}

// One poller per running engine; a new engine (a new test) gets its own.
void EnsurePoller() {
    Services& s = services();
    Engine* engine = Engine::Current();
    if (s.poller || engine == nullptr || engine->hasQuit())
        return;
    GameObject& holder = GameObject::Create(Platform::kPollerName);
    Object::DontDestroyOnLoad(holder);
    holder.AddComponent<ServicePoller>();
    s.poller = Ref<GameObject>(holder);
}

}  // namespace

PrefsStore& Platform::prefs() {
    Services& s = services();
    if (!s.prefs)
        s.prefs = std::make_unique<PrefsStore>(Application::persistentDataPath());
    EnsurePoller();
    return *s.prefs;
}

WebRequest& Platform::web() {
    Services& s = services();
    if (!s.web)
        s.web = std::make_unique<WebRequest>();
    EnsurePoller();
    return *s.web;
}

AudioSystem& Platform::audio() {
    Services& s = services();
    if (!s.audio)
        s.audio = std::make_unique<AudioSystem>(s.audioSettings);
    EnsurePoller();
    return *s.audio;
}

void Platform::SetAudioSettings(const AudioSettings& settings) {
    services().audioSettings = settings;
}

std::string Platform::appVersion() {
    return SHUDU_APP_VERSION;
}

int Platform::webRequestsInFlight() {
    const Services& s = services();
    return s.web ? s.web->pendingCount() : 0;
}

void Platform::Poll() {
    Services& s = services();
    if (s.web)
        s.web->Poll();
    if (s.audio)
        s.audio->Update();
}

void Platform::Shutdown() {
    Services& s = services();
    // Requests first: a callback must not find the other services half gone.
    s.web.reset();
    s.audio.reset();
    s.prefs.reset();
    if (GameObject* poller = s.poller.get())
        Object::Destroy(poller);
    s.poller.reset();
}

}  // namespace engine
