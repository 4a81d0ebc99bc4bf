/*
 * Checks sound clips, sources, mixer groups and the audio system against the real SDL_mixer,
 * comparing what the engine reports with what Mix_Playing and Mix_Volume say about the channels.
 * Tests on the fixture run with a headless four-voice system already open; the device tests
 * further down open their own systems or none, since a second system is unavailable while a first
 * one lives. Playback runs in real time, so a test that waits for a sound to end polls WaitFor and
 * passes the system to be updated between polls. Good sounds come from the game's content folder,
 * broken and generated ones from a temporary folder named after the process id.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoopWake.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSettings;
using engine::AudioSource;
using engine::AudioSystem;
using testing_support::LogCapture;

// The SDL_mixer channel on which the tests expect a source marked with setMusic(true).
constexpr int kMusicChannel = 0;

std::string Sound(const std::string& name) {
    return std::string(SHUDU_CONTENT_DIR) + "/Sounds/" + name;
}

// Sound plays in real time on the dummy driver; the deadline only keeps a
// broken build from hanging the suite.
bool WaitFor(const std::function<bool()>& condition, AudioSystem* audio = nullptr) {
    // A steady clock, so a change of the system time can neither cut the wait short nor stretch
    // it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the deadline, so one that already holds returns true without
    // sleeping. On a timeout the result is false, which fails the caller's EXPECT_TRUE.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Stands in for the frame loop. A caller that leaves the system out shows that its
        // condition comes true without Update.
        if (audio != nullptr)
            audio->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Unlike WaitFor this runs no Update, so a test that needs one after the pause calls it itself.
void Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A mono 16-bit PCM WAV file of a sine tone.
void WriteWav(const fs::path& path, double seconds) {
    const uint32_t rate = 22050;
    // The cast drops a partial frame: 0.25 s gives 5512.5, so 5512 frames are written.
    const auto frames = static_cast<uint32_t>(seconds * rate);
    // WAV fields are little-endian and the bytes go out in host order, so the helper counts on a
    // little-endian machine.
    auto u32 = [](std::ofstream& out, uint32_t v) {
        out.write(reinterpret_cast<const char*>(&v), 4);
    };
    auto u16 = [](std::ofstream& out, uint16_t v) {
        out.write(reinterpret_cast<const char*>(&v), 2);
    };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes: 4 for "WAVE", 24 for the fmt chunk, 8 for the
    // data chunk's header, then 2 per frame. For 5512 frames that is 36 + 11024 = 11060.
    u32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    // The fmt chunk has 16 bytes: format 1 (PCM), 1 channel, the sample rate, bytes per second
    // (44100), bytes per frame (2) and bits per sample (16). Their order and widths are fixed by
    // the format.
    u32(out, 16);
    u16(out, 1);
    u16(out, 1);
    u32(out, rate);
    u32(out, rate * 2);
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        // The sample passes through int16_t because converting a negative double straight to an
        // unsigned type is undefined. A step of 0.1 radian repeats about every 63 samples, roughly
        // 351 Hz.
        u16(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
    }
}

// GoogleTest builds a new fixture for each test, so the device is opened and closed around every
// one of them and no channel state carries over.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() : audio(AudioSettings{.headless = true, .voices = 4}) {}

    // The test owns the object, and as a local it is destroyed before the fixture's audio system,
    // so its sources go while the device is still open.
    std::unique_ptr<engine::GameObject> object(const std::string& name) {
        return std::make_unique<engine::GameObject>(name);
    }

    AudioSystem audio;
};

TEST_F(AudioTest, HeadlessSystemRunsOnTheDummyDriver) {
    EXPECT_TRUE(audio.available());
    EXPECT_EQ(audio.driverName(), "dummy");
    EXPECT_EQ(AudioSystem::Current(), &audio);

    LogCapture log;
    {
        // While the fixture's system is alive a second one must come up unavailable, with a single
        // error.
        AudioSystem second(AudioSettings{.headless = true});
        EXPECT_FALSE(second.available());
        EXPECT_EQ(log.messages(engine::LogType::Error).size(), 1u);
    }
    // Checked after the second system's destructor has run: it must neither clear Current nor
    // close the device it never got.
    EXPECT_EQ(AudioSystem::Current(), &audio);
    EXPECT_TRUE(audio.available());
}

TEST_F(AudioTest, ClipsLoadFromOggAndWavFiles) {
    auto click = AudioClip::Load(Sound("1007.ogg"));
    ASSERT_TRUE(click);
    EXPECT_EQ(click->name(), "1007");
    EXPECT_TRUE(click->hasData());
    EXPECT_GT(click->length(), 0.0f);
    // Other tests lean on these lengths: the click ends by itself within moments, while bg.ogg is
    // still sounding when a test looks at it.
    EXPECT_LT(click->length(), 0.2f);

    auto music = AudioClip::Load(Sound("bg.ogg"));
    ASSERT_TRUE(music);
    EXPECT_GE(music->length(), 8.0f);
    EXPECT_LE(music->length(), 15.0f);

    // The process id keeps test processes running side by side out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("shudu-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    WriteWav(dir / "tone.wav", 0.25);
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded. It starts with the Ogg signature but holds no valid page, so the failure comes
    // from its content.
    std::ofstream(dir / "broken.ogg") << "OggS but not really";

    auto tone = AudioClip::Load((dir / "tone.wav").string());
    ASSERT_TRUE(tone);
    // 5512 frames at 22050 Hz last 0.24998 s, hence the tolerance.
    EXPECT_NEAR(tone->length(), 0.25f, 0.01f);

    // Three ways to fail, an undecodable file, an absent one and a directory, each giving null and
    // one warning.
    LogCapture log;
    EXPECT_EQ(AudioClip::Load((dir / "broken.ogg").string()), nullptr);
    EXPECT_EQ(AudioClip::Load(Sound("missing.ogg")), nullptr);
    EXPECT_EQ(AudioClip::Load(dir.string()), nullptr);
    EXPECT_EQ(log.messages(engine::LogType::Warning).size(), 3u);
    fs::remove_all(dir);
}

TEST_F(AudioTest, PlayStopAndIsPlaying) {
    auto click = AudioClip::Load(Sound("1007.ogg"));
    auto music = AudioClip::Load(Sound("bg.ogg"));
    auto holder = object("sound_play_obj");
    AudioSource& source = holder->AddComponent<AudioSource>();

    source.Play();  // no clip: silence
    EXPECT_FALSE(source.isPlaying());

    source.setClip(click);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // The click runs out without a Stop, and isPlaying has to notice.
    EXPECT_TRUE(WaitFor([&] { return !source.isPlaying(); }, &audio));

    source.setClip(music);
    source.setLoop(true);
    source.Play();
    Sleep(100);
    EXPECT_TRUE(source.isPlaying());
    source.Play();  // restarts, on the same channel
    EXPECT_TRUE(source.isPlaying());
    // Channel -1 asks for the number of channels playing; 2 would mean the restart had left the
    // first playback running.
    EXPECT_EQ(Mix_Playing(-1), 1);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    source.Play();
    source.setClip(click);  // a new clip stops the old one
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, StoredOnlyFieldsAreClamped) {
    auto holder = object("s");
    AudioSource& source = holder->AddComponent<AudioSource>();
    source.setVolume(1.5f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.setVolume(-1.0f);
    EXPECT_EQ(source.volume(), 0.0f);
    // NaN compares false with both bounds, so an ordinary clamp would let it through; it has to
    // end as 0.
    source.setVolume(NAN);
    EXPECT_EQ(source.volume(), 0.0f);
    source.setPitch(1.07f);
    EXPECT_FLOAT_EQ(source.pitch(), 1.07f);
    source.setPitch(9.0f);
    EXPECT_EQ(source.pitch(), 3.0f);
    source.setSpatialBlend(2.0f);
    EXPECT_EQ(source.spatialBlend(), 1.0f);
}

TEST_F(AudioTest, MusicHasOneChannelAndEffectsGiveWayOldestFirst) {
    auto music = AudioClip::Load(Sound("bg.ogg"));
    auto holder = object("holder");
    AudioSource& first = holder->AddComponent<AudioSource>();
    AudioSource& second = holder->AddComponent<AudioSource>();
    for (AudioSource* s : {&first, &second}) {
        s->setClip(music);
        s->setMusic(true);
        s->setLoop(true);
    }
    first.Play();
    second.Play();
    // The second music source took over the one music channel, so the first must stop counting as
    // playing although nobody called its Stop.
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    EXPECT_EQ(Mix_Playing(kMusicChannel), 1);

    // Four voices: three effect channels besides the music one.
    std::vector<AudioSource*> effects;
    // The fourth looping effect finds the three effect channels taken and displaces effects[0],
    // the oldest. The music started earlier still, yet it must not be the one to give way.
    for (int i = 0; i < 4; ++i) {
        AudioSource& s = holder->AddComponent<AudioSource>();
        s.setClip(music);
        s.setLoop(true);
        s.Play();
        effects.push_back(&s);
    }
    EXPECT_FALSE(effects[0]->isPlaying());
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(effects[i]->isPlaying()) << i;
    EXPECT_TRUE(second.isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndKeepTheirClipUntilTheyEnd) {
    auto holder = object("holder");
    AudioSource& source = holder->AddComponent<AudioSource>();
    std::weak_ptr<AudioClip> watched;
    {
        auto click = AudioClip::Load(Sound("1007.ogg"));
        // The weak pointer watches the clip without owning it. After the block the test holds no
        // reference, so whatever keeps the clip alive belongs to the playback.
        watched = click;
        source.PlayOneShot(click);
        source.PlayOneShot(click, 0.5f);
    }
    EXPECT_FALSE(source.isPlaying());  // one-shots are not the source's clip
    // Two one-shots of the same source and clip sound on two channels, neither cutting off the
    // other.
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_FALSE(watched.expired());
    EXPECT_TRUE(WaitFor([&] { return watched.expired(); }, &audio));
}

TEST_F(AudioTest, MixerParametersScaleTheirGroup) {
    auto mixer = std::make_unique<AudioMixer>();
    auto musicGroup = mixer->AddGroup("Music", "music");
    // The third argument is the parameter's starting value in decibels, read back below as -6.
    auto soundGroup = mixer->AddGroup("Sound", "sound", -6.0f);
    ASSERT_TRUE(musicGroup && soundGroup);

    LogCapture log;
    // Group names and parameter names must each be unique; a clash in either gives null and one
    // error.
    EXPECT_EQ(mixer->AddGroup("Music", "other"), nullptr);
    EXPECT_EQ(mixer->AddGroup("Other", "sound"), nullptr);
    EXPECT_EQ(log.messages(engine::LogType::Error).size(), 2u);

    // A starting value no parameter holds, so the read below proves that GetFloat wrote to it. The
    // failed read after it must leave the -6 in place.
    float value = 123.0f;
    EXPECT_TRUE(mixer->GetFloat("sound", value));
    EXPECT_EQ(value, -6.0f);
    EXPECT_FALSE(mixer->GetFloat("Sound", value));  // a group name is not a parameter
    EXPECT_EQ(value, -6.0f);
    EXPECT_FALSE(mixer->SetFloat("volume", 0.0f));
    EXPECT_FALSE(mixer->SetFloat("music", NAN));

    struct Case {
        float set, read;
    };
    // Values are held to -80 to 20 dB when set, and GetFloat returns the clamped value: -200 reads
    // back as -80, 50 as 20.
    for (Case c : {Case{-20.0f, -20.0f}, Case{-200.0f, -80.0f}, Case{50.0f, 20.0f}}) {
        EXPECT_TRUE(mixer->SetFloat("music", c.set));
        EXPECT_TRUE(mixer->GetFloat("music", value));
        EXPECT_EQ(value, c.read);
    }

    // The group reaches the channel of a playing source at once.
    auto holder = object("holder");
    AudioSource& source = holder->AddComponent<AudioSource>();
    source.setClip(AudioClip::Load(Sound("bg.ogg")));
    source.setMusic(true);
    source.setLoop(true);
    source.setVolume(0.5f);
    source.setOutputAudioMixerGroup(musicGroup);
    mixer->SetFloat("music", 0.0f);
    source.Play();
    // Passing -1 queries the volume without changing it. Source volume 0.5 at 0 dB (factor 1)
    // gives 0.5 * 128 = 64.
    EXPECT_EQ(Mix_Volume(kMusicChannel, -1), 64);
    // Half in decibels is about -6.02, so the channel gets 0.5 * 0.5 * 128 = 32.
    mixer->SetFloat("music", AudioMixer::LinearToDecibel(0.5f));
    EXPECT_EQ(Mix_Volume(kMusicChannel, -1), 32);
    // 6 dB is a factor of about 1.995: 0.5 * 1.995 * 128 is 127.7, which has to arrive as 128.
    mixer->SetFloat("music", 6.0f);
    EXPECT_EQ(Mix_Volume(kMusicChannel, -1), 128);  // a boost stops at full volume
    // -80 dB is a factor of 0.0001, which rounds to 0 on the 128-step scale even at source volume
    // 1.
    mixer->SetFloat("music", -80.0f);
    source.setVolume(1.0f);
    EXPECT_EQ(Mix_Volume(kMusicChannel, -1), 0);
    EXPECT_TRUE(source.isPlaying());  // silent, still playing

    // Once the group is gone the source's own volume counts.
    musicGroup.reset();
    // The source must not keep its group alive. No setter is called after this, so it is Update
    // that has to bring the channel back to the source's own volume of 1, or 128.
    mixer.reset();
    audio.Update();
    EXPECT_EQ(Mix_Volume(kMusicChannel, -1), 128);
}

TEST_F(AudioTest, PauseHoldsEverySound) {
    auto holder = object("holder");
    AudioSource& source = holder->AddComponent<AudioSource>();
    source.setClip(AudioClip::Load(Sound("1007.ogg")));
    audio.SetPaused(true);
    source.Play();
    // Longer than the whole click (under 0.2 s), so without the pause it would have ended by now.
    // The Update that follows must not take the held sound for a finished one.
    Sleep(300);
    audio.Update();
    EXPECT_TRUE(source.isPlaying());
    audio.SetPaused(false);
    EXPECT_TRUE(WaitFor([&] { return !source.isPlaying(); }, &audio));
}

TEST_F(AudioTest, DisablingOrDestroyingTheSourceStopsIt) {
    auto music = AudioClip::Load(Sound("bg.ogg"));
    // Destroying an object takes effect through the engine's step, so this test needs a world and
    // creates its object with GameObject::Create.
    engine::Engine world;
    engine::GameObject& holder = engine::GameObject::Create("sound_play_obj");
    AudioSource& source = holder.AddComponent<AudioSource>();
    source.setClip(music);
    source.setMusic(true);
    world.Step(0.016f);

    source.Play();
    holder.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    holder.SetActive(true);

    source.Play();
    EXPECT_EQ(Mix_Playing(kMusicChannel), 1);
    engine::Object::Destroy(holder);
    world.Step(0.016f);
    // The source is gone after the step, so the check asks SDL_mixer instead of the dangling
    // reference.
    EXPECT_EQ(Mix_Playing(kMusicChannel), 0);
}

// Music is decoded off the frame: the clip comes back at once, a source
// playing it counts as playing at once and sounds once the data is in; a file
// that turns out undecodable ends silent with the one warning Load gives.
TEST_F(AudioTest, ClipsDecodedInTheBackgroundPlayOnceTheirDataIsIn) {
    auto holder = object("sound_play_obj");
    AudioSource& source = holder->AddComponent<AudioSource>();
    auto music = AudioClip::LoadInBackground(Sound("bg.ogg"));
    ASSERT_TRUE(music);
    // True already while the data is still being decoded; it turns false if the decoding fails, as
    // with the broken file below.
    EXPECT_TRUE(music->hasData());
    source.setClip(music);
    source.setMusic(true);
    source.setLoop(true);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // isPlaying was true at once, but the channel starts only when the data is in, so the two are
    // checked apart.
    EXPECT_TRUE(WaitFor([] { return Mix_Playing(kMusicChannel) == 1; }, &audio));
    EXPECT_GE(music->length(), 8.0f);
    source.Stop();
    EXPECT_EQ(Mix_Playing(kMusicChannel), 0);

    const fs::path dir =
        fs::temp_directory_path() / ("shudu-audio-bg-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "broken.ogg") << "OggS but not really";
    LogCapture log;
    // A missing file is refused right away with null and a warning. The broken one exists, so it
    // yields a clip and warns once its decoding fails, which makes two warnings in all.
    EXPECT_EQ(AudioClip::LoadInBackground(Sound("missing.ogg")), nullptr);
    auto broken = AudioClip::LoadInBackground((dir / "broken.ogg").string());
    ASSERT_TRUE(broken);
    source.setClip(broken);
    source.Play();
    EXPECT_TRUE(WaitFor([&] { return !source.isPlaying(); }, &audio));
    EXPECT_FALSE(broken->hasData());
    EXPECT_EQ(log.messages(engine::LogType::Warning).size(), 2u);
    EXPECT_TRUE(log.contains("cannot decode"));
    fs::remove_all(dir);
}

// A screen with nothing else due sleeps; the decoding wakes it once the data
// is in (not before: the frame it wakes must find it), so the music starts.
TEST_F(AudioTest, ABackgroundDecodingWakesTheLoopWhenItsDataIsIn) {
    // Atomic because the waker may be called from a thread other than the one polling it.
    std::atomic<bool> woken{false};
    engine::LoopWake::SetWaker([&] { woken = true; });
    auto music = AudioClip::LoadInBackground(Sound("bg.ogg"));
    ASSERT_TRUE(music);
    // No system is passed, so no Update runs and the wake has to come from the decoding itself.
    EXPECT_TRUE(WaitFor([&] { return woken.load(); }));
    EXPECT_TRUE(music->Settle());
    EXPECT_GE(music->length(), 8.0f);
    // The waker refers to the local flag, so it is removed before the flag goes out of scope.
    engine::LoopWake::SetWaker({});
}

TEST(AudioWithoutDeviceTest, ADeviceThatCannotOpenFallsBackToTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        // Default settings, not headless, so SDL is asked for the driver named in the environment,
        // fails, and the system falls back with one log line.
        AudioSystem audio;
        EXPECT_TRUE(audio.available());
        EXPECT_EQ(audio.driverName(), "dummy");
    }
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("dummy driver"));

    // The fallback does not stick: the next start tries a device again.
    AudioSystem again;
    // Which driver is found depends on the machine, so only availability is checked.
    EXPECT_TRUE(again.available());
}

TEST(AudioWithoutDeviceTest, EverythingIsASilentNoOp) {
    // Guards the premise: a system left open by an earlier test would make the silence below
    // meaningless.
    ASSERT_EQ(AudioSystem::Current(), nullptr);
    auto clip = AudioClip::Load(Sound("1007.ogg"));
    ASSERT_TRUE(clip);  // the file exists: a silent clip
    EXPECT_FALSE(clip->hasData());
    EXPECT_EQ(clip->length(), 0.0f);

    engine::GameObject holder("holder");
    AudioSource& source = holder.AddComponent<AudioSource>();
    source.setClip(clip);
    source.setVolume(0.3f);
    source.Play();
    source.PlayOneShot(clip);
    EXPECT_FALSE(source.isPlaying());
    source.Stop();
    // Settings are stored even with no device to apply them to.
    EXPECT_EQ(source.volume(), 0.3f);

    AudioMixer mixer;
    mixer.AddGroup("Music", "music");
    EXPECT_TRUE(mixer.SetFloat("music", -10.0f));
}

// Also for a clip still decoding in the background when the device closes:
// closing waits for it (SDL_mixer must not decode while the device closes).
TEST(AudioWithoutDeviceTest, ClipsOfAClosedDeviceStaySilent) {
    // Both loaders share one signature, so the same scenario runs for a clip decoded at once and
    // for one decoded in the background.
    for (auto load : {&AudioClip::Load, &AudioClip::LoadInBackground}) {
        std::shared_ptr<AudioClip> clip;
        {
            AudioSystem first(AudioSettings{.headless = true});
            clip = load(Sound("bg.ogg"));  // long enough to be decoding still
            ASSERT_TRUE(clip && clip->hasData());
        }
        // The clip outlives its device; Settle still succeeds on it afterwards.
        EXPECT_TRUE(clip->Settle());
        // With a working device open again, the silence can only come from the clip belonging to
        // the closed one, which the log must say.
        AudioSystem second(AudioSettings{.headless = true});
        engine::GameObject holder("holder");
        AudioSource& source = holder.AddComponent<AudioSource>();
        source.setClip(clip);
        LogCapture log;
        source.Play();
        EXPECT_FALSE(source.isPlaying());
        EXPECT_TRUE(log.contains("closed"));
    }
}

}  // namespace
