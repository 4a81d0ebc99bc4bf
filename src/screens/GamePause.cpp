/*
 * Wires the pause popup's buttons to its ways out: resume the game that opened it, reload the game
 * scene, or load the level list. The resume action comes from the opener through setContinueData
 * and runs once the popup has been released.
 */
#include "screens/GamePause.h"

#include "ads/FeedAdHost.h"
#include "engine/core/FieldReader.h"
#include "engine/core/WeakCall.h"
#include "shell/GameMgr.h"
#include "shell/OndrelExtern.h"
#include "shell/ResMgr.h"
#include "shell/SceneNames.h"

void GamePause::Deserialize(engine::FieldReader& fields) {
    fields.ReadRef("rectTrans", rectTrans);
}

void GamePause::Awake() {
    btn_Main = OndrelExtern::Find<UIButton>(*this, "btn_back");
    btn_Continue = OndrelExtern::Find<UIButton>(*this, "btn_contunue");
    btn_restart = OndrelExtern::Find<UIButton>(*this, "btn_restart");
    btn_close = OndrelExtern::Find<engine::Button>(*this, "btn_close");
    const engine::Ref<GamePause> self(*this);
    UIButton::AddClick(btn_Main, engine::WeakCall(self, &GamePause::onBackMain));
    UIButton::AddClick(btn_Continue, engine::WeakCall(self, &GamePause::onContinue));
    UIButton::AddClick(btn_restart, engine::WeakCall(self, &GamePause::onRestart));
}

void GamePause::OnEnable() {
    // rectTrans comes from the template through Deserialize, not from Awake, and is passed on even
    // when it is null.
    FeedAdHost::OnShown(rectTrans.get());
}

void GamePause::OnDisable() {
    FeedAdHost::OnHidden();
}

void GamePause::onContinue() {
    // The callback may outlive this popup's release: keep it at hand.
    Callback resume = _onContinue;
    ResMgr::instance().Release(&gameObject());
    // Empty until the opener calls setContinueData, and calling an empty std::function throws.
    if (resume)
        resume();
}

void GamePause::onRestart() {
    ResMgr::instance().Release(&gameObject());
    GameMgr::instance().loadScene(SceneNames::kGameScene);
}

void GamePause::onBackMain() {
    GameMgr::instance().loadScene(SceneNames::kSelectLevel);
}
