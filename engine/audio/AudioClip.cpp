/*
 * Loads a sound file into a Mix_Chunk, on the calling thread or on a thread of its own, and frees
 * it when the clip is destroyed. Both loaders first rule out the cases that need no decoding. In
 * the background case the result travels through a future, and as long as that future is valid the
 * clip counts as still decoding. Settle or the destructor takes the result out and joins the
 * thread, so the decoder never touches the clip's own fields.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineLog.h"
#include "engine/core/LoopWake.h"
#include "engine/core/StartupProfile.h"

namespace engine {
namespace {

// The loaded data is already in the device's format, so its byte count gives the time. At 44100 Hz
// in 16-bit stereo a frame is 4 bytes, so 352800 bytes / (4 * 44100) = 2 seconds.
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

void WarnUndecodable(const std::string& filePath, const std::string& error) {
    Debug::LogWarning(fmt::format("AudioClip: cannot decode {}: {}", filePath, error));
}

// "1007" for Sounds/1007.ogg.
std::string NameOf(const std::string& filePath) {
    return std::filesystem::path(filePath).stem().string();
}

bool IsSoundFile(const std::string& filePath) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(filePath, ec))
        return true;
    Debug::LogWarning(fmt::format("AudioClip: no sound file {}", filePath));
    return false;
}

}  // namespace

// Mix_GetError is kept per thread, so it is read on the decoding one.
AudioClip::Decoded AudioClip::Decode(const std::string& filePath) {
    Mix_Chunk* chunk = Mix_LoadWAV(filePath.c_str());
    return {chunk, chunk == nullptr ? std::string(Mix_GetError()) : std::string()};
}

// An engaged optional holding a null pointer means a missing file, while nullopt means go on and
// decode. Callers must therefore test the optional, not the pointer inside it.
std::optional<std::shared_ptr<AudioClip>> AudioClip::Unloadable(const std::string& filePath) {
    if (!IsSoundFile(filePath))
        return nullptr;
    AudioSystem* audio = AudioSystem::Current();
    if (audio == nullptr || !audio->available())
        return std::shared_ptr<AudioClip>(new AudioClip(NameOf(filePath), nullptr, 0.0f, 0));
    return std::nullopt;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& filePath) {
    if (auto early = Unloadable(filePath))
        return *early;
    const StartupProfile::Scope phase("sound decode");
    const Decoded decoded = Decode(filePath);
    if (decoded.chunk == nullptr) {
        WarnUndecodable(filePath, decoded.error);
        return nullptr;
    }
    // Current() cannot be null here, as Unloadable has already returned a silent clip for that
    // case.
    return std::shared_ptr<AudioClip>(new AudioClip(NameOf(filePath), decoded.chunk,
                                                    LengthOf(*decoded.chunk),
                                                    AudioSystem::Current()->deviceId()));
}

std::shared_ptr<AudioClip> AudioClip::LoadInBackground(const std::string& filePath) {
    if (auto early = Unloadable(filePath))
        return *early;
    AudioSystem& audio = *AudioSystem::Current();
    std::shared_ptr<AudioClip> clip(
        new AudioClip(NameOf(filePath), nullptr, 0.0f, audio.deviceId()));
    // Kept for the warning Settle gives if the decoding fails.
    clip->path_ = filePath;
    std::promise<Decoded> decoded;
    clip->decoding_ = decoded.get_future();
    // Woken after the data is in, so the frame it wakes finds it.
    clip->decoder_ = std::thread([filePath, decoded = std::move(decoded)]() mutable {
        decoded.set_value(Decode(filePath));
        // SDL keeps its error text in storage of this thread, which only
        // threads SDL starts itself free when they end.
        SDL_TLSCleanup();
        LoopWake::Wake();
    });
    // Registered so that Close can wait for the decoding before it closes the device.
    audio.Decoding(clip);
    return clip;
}

bool AudioClip::Settle(bool wait) {
    if (!decoding_.valid())
        return true;
    if (!wait && decoding_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    // get() leaves the future invalid, so later calls return true at the top and hasData() then
    // depends on chunk_ alone.
    const Decoded decoded = decoding_.get();
    decoder_.join();
    chunk_ = decoded.chunk;
    if (chunk_ != nullptr)
        length_ = LengthOf(*chunk_);
    else
        WarnUndecodable(path_, decoded.error);
    return true;
}

AudioClip::~AudioClip() {
    // A clip dropped before it settled still has a chunk to free, and destroying a joinable
    // std::thread would end the program. This blocks until the decoding is done.
    if (decoding_.valid()) {
        chunk_ = decoding_.get().chunk;
        decoder_.join();
    }
    // Also safe after the device closed: SDL_mixer only frees the buffer then.
    if (chunk_ != nullptr)
        Mix_FreeChunk(chunk_);
}

}  // namespace engine
