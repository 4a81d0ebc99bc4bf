#include "backend/LoadScene.h"

#include "diagnostics/VKLog.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "shell/GameMgr.h"

void LoadScene::Register() {
    engine::ComponentRegistry::Register<LoadScene>("LoadScene");
}

void LoadScene::Deserialize(engine::FieldReader& fields) {
    fields.Read("gamePlayScene", gamePlayScene);
    fields.Read("canLoadOnAwake", canLoadOnAwake);
}

void LoadScene::Awake() {
    if (canLoadOnAwake)
        GameMgr::instance().loadScene(gamePlayScene);
}

void LoadScene::Start() {
    if (canLoadOnAwake)
        return;
    // The start-up sequence against the backend is not part of this build:
    // hand over as the immediate boot would, so a layout without the flag
    // never leaves the player on the boot screen.
    VKLog::Warn("LoadScene: no start-up sequence in this build; opening " + gamePlayScene);
    GameMgr::instance().loadScene(gamePlayScene);
}
