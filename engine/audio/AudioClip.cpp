#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineLog.h"
#include "engine/core/StartupProfile.h"

namespace engine {
namespace {

float LengthOf(const Mix_Chunk& chunk) {
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
        return 0.0f;
    }
    const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    return static_cast<float>(chunk.alen) / static_cast<float>(bytesPerFrame * frequency);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& filePath) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(filePath, ec)) {
        Debug::LogWarning(fmt::format("AudioClip: no sound file {}", filePath));
        return nullptr;
    }
    const std::string name = std::filesystem::path(filePath).stem().string();
    AudioSystem* audio = AudioSystem::Current();
    if (audio == nullptr || !audio->available()) {
        return std::shared_ptr<AudioClip>(new AudioClip(name, nullptr, 0.0f, 0));
    }
    const StartupProfile::Scope phase("sound decode");
    Mix_Chunk* chunk = Mix_LoadWAV(filePath.c_str());
    if (chunk == nullptr) {
        Debug::LogWarning(fmt::format("AudioClip: cannot decode {}: {}", filePath, Mix_GetError()));
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(name, chunk, LengthOf(*chunk), audio->deviceId()));
}

AudioClip::~AudioClip() {
    // Also safe after the device closed: SDL_mixer only frees the buffer then.
    if (chunk_ != nullptr)
        Mix_FreeChunk(chunk_);
}

}  // namespace engine
