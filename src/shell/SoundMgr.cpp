/*
 * Plays music, clicks and effects on audio sources that hang on one holder object. A resource path
 * goes through LoadClip, which finds the file, has it decoded and caches the clip; the play
 * methods then put the clip on their source, made on first use. Loudness is set in two places: a
 * volume on each source, taken from recMusicV and recSoundV, and a mixer group level that follows
 * the sliders. The mute buttons also keep the slider position to return to in those two fields.
 * Run init first, so that the saved volumes are loaded before a source is made.
 */
#include "shell/SoundMgr.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

#include "core/ConfigTable.h"
#include "core/VolumeSave.h"
#include "diagnostics/VKLog.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Graphic.h"

namespace {

namespace fs = std::filesystem;

// The sound files a resource path may name, in the order they are tried.
constexpr const char* kClipExtensions[] = {".ogg", ".wav", ""};

// Turns "Sounds/bg" into the first existing file of Sounds/bg.ogg, Sounds/bg.wav and Sounds/bg.
// Paths outside the content folder are refused before the disk is touched.
std::optional<fs::path> LocateClip(const std::string& url) {
    if (!engine::Resources::IsInsideContent(url))
        return std::nullopt;
    const fs::path base = fs::path(engine::Application::streamingAssetsPath()) / url;
    for (const char* extension : kClipExtensions) {
        fs::path candidate = base;
        // += appends to the file name itself; /= would make the extension a path component of its
        // own.
        candidate += extension;
        // With an error code a failed lookup does not throw; it counts as not found and the next
        // extension is tried.
        std::error_code error;
        if (fs::is_regular_file(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

void Show(engine::Graphic& image, bool shown) {
    image.gameObject().SetActive(shown);
}

}  // namespace

SoundMgr::SoundMgr()
    : audioMixer(std::make_shared<engine::AudioMixer>()), random_(std::random_device{}()) {
    musicGroup_ = audioMixer->AddGroup("Music", kMusicParameter);
    soundGroup_ = audioMixer->AddGroup("Sound", kSoundParameter);
}

SoundMgr::~SoundMgr() = default;

void SoundMgr::init() {
    engine::GameObject& holder = engine::GameObject::Create(kHolderName);
    engine::Object::DontDestroyOnLoad(holder);
    sound_play_obj = engine::Ref<engine::GameObject>(holder);
    InitVol();
}

// Fills the fields only. Sources take their volume from them when made, so one that already exists
// keeps its level until a volume setter runs.
void SoundMgr::InitVol() {
    const VolumeSave volume = ConfigTable::instance().LoadVolume();
    recMusicV = volume.music;
    recSoundV = volume.sound;
    bNoFirst = volume.bNoFirst;
}

// The fallback makes the same lasting holder as init but does not load the volumes, so recMusicV
// and recSoundV stay at whatever they hold, 1.0 by default.
engine::GameObject& SoundMgr::Holder() {
    if (!sound_play_obj) {
        VKLog::Warn("SoundMgr: init has not run; making the sound holder now");
        engine::GameObject& holder = engine::GameObject::Create(kHolderName);
        engine::Object::DontDestroyOnLoad(holder);
        sound_play_obj = engine::Ref<engine::GameObject>(holder);
    }
    return *sound_play_obj;
}

engine::AudioSource& SoundMgr::MakeSource(const std::string& objectName,
                                          const std::shared_ptr<engine::AudioMixerGroup>& group) {
    engine::GameObject& child = Holder().AddChild(objectName);
    auto& source = child.AddComponent<engine::AudioSource>();
    source.setOutputAudioMixerGroup(group);
    source.setSpatialBlend(0.0f);
    return source;
}

SoundMgr::Clip SoundMgr::LoadClip(const std::string& url, bool background) {
    engine::AudioSystem& audio = engine::Platform::audio();
    // The cache is valid for one opening of the device; a changed id empties it before the lookup,
    // so each path is decoded afresh on its next use.
    if (audio.deviceId() != clipsDevice_) {
        // Clips decoded for another opening of the device would be silent.
        clips_.clear();
        clipsDevice_ = audio.deviceId();
    }
    // A cached clip is returned whatever `background` says; the flag matters only on the first
    // load of a path.
    if (auto cached = clips_.find(url); cached != clips_.end())
        return cached->second;
    Clip clip;
    if (std::optional<fs::path> file = LocateClip(url))
        clip = background ? engine::AudioClip::LoadInBackground(file->string())
                          : engine::AudioClip::Load(file->string());
    else
        VKLog::Warn("SoundMgr: no sound at " + url);
    // A missing sound is stored too, as nullptr, so later calls skip the disk search and the
    // warning until the cache is emptied.
    clips_.emplace(url, clip);
    return clip;
}

void SoundMgr::playMusic(const std::string& url, bool is_loop) {
    // The start screen's music takes a sixth of its first frame to decode;
    // it may begin a frame or two late instead.
    const Clip clip = LoadClip(url, true);
    // The volume is applied only here, when the source is made; afterwards setMusicVolume keeps it
    // up to date.
    if (!musicSre) {
        engine::AudioSource& source = MakeSource(url, musicGroup_);
        source.setMusic(true);
        source.setVolume(recMusicV);
        musicSre = engine::Ref<engine::AudioSource>(source);
    }
    musicSre->setClip(clip);
    musicSre->setLoop(is_loop);
    musicSre->setSpatialBlend(0.0f);
    musicSre->Play();
}

void SoundMgr::playChickSound(const std::string& url) {
    const Clip clip = LoadClip(url);
    if (!soundSre)
        soundSre = engine::Ref<engine::AudioSource>(MakeSource(url, soundGroup_));
    soundSre->setClip(clip);
    soundSre->setLoop(false);
    soundSre->setSpatialBlend(0.0f);
    // Applied on every click because recSoundV can change without setSoundVolume, as when
    // MuteToggled stores the slider position in it.
    soundSre->setVolume(recSoundV);
    soundSre->Play();
}

// The argument is ignored and the stop is immediate. The source stays, so the next playMusic uses
// it again.
void SoundMgr::stopMusic(float v) {
    (void)v;
    if (musicSre)
        musicSre->Stop();
}

// Before the first playMusic there is no source; the value then waits in recMusicV and is applied
// when the source is made.
void SoundMgr::setMusicVolume(float v) {
    recMusicV = v;
    if (musicSre)
        musicSre->setVolume(v);
}

void SoundMgr::setSoundVolume(float v) {
    recSoundV = v;
    if (soundSre)
        soundSre->setVolume(v);
    if (SoundPlayer)
        SoundPlayer->setVolume(v);
}

void SoundMgr::SetMixerVolume(const char* parameter, float linear) {
    audioMixer->SetFloat(parameter, engine::AudioMixer::LinearToDecibel(linear));
}

// Moving the slider while muted ends the mute: the indicator goes and the new position counts,
// while the remembered one is left alone.
void SoundMgr::SliderMoved(const char* parameter, engine::Graphic& image, IVolumeSlider& slider,
                           bool& muted) {
    SetMixerVolume(parameter, slider.value());
    if (muted) {
        Show(image, false);
        muted = false;
    }
}

// The slider carries the volume: muting drops it to its minimum and
// remembers where it was, unmuting puts it back. The mixer follows the slider
// here as well, for sliders that do not report their own changes.
void SoundMgr::MuteToggled(const char* parameter, engine::Graphic& image, IVolumeSlider& slider,
                           bool& muted, float& remembered) {
    if (muted) {
        Show(image, false);
        // Cleared before setValue, so that a slider reporting its change to SliderMoved finds the
        // mute already over.
        muted = false;
        slider.setValue(remembered);
    } else {
        Show(image, true);
        // Must be read before the slider drops. From 0.7, muting stores 0.7 and moves the slider
        // to its minimum; the next toggle puts 0.7 back.
        remembered = slider.value();
        slider.setValue(slider.minValue());
        // Set only after the slider has dropped: if setValue reports the change, SliderMoved would
        // take it for the player's move and end the mute at once.
        muted = true;
    }
    SetMixerVolume(parameter, slider.value());
}

void SoundMgr::MusicSldOnClick(engine::Graphic& image, IVolumeSlider& slider) {
    SliderMoved(kMusicParameter, image, slider, IsMuteMusic);
}

void SoundMgr::SoundSldOnClick(engine::Graphic& image, IVolumeSlider& slider) {
    SliderMoved(kSoundParameter, image, slider, IsMuteSound);
}

void SoundMgr::SoundBtnOnClick(engine::Graphic& image, IVolumeSlider& Sound) {
    MuteToggled(kSoundParameter, image, Sound, IsMuteSound, recSoundV);
}

void SoundMgr::MusicBtnOnClick(engine::Graphic& image, IVolumeSlider& Music) {
    MuteToggled(kMusicParameter, image, Music, IsMuteMusic, recMusicV);
}

engine::AudioSource& SoundMgr::EffectSource() {
    if (!SoundPlayer) {
        engine::AudioSource& source = MakeSource(kEffectSourceName, soundGroup_);
        source.setVolume(recSoundV);
        SoundPlayer = engine::Ref<engine::AudioSource>(source);
    }
    return *SoundPlayer;
}

void SoundMgr::PlaySound(const Clip& audioClip) {
    engine::AudioSource& source = EffectSource();
    if (audioClip)
        source.setClip(audioClip);
    source.Play();
}

void SoundMgr::PlayRandomSound(const Clip& audioClip) {
    // Both ends included.
    std::uniform_real_distribution<float> pitch(
        pitchMin, std::nextafter(pitchMax, std::numeric_limits<float>::max()));
    engine::AudioSource& source = EffectSource();
    source.setPitch(pitch(random_));
    source.PlayOneShot(audioClip);
}

// Picks an index and hands that clip to the single-clip overload, which adds the random pitch.
int SoundMgr::PlayRandomSound(const std::vector<Clip>& clips) {
    if (clips.empty()) {
        VKLog::Warn("PlayRandomSound: no clips to choose from");
        return -1;
    }
    // This distribution includes both bounds, hence size - 1: three clips give 0 to 2. An empty
    // list would make the range invalid, so it is turned away above.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(clips.size()) - 1);
    const int index = pick(random_);
    PlayRandomSound(clips[static_cast<size_t>(index)]);
    return index;
}

// Shares soundSre with playChickSound, so a click from either one replaces the other's clip.
// Unlike PlaySound, it sets the clip even when none is given.
void SoundMgr::PlayClickSound(const Clip& audioClip) {
    if (!soundSre) {
        const std::string name = audioClip ? audioClip->name() : std::string("click");
        soundSre = engine::Ref<engine::AudioSource>(MakeSource(name, soundGroup_));
        soundSre->setVolume(recSoundV);
    }
    soundSre->setClip(audioClip);
    soundSre->Play();
}
