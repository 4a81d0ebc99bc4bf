#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

// Plays clips through the open AudioSystem. A component: add it to a game
// object; disabling or destroying it stops its sound. It also works on an
// object outside any scene. Without an open audio system every call is a
// silent no-op and isPlaying() is false.
//
// SDL_mixer cannot change pitch: `pitch` is stored and read back but the
// sound plays at its own pitch. Likewise `spatialBlend` is stored only (all
// sound is two-dimensional).
class AudioSource : public MonoBehaviour {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops the sound playing; an empty one makes Play silent.
    void setClip(std::shared_ptr<AudioClip> clip);

    bool loop() const { return loop_; }
    // Takes effect at the next Play.
    void setLoop(bool loop) { loop_ = loop; }

    float volume() const { return volume_; }
    // Clamped to 0..1; a playing sound changes at once.
    void setVolume(float volume);

    float pitch() const { return pitch_; }
    // Clamped to -3..3; stored only.
    void setPitch(float pitch);

    float spatialBlend() const { return spatialBlend_; }
    // Clamped to 0..1; stored only.
    void setSpatialBlend(float blend);

    // A music source plays on the one music channel; see AudioSystem.
    bool music() const { return music_; }
    void setMusic(bool music) { music_ = music; }

    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup() const { return group_.lock(); }
    void setOutputAudioMixerGroup(const std::shared_ptr<AudioMixerGroup>& group);

    // Starts the clip from its beginning, cutting off what this source was playing.
    void Play();
    // Stops the clip and any one-shots.
    void Stop();
    // The clip started by Play is sounding (one-shots do not count).
    bool isPlaying() const;

    // Plays `clip` once on a channel of its own, at volume × volumeScale,
    // overlapping whatever this source plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

protected:
    void OnDisable() override { Stop(); }

private:
    struct OneShot {
        AudioSystem::Voice voice;
        float scale = 1.0f;
    };

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    bool music_ = false;
    std::weak_ptr<AudioMixerGroup> group_;
    AudioSystem::Voice voice_;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
