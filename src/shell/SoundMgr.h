#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
class Graphic;
}  // namespace engine

// A volume slider as the mixer and mute operations see it (0 to 1).
class IVolumeSlider {
public:
    virtual ~IVolumeSlider() = default;
    virtual float value() const = 0;
    virtual void setValue(float value) = 0;
    virtual float minValue() const = 0;

protected:
    IVolumeSlider() = default;
    IVolumeSlider(const IVolumeSlider&) = default;
    IVolumeSlider& operator=(const IVolumeSlider&) = default;
};

// Plays the background music and the button click sound, keeps the music and
// sound volumes in force and carries the consent flag of the volume file.
//
// The sources live under the holder "sound_play_obj", which survives scene
// loads, so the music keeps playing across screens. Music and click sources
// are made on first use, each on a child named after the resource path of
// its first clip. Effect sounds (PlaySound, PlayRandomSound) play on a third
// source, SoundPlayer, on the child "SoundPlayer", at the sound volume.
//
// The mixer is this manager's own: the music source plays in its group
// "Music", the click and effect sources in "Sound"; the exposed parameters
// "music" and "sound" are those groups' volumes in decibels, set from 0..1
// slider values.
class SoundMgr : public Singleton<SoundMgr> {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    static constexpr const char* kHolderName = "sound_play_obj";
    static constexpr const char* kEffectSourceName = "SoundPlayer";
    static constexpr const char* kMusicParameter = "music";
    static constexpr const char* kSoundParameter = "sound";

    // Public so that a game may derive its own (PlayClickSound is overridable);
    // the game itself uses instance().
    SoundMgr();
    virtual ~SoundMgr();

    std::shared_ptr<engine::AudioMixer> audioMixer;
    engine::Ref<engine::AudioSource> soundSre;
    engine::Ref<engine::AudioSource> musicSre;
    static constexpr float pitchMin = 0.9f;
    static constexpr float pitchMax = 1.1f;
    bool IsMuteMusic = false;
    bool IsMuteSound = false;
    float recMusicV = 1.0f;  // 0 to 1
    float recSoundV = 1.0f;  // 0 to 1
    // The consent flag as loaded at start-up; later writes to the file do not change it.
    bool bNoFirst = false;
    inline static engine::Ref<engine::GameObject> sound_play_obj;
    engine::Ref<engine::AudioSource> SoundPlayer;

    // Makes a new holder, keeps it across scene loads, and loads the volumes.
    // Needs a running engine.
    void init();
    // Volumes and consent flag from the volume file (made with defaults when missing).
    void InitVol();
    float musicV() const { return recMusicV; }
    float soundV() const { return recSoundV; }

    // Plays the clip at resource path `url` ("Sounds/bg") from its start. A
    // second call switches the same source to the new clip; its volume stays.
    void playMusic(const std::string& url, bool is_loop);
    // A one-off click; a new click cuts off one still playing.
    void playChickSound(const std::string& url);
    void stopMusic(float v);
    // Neither writes the volume file.
    void setMusicVolume(float v);
    void setSoundVolume(float v);

    // `image` is the mute indicator, shown while muted.
    void MusicSldOnClick(engine::Graphic& image, IVolumeSlider& slider);
    void SoundSldOnClick(engine::Graphic& image, IVolumeSlider& slider);
    void SoundBtnOnClick(engine::Graphic& image, IVolumeSlider& Sound);
    void MusicBtnOnClick(engine::Graphic& image, IVolumeSlider& Music);

    // Plays `audioClip` on the effect source from its start (the source's
    // current clip when none is given).
    void PlaySound(const Clip& audioClip);
    // Once, at a random pitch in [pitchMin, pitchMax], overlapping what the
    // effect source plays.
    void PlayRandomSound(const Clip& audioClip);
    // One clip of the array, chosen uniformly; returns its index, or -1 (and
    // nothing plays) for an empty array.
    int PlayRandomSound(const std::vector<Clip>& clips);
    virtual void PlayClickSound(const Clip& audioClip);

    // The clip at a resource path (.ogg or .wav beside it), or nullptr (logged
    // once per path). Decoded once and kept while the audio device stays open;
    // `background`: decoded on a thread of its own (long sounds: music), so
    // the frame that first plays it does not wait for it.
    Clip LoadClip(const std::string& url, bool background = false);

private:
    engine::GameObject& Holder();
    engine::AudioSource& MakeSource(const std::string& objectName,
                                    const std::shared_ptr<engine::AudioMixerGroup>& group);
    engine::AudioSource& EffectSource();
    void SetMixerVolume(const char* parameter, float linear);
    void SliderMoved(const char* parameter, engine::Graphic& image, IVolumeSlider& slider,
                     bool& muted);
    void MuteToggled(const char* parameter, engine::Graphic& image, IVolumeSlider& slider,
                     bool& muted, float& remembered);

    std::shared_ptr<engine::AudioMixerGroup> musicGroup_;
    std::shared_ptr<engine::AudioMixerGroup> soundGroup_;
    std::map<std::string, Clip, std::less<>> clips_;
    std::uint64_t clipsDevice_ = 0;
    std::mt19937 random_;
};
