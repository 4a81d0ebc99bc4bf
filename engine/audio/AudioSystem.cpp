/*
 * Opens the audio device and shares a fixed set of SDL_mixer channels among the sounds being
 * played. Start gives a sound a channel and a fresh token, and the returned Voice carries both, so
 * a call with an outdated voice finds another token there and does nothing. A sound whose clip is
 * still decoding, or that is started during a pause, holds its channel as waiting until Update or
 * SetPaused begins it. Update has to run regularly, as it also frees the channels of finished
 * sounds.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/EngineLog.h"
#include "engine/core/StartupProfile.h"

namespace engine {
namespace {

// Effects are placed from channel 1 up, so they never cut off the music.
constexpr int kMusicChannel = 0;
constexpr const char* kDummyDriver = "dummy";

AudioSystem* current = nullptr;
// Tokens and device ids are never reused, so a voice or clip kept from an
// earlier device can never match a later one.
uint64_t lastToken = 0;
// Incremented before use, so the first device gets 1 and 0 matches no device.
uint64_t lastDeviceId = 0;

int MixVolume(float volume, const std::weak_ptr<AudioMixerGroup>& group) {
    float gain = volume;
    if (auto g = group.lock())
        gain *= g->gain();
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// ALSA plays on sound hardware through /dev/snd; without it, ALSA can only
// hand the sound on to a sound server, which SDL reaches directly. Trying it
// there fails, and leaving its driver for the dummy one then waits up to a
// tenth of a second for ALSA's device-watching thread. A driver asked for by
// name (SDL_AUDIODRIVER) is tried as it is.
bool onlySoundServers() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    return SDL_GetHint(SDL_HINT_AUDIODRIVER) == nullptr &&
           !std::filesystem::exists("/dev/snd", error);
#else
    return false;
#endif
}

constexpr const char* kSoundServers[] = {"pulseaudio", "pipewire"};

// SDL returns null while no driver is running, and a std::string must not be built from null.
std::string CurrentDriver() {
    const char* name = SDL_GetCurrentAudioDriver();
    return name != nullptr ? name : "";
}

}  // namespace

AudioSystem::AudioSystem(AudioSettings settings) {
    if (current != nullptr) {
        Debug::LogError("AudioSystem: another audio system is open; this one stays silent");
        return;
    }
    current = this;
    if (!Open(settings)) {
        Close();
        Debug::LogWarning(fmt::format("Audio unavailable ({}); sounds are silent", SDL_GetError()));
    }
}

AudioSystem::~AudioSystem() {
    // A second instance that stayed silent must not close the device of the first.
    if (current != this)
        return;
    Close();
    current = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return current;
}

// Tries real output first, unless headless, and then the dummy driver. Each failed attempt saves
// SDL's error text at once, since later SDL calls may overwrite it.
bool AudioSystem::Open(const AudioSettings& settings) {
    const StartupProfile::Scope phase("audio open");
    std::string deviceError;
    if (!settings.headless && onlySoundServers()) {
        for (const char* server : kSoundServers) {
            if (StartSubsystem(server) && OpenMixer(settings))
                return FinishOpen(settings);
            deviceError = SDL_GetError();
            // The subsystem came up but the mixer did not open. SDL counts its starts, so without
            // this quit the next server's start would keep the present driver.
            if (subsystemStarted_)
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystemStarted_ = false;
        }
    } else if (!settings.headless) {
        if (StartSubsystem(nullptr) && OpenMixer(settings))
            return FinishOpen(settings);
        deviceError = SDL_GetError();
    }
    // After a failed OpenMixer on the default driver the subsystem is still running; it is kept,
    // and only its driver is switched below.
    if (!subsystemStarted_ && !StartSubsystem(kDummyDriver))
        return false;
    // The audio subsystem may have been started by someone else with another driver.
    if (CurrentDriver() != kDummyDriver && SDL_AudioInit(kDummyDriver) != 0)
        return false;
    if (!OpenMixer(settings))
        return false;
    if (!settings.headless) {
        Debug::LogWarning(
            fmt::format("No audio device ({}); using the silent dummy driver", deviceError));
    }
    return FinishOpen(settings);
}

bool AudioSystem::StartSubsystem(const char* driver) {
    // A driver chosen here is for this start only, over SDL_AUDIODRIVER too;
    // the hint must not outlive it.
    if (driver != nullptr)
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    // Remembers that this object holds one start of the subsystem, so that Close gives back just
    // that one.
    subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver != nullptr)
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return subsystemStarted_;
}

bool AudioSystem::FinishOpen(const AudioSettings& settings) {
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        Debug::LogWarning(
            fmt::format("Audio: no OGG decoder ({}); only WAV clips play", Mix_GetError()));
    }
    // At least one music and one effect channel; a setting of 1 becomes 2.
    const int voices = std::max(2, settings.voices);
    // Sized by what SDL_mixer really allocated, so an index into channels_ is also a valid mixer
    // channel.
    channels_.assign(static_cast<size_t>(Mix_AllocateChannels(voices)), Channel{});
    // Keeps the music channel out of any automatic channel choice.
    Mix_ReserveChannels(1);
    open_ = true;
    driver_ = CurrentDriver();
    deviceId_ = ++lastDeviceId;
    return true;
}

bool AudioSystem::OpenMixer(const AudioSettings& settings) {
    return Mix_OpenAudio(settings.frequency, MIX_DEFAULT_FORMAT, 2, settings.chunkSize) == 0;
}

void AudioSystem::Decoding(const std::shared_ptr<AudioClip>& clip) {
    // Clips already destroyed are dropped here, which keeps the list from growing with each load.
    // The entries are weak, so the list keeps no clip alive.
    std::erase_if(decoding_, [](const std::weak_ptr<AudioClip>& c) { return c.expired(); });
    decoding_.push_back(clip);
}

// Also undoes a half-finished opening, as each step checks what was started. Background decoders
// are waited for first, because they convert to the format of the open device.
void AudioSystem::Close() {
    for (const std::weak_ptr<AudioClip>& decoding : decoding_) {
        if (auto clip = decoding.lock())
            clip->Settle(true);
    }
    decoding_.clear();
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
    }
    // With no channels left, Owns rejects each voice handed out earlier.
    channels_.clear();
    if (subsystemStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
    open_ = false;
    driver_.clear();
}

void AudioSystem::Update() {
    if (!open_)
        return;
    for (size_t i = 0; i < channels_.size(); ++i) {
        Channel& channel = channels_[i];
        if (channel.token == 0)
            continue;
        // The sound has ended; clearing the entry lets go of its clip and makes its voice stale.
        if (!Sounding(static_cast<int>(i))) {
            channel = Channel{};
        } else if (channel.waiting && !paused_) {
            Begin(static_cast<int>(i));  // its clip was still being decoded
        } else {
            ApplyVolume(static_cast<int>(i));
        }
    }
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_)
        return;
    // Set before any early return, so a pause asked for without a device is still remembered.
    paused_ = paused;
    if (!open_)
        return;
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    Mix_Resume(-1);
    for (size_t i = 0; i < channels_.size(); ++i) {
        // A clip still being decoded stays waiting here, and Update begins it later.
        if (channels_[i].waiting)
            Begin(static_cast<int>(i));
    }
}

// A waiting channel is silent in SDL_mixer but counts as sounding, or Update would clear it and an
// effect could take it as free.
bool AudioSystem::Sounding(int channel) const {
    return channels_[static_cast<size_t>(channel)].waiting || Mix_Playing(channel) != 0;
}

// True means the sound plays or still waits for its data. On false the channel has been cleared,
// so its voice is no longer valid.
bool AudioSystem::Begin(int channel) {
    Channel& state = channels_[static_cast<size_t>(channel)];
    if (!state.clip->Settle()) {
        state.waiting = true;  // begun by Update once the data is in
        return true;
    }
    state.waiting = false;
    if (!state.clip->hasData()) {
        state = Channel{};  // it could not be decoded (Settle warned)
        return false;
    }
    // SDL_mixer counts repeats after the first play: -1 loops without end and 0 plays once.
    if (Mix_PlayChannel(channel, state.clip->chunk_, state.loop ? -1 : 0) < 0) {
        Debug::LogWarning(
            fmt::format("Audio: cannot play {}: {}", state.clip->name(), Mix_GetError()));
        state = Channel{};
        return false;
    }
    return true;
}

// Brings changed group volumes to the channels in use without waiting for the next Update.
void AudioSystem::ApplyVolumes() {
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].token != 0)
            ApplyVolume(static_cast<int>(i));
    }
}

void AudioSystem::ApplyVolume(int channel) {
    Channel& state = channels_[static_cast<size_t>(channel)];
    const int volume = MixVolume(state.volume, state.group);
    // Update comes through here for the channels in use, so the mixer is only called when the
    // rounded volume has changed.
    if (volume == state.applied)
        return;
    Mix_Volume(channel, volume);
    state.applied = volume;
}

// A voice {3, 7} stops matching once channel 3 goes to token 9. Token 0 is refused first, because
// free channels carry it too.
bool AudioSystem::Owns(Voice voice) const {
    return voice.token != 0 && voice.channel >= 0 &&
           static_cast<size_t>(voice.channel) < channels_.size() &&
           channels_[static_cast<size_t>(voice.channel)].token == voice.token;
}

// Takes the first free channel, or else the one with the lowest token, which is the sound started
// longest ago. With tokens 12, 9 and 15 on channels 1 to 3, all sounding, channel 2 is given up.
int AudioSystem::PickEffectChannel() const {
    int oldest = -1;
    for (size_t i = 1; i < channels_.size(); ++i) {
        const Channel& channel = channels_[i];
        if (channel.token == 0 || !Sounding(static_cast<int>(i))) {
            return static_cast<int>(i);
        }
        if (oldest < 0 || channel.token < channels_[static_cast<size_t>(oldest)].token) {
            oldest = static_cast<int>(i);
        }
    }
    return oldest;
}

AudioSystem::Voice AudioSystem::Start(const std::shared_ptr<AudioClip>& clip, bool loop,
                                      float volume, const std::weak_ptr<AudioMixerGroup>& group,
                                      bool music, Voice reuse) {
    if (!open_ || clip == nullptr || !clip->hasData())
        return {};
    // The samples are in the format of the device they were decoded for and could play wrongly on
    // another.
    if (clip->deviceId_ != deviceId_) {
        Debug::LogWarning(fmt::format(
            "AudioClip {} was decoded for an audio device that has closed; it stays silent",
            clip->name()));
        return {};
    }
    // Music always replaces the music playing. An effect takes over the channel of `reuse` if that
    // voice still owns it, which restarts a source in place.
    const int channel = music ? kMusicChannel : Owns(reuse) ? reuse.channel : PickEffectChannel();
    if (channel < 0)
        return {};

    Mix_HaltChannel(channel);
    Channel& state = channels_[static_cast<size_t>(channel)];
    // The new token makes the voice that had this channel before stale.
    state = Channel{++lastToken, clip, loop, volume, group};
    // Set before the sound begins, so it is not heard at the volume of the channel's previous
    // sound.
    ApplyVolume(channel);
    // Started later, on resume: pausing right after the start would race the
    // audio thread, which may already have played a short clip through.
    state.waiting = paused_;
    if (!state.waiting && !Begin(channel))
        return {};
    return {channel, state.token};
}

void AudioSystem::Halt(Voice voice) {
    if (!Owns(voice))
        return;
    Mix_HaltChannel(voice.channel);
    // Also drops a waiting start, so Update will not begin a sound that was stopped before its
    // data came in.
    channels_[static_cast<size_t>(voice.channel)] = Channel{};
}

bool AudioSystem::IsPlaying(Voice voice) const {
    return Owns(voice) && Sounding(voice.channel);
}

void AudioSystem::SetVolume(Voice voice, float volume) {
    if (!Owns(voice))
        return;
    // Stored as well as applied, since Update works the volume out again from this value and the
    // group's gain.
    channels_[static_cast<size_t>(voice.channel)].volume = volume;
    ApplyVolume(voice.channel);
}

void AudioSystem::SetGroup(Voice voice, const std::weak_ptr<AudioMixerGroup>& group) {
    if (!Owns(voice))
        return;
    channels_[static_cast<size_t>(voice.channel)].group = group;
    ApplyVolume(voice.channel);
}

}  // namespace engine
