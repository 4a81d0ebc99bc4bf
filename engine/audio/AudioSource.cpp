/*
 * Turns the settings and calls of one source into calls on the current AudioSystem. The source
 * holds only voice handles, one for the clip started by Play and a list for one-shots; the
 * AudioSystem ignores a handle whose channel has passed to another sound. Setters store their
 * value before looking for an audio system, so the value is kept without one.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {
namespace {

// std::clamp would return NaN unchanged. The setters pass the current value as fallback, so NaN
// leaves a setting as it was.
float Clamped(float value, float low, float high, float fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

}  // namespace

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves its sound running.
    if (clip != clip_) {
        AudioSystem* audio = AudioSystem::Current();
        if (audio != nullptr)
            audio->Halt(voice_);
        voice_ = {};
    }
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = Clamped(volume, 0.0f, 1.0f, volume_);
    AudioSystem* audio = AudioSystem::Current();
    if (audio == nullptr)
        return;
    audio->SetVolume(voice_, volume_);
    // Each one-shot keeps its own scale: source volume 0.5 with scale 0.4 gives 0.2.
    for (const OneShot& shot : oneShots_)
        audio->SetVolume(shot.voice, volume_ * shot.scale);
}

void AudioSource::setPitch(float pitch) {
    pitch_ = Clamped(pitch, -3.0f, 3.0f, pitch_);
}

void AudioSource::setSpatialBlend(float blend) {
    spatialBlend_ = Clamped(blend, 0.0f, 1.0f, spatialBlend_);
}

void AudioSource::setOutputAudioMixerGroup(const std::shared_ptr<AudioMixerGroup>& group) {
    group_ = group;
    AudioSystem* audio = AudioSystem::Current();
    if (audio == nullptr)
        return;
    audio->SetGroup(voice_, group_);
    for (const OneShot& shot : oneShots_)
        audio->SetGroup(shot.voice, group_);
}

void AudioSource::Play() {
    AudioSystem* audio = AudioSystem::Current();
    if (audio == nullptr)
        return;
    if (clip_ == nullptr || !clip_->hasData()) {
        audio->Halt(voice_);
        voice_ = {};
        return;
    }
    // Passing the old voice lets an effect restart on the channel it still owns instead of taking
    // another one.
    voice_ = audio->Start(clip_, loop_, volume_, group_, music_, voice_);
}

void AudioSource::Stop() {
    AudioSystem* audio = AudioSystem::Current();
    if (audio != nullptr) {
        audio->Halt(voice_);
        for (const OneShot& shot : oneShots_)
            audio->Halt(shot.voice);
    }
    voice_ = {};
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = AudioSystem::Current();
    return audio != nullptr && audio->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    AudioSystem* audio = AudioSystem::Current();
    if (audio == nullptr || clip == nullptr)
        return;
    // Ended one-shots are dropped here, so the list does not grow with every call.
    std::erase_if(oneShots_, [&](const OneShot& shot) { return !audio->IsPlaying(shot.voice); });
    const float scale = Clamped(volumeScale, 0.0f, 1.0f, 1.0f);
    // The empty voice makes Start pick a channel, so the sound from Play is not deliberately
    // reused.
    AudioSystem::Voice voice = audio->Start(clip, false, volume_ * scale, group_, false, {});
    if (voice.token != 0)
        oneShots_.push_back({voice, scale});
}

}  // namespace engine
