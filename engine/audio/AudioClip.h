#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

struct Mix_Chunk;

namespace engine {

// A sound decoded into memory (OGG Vorbis or WAV), ready to play on any
// number of channels at once.
class AudioClip {
public:
    // Decodes the file for the open audio device. nullptr (and a warning)
    // when the file is missing or cannot be decoded. While audio is
    // unavailable an existing file gives a silent clip (no data, length 0),
    // so that callers behave the same with and without a device.
    static std::shared_ptr<AudioClip> Load(const std::string& filePath);
    // As Load, but the decoding runs on a thread of its own and the clip is
    // returned at once (nullptr only for a missing file). A clip played
    // before its data is in starts when it is (AudioSystem::Update); one that
    // fails to decode turns silent then, with the warning. For long sounds
    // (music) whose decoding would stall a frame. The frame loop is woken
    // (LoopWake) when the data is in, so a screen with nothing else due
    // still starts the sound.
    static std::shared_ptr<AudioClip> LoadInBackground(const std::string& filePath);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file name without folder and extension ("1007" for Sounds/1007.ogg).
    const std::string& name() const { return name_; }
    // Seconds; 0 for a silent clip and while the data is being decoded.
    float length() const { return length_; }
    // False for a silent clip; true while the data is being decoded.
    bool hasData() const { return chunk_ != nullptr || decoding_.valid(); }
    // Takes the data in when its background decoding has finished; `wait`
    // waits for that. False while it is still being decoded.
    bool Settle(bool wait = false);

private:
    friend class AudioSystem;
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::string error;  // why chunk is null
    };
    static Decoded Decode(const std::string& filePath);
    // What a load returns without decoding: nullptr for a missing file, a
    // silent clip while audio is unavailable; empty when it decodes.
    static std::optional<std::shared_ptr<AudioClip>> Unloadable(const std::string& filePath);

    AudioClip(std::string name, Mix_Chunk* chunk, float length, uint64_t deviceId)
        : name_(std::move(name)), chunk_(chunk), length_(length), deviceId_(deviceId) {}

    std::string name_;
    std::string path_;
    Mix_Chunk* chunk_;
    float length_;
    std::future<Decoded> decoding_;
    std::thread decoder_;  // joined once decoding_ is taken
    // The device opening the data was decoded for (its sample format).
    uint64_t deviceId_;
};

}  // namespace engine
