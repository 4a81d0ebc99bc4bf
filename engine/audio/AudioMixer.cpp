/*
 * Keeps a list of volume groups, found by group name or by parameter name, and converts between
 * decibels and linear factors. AddGroup refuses a name already taken, so a lookup has at most one
 * match. Volumes are clamped when stored; SetFloat then has the current AudioSystem recompute its
 * channels, which read the new level through gain().
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineLog.h"

namespace engine {

float AudioMixerGroup::gain() const {
    return AudioMixer::DecibelToLinear(volumeDb_);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string groupName,
                                                      std::string volumeParameter, float volumeDb) {
    if (FindGroup(groupName) != nullptr || Find(volumeParameter) != nullptr) {
        Debug::LogError(fmt::format("AudioMixer: group \"{}\" or parameter \"{}\" already exists",
                                    groupName, volumeParameter));
        return nullptr;
    }
    auto group = std::make_shared<AudioMixerGroup>(std::move(groupName));
    // std::clamp would let NaN through, so NaN becomes 0 dB, which leaves volumes unchanged.
    group->volumeDb_ = std::isnan(volumeDb) ? 0.0f : std::clamp(volumeDb, kMinDb, kMaxDb);
    exposed_.push_back({std::move(volumeParameter), group});
    return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view groupName) const {
    for (const Exposed& e : exposed_) {
        if (e.group->name() == groupName)
            return e.group;
    }
    return nullptr;
}

const AudioMixer::Exposed* AudioMixer::Find(std::string_view parameter) const {
    for (const Exposed& e : exposed_) {
        if (e.parameter == parameter)
            return &e;
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const Exposed* exposed = Find(name);
    if (exposed == nullptr || std::isnan(value))
        return false;
    exposed->group->volumeDb_ = std::clamp(value, kMinDb, kMaxDb);
    if (AudioSystem* audio = AudioSystem::Current())
        audio->ApplyVolumes();
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Exposed* exposed = Find(name);
    if (exposed == nullptr)
        return false;
    value = exposed->group->volumeDb();
    return true;
}

float AudioMixer::LinearToDecibel(float linear) {
    // The negated test also catches NaN, along with zero and negative input, which have no finite
    // logarithm.
    if (!(linear > 0.0f))
        return kMinDb;
    // Half volume gives 20 * log10(0.5), about -6.02 dB; 1 gives 0 dB.
    return std::clamp(20.0f * std::log10(linear), kMinDb, kMaxDb);
}

float AudioMixer::DecibelToLinear(float decibels) {
    // The formula would give 0.0001 at -80 dB, so the floor is cut to exactly 0 to make it silent.
    if (!(decibels > kMinDb))
        return 0.0f;
    return std::pow(10.0f, std::min(decibels, kMaxDb) / 20.0f);
}

}  // namespace engine
