/*
 * Drives SoundMgr and the `sound` component on a headless runtime and reads the results off the
 * audio sources and the mixer. The manager tests call init first, which loads the volumes from
 * Volume.json and makes the holder object kept in the static sound_play_obj. Clicks, music and
 * effects then play on one source each: soundSre, musicSre and SoundPlayer. setSoundVolume and
 * setMusicVolume show on the sources, while the mute buttons and sliders show in the mixer groups
 * in decibels. The last suite takes the whole path from a button click to the shared manager.
 */
#include "shell/SoundMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRegistration.h"
#include "shell/ShellRegistration.h"
#include "shell/UIButton.h"
#include "shell/sound.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::AudioMixer;
using engine::AudioSource;
using engine::GameObject;

// A slider reduced to one number, which the manager reads and writes through IVolumeSlider.
// setValue raises no change event, so a test that moves the slider must call the manager's handler
// itself.
class FakeSlider final : public IVolumeSlider {
public:
    explicit FakeSlider(float value) : value_(value) {}
    float value() const override { return value_; }
    void setValue(float value) override { value_ = value; }
    float minValue() const override { return 0.0f; }

private:
    float value_;
};

class SoundMgrTest : public services_test::ServicesTest {
protected:
    // Volume.json lies in the shared storage folder, not in the data folder each test gets. Left
    // in place, volumes saved by one test would be loaded by the next one's init.
    SoundMgrTest() { std::filesystem::remove(services_test::VolumeFolder().file("Volume.json")); }

    void WriteVolume(const std::string& json) {
        services_test::VolumeFolder().write("Volume.json", json);
    }

    // The start value is far from any decibel level expected here, so a reading that was never
    // filled in cannot match by chance.
    float MixerDb(const char* parameter) {
        float value = 12345.0f;
        EXPECT_TRUE(mgr.audioMixer->GetFloat(parameter, value));
        return value;
    }

    // Members are destroyed in reverse order: the manager goes first, while the runtime its
    // sources live in still exists, and the log capture goes last.
    testing_support::LogCapture log;
    engine::HeadlessRuntime runtime;
    SoundMgr mgr;
};

TEST_F(SoundMgrTest, FirstClickMakesANamedSourceUnderTheHolderAtTheLoadedVolume) {
    WriteVolume(R"({"music":1,"sound":0.5,"bNoFirst":true})");
    mgr.init();
    ASSERT_TRUE(SoundMgr::sound_play_obj);
    EXPECT_EQ(SoundMgr::sound_play_obj->name(), "sound_play_obj");
    // The holder sits in the scene that loads do not clear, so sources parented to it outlive the
    // screen that first used them.
    EXPECT_EQ(SoundMgr::sound_play_obj->scene(), &runtime.engine().dontDestroyScene());
    EXPECT_TRUE(mgr.bNoFirst);
    EXPECT_FLOAT_EQ(mgr.soundV(), 0.5f);
    EXPECT_FALSE(mgr.soundSre) << "made on the first click only";

    mgr.playChickSound("Sounds/1007");

    ASSERT_TRUE(mgr.soundSre);
    AudioSource& click = *mgr.soundSre;
    EXPECT_EQ(click.gameObject().name(), "Sounds/1007");
    EXPECT_EQ(click.gameObject().parent(), SoundMgr::sound_play_obj.get());
    EXPECT_FLOAT_EQ(click.volume(), 0.5f);
    ASSERT_NE(click.clip(), nullptr);
    // The source is named after the full path it was asked for, the clip only after the last part
    // of that path.
    EXPECT_EQ(click.clip()->name(), "1007");
    EXPECT_FALSE(click.loop());
    EXPECT_FLOAT_EQ(click.spatialBlend(), 0.0f);
    EXPECT_TRUE(click.isPlaying());

    mgr.playChickSound("Sounds/1007");
    EXPECT_EQ(mgr.soundSre.get(), &click) << "later clicks reuse the source";
    EXPECT_EQ(SoundMgr::sound_play_obj->childCount(), 1);
}

TEST_F(SoundMgrTest, VolumesSetBeforeTheFirstSoundAreTheSourcesStartingVolumes) {
    mgr.init();
    EXPECT_FLOAT_EQ(mgr.musicV(), 1.0f) << "a missing volume file reads as the first start";
    EXPECT_FLOAT_EQ(mgr.soundV(), 1.0f);
    EXPECT_FALSE(mgr.bNoFirst);
    // init writes the file when it finds none, so the next start reads stored volumes.
    EXPECT_TRUE(std::filesystem::exists(services_test::VolumeFolder().file("Volume.json")));

    // No source exists yet, so these values can only be remembered. Both sources made below must
    // start at 0, not at the loaded 1.
    mgr.setSoundVolume(0.0f);
    mgr.setMusicVolume(0.0f);
    EXPECT_FLOAT_EQ(mgr.soundV(), 0.0f);
    mgr.playChickSound("Sounds/1007");
    mgr.playMusic("Sounds/bg", true);
    EXPECT_FLOAT_EQ(mgr.soundSre->volume(), 0.0f);
    EXPECT_FLOAT_EQ(mgr.musicSre->volume(), 0.0f);

    mgr.setMusicVolume(1.0f);
    EXPECT_FLOAT_EQ(mgr.musicSre->volume(), 1.0f) << "a playing source follows at once";
    EXPECT_TRUE(mgr.musicSre->isPlaying());
}

TEST_F(SoundMgrTest, PlayMusicAgainSwitchesTheSameSourceToTheNewClipAndLoops) {
    mgr.init();
    mgr.playMusic("Sounds/1007", false);
    AudioSource* music = mgr.musicSre.get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->music());
    // Set on the source directly, so the manager still holds 1. If the second playMusic applied
    // the manager's volume again, the check for 0.25 would fail.
    music->setVolume(0.25f);

    mgr.playMusic("Sounds/bg", true);

    EXPECT_EQ(mgr.musicSre.get(), music);
    EXPECT_EQ(music->gameObject().name(), "Sounds/1007") << "named after its first clip";
    ASSERT_NE(music->clip(), nullptr);
    EXPECT_EQ(music->clip()->name(), "bg");
    EXPECT_TRUE(music->loop());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.25f) << "switching keeps the source's volume";

    mgr.stopMusic(0);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundMgrTest, MusicKeepsPlayingAcrossSceneLoads) {
    mgr.init();
    mgr.playMusic("Sounds/bg", true);
    // Switches to a scene with nothing in it. Both the reference to the music source and its
    // playback must survive the change.
    runtime.engine().ActivateScene("Next", {});
    runtime.Step();
    ASSERT_TRUE(mgr.musicSre);
    EXPECT_TRUE(mgr.musicSre->isPlaying());
}

// The first click keeps 0.7 in musicV, moves the slider to 0 and drops the music group to the
// mixer's lowest level. The second click needs that kept value: it puts the slider back to 0.7 and
// the group to about -3.1 dB.
TEST_F(SoundMgrTest, MuteToggleTwiceRemembersAndRestoresTheSliderAndTheMixer) {
    mgr.init();
    GameObject& indicator = GameObject::Create("mute");
    auto& image = indicator.AddComponent<engine::Image>();
    // Hidden at the start, so that its showing can only come from the click that mutes.
    indicator.SetActive(false);
    FakeSlider slider(0.7f);

    mgr.MusicBtnOnClick(image, slider);
    EXPECT_TRUE(mgr.IsMuteMusic);
    EXPECT_TRUE(indicator.activeSelf());
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    EXPECT_FLOAT_EQ(mgr.musicV(), 0.7f);
    EXPECT_FLOAT_EQ(MixerDb("music"), AudioMixer::kMinDb);

    mgr.MusicBtnOnClick(image, slider);
    EXPECT_FALSE(mgr.IsMuteMusic);
    EXPECT_FALSE(indicator.activeSelf());
    EXPECT_FLOAT_EQ(slider.value(), 0.7f);
    EXPECT_FLOAT_EQ(MixerDb("music"), AudioMixer::LinearToDecibel(0.7f));
    EXPECT_FLOAT_EQ(MixerDb("sound"), 0.0f) << "the other group is untouched";
}

TEST_F(SoundMgrTest, MovingASliderSetsTheMixerInDecibelsAndEndsTheMute) {
    mgr.init();
    GameObject& indicator = GameObject::Create("mute");
    auto& image = indicator.AddComponent<engine::Image>();
    FakeSlider slider(1.0f);
    // Mutes first, so the slider call below has a mute to end.
    mgr.SoundBtnOnClick(image, slider);
    ASSERT_TRUE(mgr.IsMuteSound);

    slider.setValue(0.5f);
    mgr.SoundSldOnClick(image, slider);

    EXPECT_FALSE(mgr.IsMuteSound);
    EXPECT_FALSE(indicator.activeSelf());
    // Half the slider is 20 * log10(0.5), about -6.02 dB, and a full slider is 20 * log10(1),
    // which is 0 dB.
    EXPECT_NEAR(MixerDb("sound"), -6.02f, 0.01f);
    slider.setValue(1.0f);
    mgr.SoundSldOnClick(image, slider);
    EXPECT_FLOAT_EQ(MixerDb("sound"), 0.0f) << "full slider is the group's own volume";
}

TEST_F(SoundMgrTest, PlayRandomSoundPicksEveryIndexAtAPitchInRange) {
    mgr.init();
    // The same clip stands at indexes 0 and 2, so the test must go by the returned index and not
    // by the clip played.
    const std::vector<SoundMgr::Clip> clips = {
        mgr.LoadClip("Sounds/1007"), mgr.LoadClip("Sounds/bg"), mgr.LoadClip("Sounds/1007")};
    std::set<int> picked;
    // With even draws, the chance that 300 rounds miss a given one of three indexes is (2/3)^300,
    // so the full set can be expected each run.
    for (int i = 0; i < 300; ++i) {
        picked.insert(mgr.PlayRandomSound(clips));
        ASSERT_TRUE(mgr.SoundPlayer);
        EXPECT_GE(mgr.SoundPlayer->pitch(), SoundMgr::pitchMin);
        EXPECT_LE(mgr.SoundPlayer->pitch(), SoundMgr::pitchMax);
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(mgr.SoundPlayer->gameObject().name(), "SoundPlayer");
    EXPECT_EQ(mgr.SoundPlayer->gameObject().parent(), SoundMgr::sound_play_obj.get());

    // An empty list has no index to give, so the call returns -1 and logs the reason.
    EXPECT_EQ(mgr.PlayRandomSound(std::vector<SoundMgr::Clip>{}), -1);
    EXPECT_TRUE(log.contains("PlayRandomSound: no clips"));
}

TEST_F(SoundMgrTest, PlaySoundPlaysTheGivenClipOnTheEffectSourceAtTheSoundVolume) {
    mgr.init();
    mgr.setSoundVolume(0.4f);
    mgr.PlaySound(mgr.LoadClip("Sounds/1007"));
    ASSERT_TRUE(mgr.SoundPlayer);
    ASSERT_NE(mgr.SoundPlayer->clip(), nullptr);
    EXPECT_EQ(mgr.SoundPlayer->clip()->name(), "1007");
    EXPECT_FLOAT_EQ(mgr.SoundPlayer->volume(), 0.4f);
    EXPECT_TRUE(mgr.SoundPlayer->isPlaying());

    // The effect source follows a later change of the sound volume too, without another PlaySound.
    mgr.setSoundVolume(1.0f);
    EXPECT_FLOAT_EQ(mgr.SoundPlayer->volume(), 1.0f);
}

TEST_F(SoundMgrTest, AClipPathThatDoesNotResolvePlaysSilence) {
    mgr.init();
    // One name that does not exist, one path that climbs out with "..", and one absolute path. For
    // each, the source is still made but has no clip and does not play.
    for (const std::string url : {"Sounds/none", "../content/Sounds/1007", "/etc/passwd"}) {
        SCOPED_TRACE(url);
        mgr.playChickSound(url);
        ASSERT_TRUE(mgr.soundSre);
        EXPECT_EQ(mgr.soundSre->clip(), nullptr);
        EXPECT_FALSE(mgr.soundSre->isPlaying());
    }
    EXPECT_TRUE(log.contains("SoundMgr: no sound at Sounds/none"));
}

// The first screen places the `sound` component; a real click on a button
// then plays the click sound through the manager.
class SoundComponentTest : public services_test::ServicesTest {
protected:
    // The template below names its components by text, so the types must be registered before it
    // is instantiated.
    static void SetUpTestSuite() {
        engine::RegisterUiComponents();
        RegisterShellComponents();
        sound::Register();
    }
    // The click player is static in UIButton, so it is cleared here and does not carry over into
    // later tests.
    ~SoundComponentTest() override { UIButton::SetClickSoundPlayer(nullptr); }

    testing_support::LogCapture log;
    engine::HeadlessRuntime runtime;
    // Built on the runtime, so it must be declared after it.
    engine::HeadlessDriver driver{runtime};
};

TEST_F(SoundComponentTest, AClickOnAButtonOfTheFirstScreenPlaysTheClickSound) {
    services_test::VolumeFolder().write("Volume.json", R"({"music":1,"sound":1,"bNoFirst":false})");
    const engine::Template screen("tests/services/Start", "in memory", nlohmann::json::parse(R"({
        "name": "Start",
        "components": [{"type": "Canvas"}, {"type": "sound"}],
        "children": [{
            "name": "btn",
            "rect": {"size": [280, 100]},
            "components": [{"type": "Image", "color": "#F5B041"}, {"type": "UIButton"}]
        }]
    })"));
    ASSERT_NE(engine::Object::Instantiate(screen), nullptr);
    // Gives the component its first frame. The manager it starts is the shared instance, not one
    // owned by the fixture.
    runtime.Step();
    SoundMgr& manager = SoundMgr::instance();
    ASSERT_TRUE(SoundMgr::sound_play_obj) << "the component starts the manager";

    ASSERT_TRUE(driver.Click("Start/btn"));

    ASSERT_TRUE(manager.soundSre);
    // The button passes its own clip path to the manager, and the source takes that path as its
    // name.
    EXPECT_EQ(manager.soundSre->gameObject().name(), UIButton::kClickSound);
    EXPECT_TRUE(manager.soundSre->isPlaying());
}

}  // namespace
