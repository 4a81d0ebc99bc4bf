#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioMixerGroup;

struct AudioSettings {
    // Use SDL's dummy driver straight away: sounds play (in real time, so
    // isPlaying behaves) but nothing is heard. For tests, CI and --headless.
    bool headless = false;
    int frequency = 44100;
    // Mixing channels: one is kept for music, the rest play effects.
    int voices = 16;
    int chunkSize = 1024;
};

// The audio device and the mixing channels, on SDL_mixer. One at a time;
// AudioSystem::Current() is the open one, which AudioSource and AudioClip use.
//
// Opening tries the device SDL picks (the SDL_AUDIODRIVER environment
// variable chooses another); when no device can be opened it falls back to
// the dummy driver, with one warning. When even that fails, audio is
// unavailable: one warning is logged and every audio call is a silent no-op.
//
// Music and effects: a source marked as music plays on the one music channel
// (a second music source playing takes it over); other sources and one-shots
// share the effect channels, and when all are busy the sound started longest
// ago gives way.
//
// Sound runs in real time on SDL's audio thread: a game clock stopped by a
// time scale of 0 does not pause it (SetPaused does). Update, called once per
// frame, tidies up: it lets go of finished sounds and re-applies mixer group
// volumes; and it starts sounds whose clip was still being decoded in the
// background when they were played.
//
// Main thread only.
class AudioSystem {
public:
    explicit AudioSystem(AudioSettings settings = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // nullptr when no audio system exists.
    static AudioSystem* Current();

    // A mixer is open (on a real device or the dummy driver).
    bool available() const { return open_; }
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...); empty when unavailable.
    const std::string& driverName() const { return driver_; }

    void Update();

    // Pauses and resumes every sound, as when the app goes to the background.
    // Sounds started while paused begin when it resumes; isPlaying is true
    // for paused sounds.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Re-applies every playing sound's volume after a mixer group changed.
    // AudioMixer::SetFloat calls it.
    void ApplyVolumes();

    // Identifies this opening of the device; clips decoded for another one are silent.
    uint64_t deviceId() const { return deviceId_; }

    // A clip decoding in the background for this device
    // (AudioClip::LoadInBackground): closing the device waits for it first,
    // since SDL_mixer must not decode for a device while it closes.
    void Decoding(const std::shared_ptr<AudioClip>& clip);

private:
    friend class AudioSource;

    // A sound started by a source: its channel, and a token that stops
    // matching once the channel plays something else.
    struct Voice {
        int channel = -1;
        uint64_t token = 0;
    };
    struct Channel {
        uint64_t token = 0;
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
        float volume = 1.0f;
        std::weak_ptr<AudioMixerGroup> group;
        int applied = -1;
        // Started while paused, or before its clip's data was in: begins on
        // resume, or in the Update that finds the data in.
        bool waiting = false;
    };

    bool Open(const AudioSettings& settings);
    bool StartSubsystem(const char* driver);
    bool OpenMixer(const AudioSettings& settings);
    bool FinishOpen(const AudioSettings& settings);
    void Close();

    // Starts `clip` on the music channel, on `reuse` when it still belongs to
    // the caller, or on a free (or the oldest) effect channel.
    Voice Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume,
                const std::weak_ptr<AudioMixerGroup>& group, bool music, Voice reuse);
    void Halt(Voice voice);
    bool IsPlaying(Voice voice) const;
    void SetVolume(Voice voice, float volume);
    void SetGroup(Voice voice, const std::weak_ptr<AudioMixerGroup>& group);

    bool Owns(Voice voice) const;
    // Playing, paused, or waiting for the resume.
    bool Sounding(int channel) const;
    bool Begin(int channel);
    int PickEffectChannel() const;
    void ApplyVolume(int channel);

    bool open_ = false;
    bool subsystemStarted_ = false;
    bool paused_ = false;
    std::string driver_;
    uint64_t deviceId_ = 0;
    std::vector<Channel> channels_;
    std::vector<std::weak_ptr<AudioClip>> decoding_;
};

}  // namespace engine
