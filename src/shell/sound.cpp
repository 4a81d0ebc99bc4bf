/*
 * Initialises the sound manager first, then installs a click player that looks the manager up on
 * each call instead of capturing it.
 */
#include "shell/sound.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "shell/SoundMgr.h"
#include "shell/UIButton.h"

void sound::Register() {
    engine::ComponentRegistry::Register<sound>("sound");
}

void sound::Awake() {
    SoundMgr::instance().init();
    UIButton::SetClickSoundPlayer(
        [](const std::string& soundPath) { SoundMgr::instance().playChickSound(soundPath); });
}
