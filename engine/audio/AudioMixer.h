#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A group of sources that share one volume. Sources point at it weakly
// (AudioSource::setOutputAudioMixerGroup); a source whose group is gone plays
// at its own volume.
class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // In decibels, -80 (silent) to +20.
    float volumeDb() const { return volumeDb_; }
    // The linear factor the group applies; 0 at -80 dB. A source's volume
    // times this factor is limited to full volume, so boosts above 0 dB only
    // lift quiet sources.
    float gain() const;

private:
    friend class AudioMixer;
    std::string name_;
    float volumeDb_ = 0.0f;
};

// A mixer with named exposed parameters, as in the engine the game was
// written for. Each parameter is the volume of one group, in decibels,
// clamped to [-80, 20]. A change reaches the sounds playing in the group at
// once.
class AudioMixer {
public:
    static constexpr float kMinDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Adds a group whose volume is exposed as `volumeParameter`. nullptr (and
    // an error line) when the group or the parameter name is taken.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string groupName, std::string volumeParameter,
                                              float volumeDb = 0.0f);
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view groupName) const;

    // False, changing nothing, for an unknown name or a NaN value.
    bool SetFloat(std::string_view name, float value);
    // False, leaving `value` alone, for an unknown name.
    bool GetFloat(std::string_view name, float& value) const;

    // For sliders that run from 0 to 1: 0 gives -80 dB.
    static float LinearToDecibel(float linear);
    static float DecibelToLinear(float decibels);

private:
    struct Exposed {
        std::string parameter;
        std::shared_ptr<AudioMixerGroup> group;
    };
    const Exposed* Find(std::string_view parameter) const;

    std::vector<Exposed> exposed_;
};

}  // namespace engine
