/*
 * Looks up the buttons and labels shared by the result popups, binds the clicks and writes the
 * mode, level and time of the game just ended. The figures are read from GameData once, in Awake,
 * so whoever opens a popup must set them beforehand.
 */
#include "screens/GameResultPopup.h"

#include "ads/FeedAdHost.h"
#include "core/GameData.h"
#include "core/GameMode.h"
#include "engine/core/FieldReader.h"
#include "engine/core/WeakCall.h"
#include "shell/OndrelExtern.h"
#include "shell/TimerMgr.h"

std::string GameResultPopup::ModeName(int gameMoude) {
    const GameModeFacts* facts = FactsOf(gameMoude);
    // A mode number without facts takes the name of GameMode::Simple, so the null pointer is never
    // dereferenced.
    return (facts != nullptr ? *facts : FactsOf(GameMode::Simple)).name;
}

void GameResultPopup::Deserialize(engine::FieldReader& fields) {
    fields.ReadRef("rectTrans", rectTrans);
}

void GameResultPopup::Awake() {
    btn_Main = OndrelExtern::Find<UIButton>(*this, "content/btn_Main");
    btn_Reset = OndrelExtern::Find<UIButton>(*this, "content/btn_Reset");
    btn_NextLevel = OndrelExtern::Find<UIButton>(*this, "content/btn_Next");
    lab_Difficulty = OndrelExtern::Find<engine::Text>(*this, "content/nandu/lab");
    lab_Level = OndrelExtern::Find<engine::Text>(*this, "content/guanqia/lab");
    lab_Time = OndrelExtern::Find<engine::Text>(*this, "content/shijian/lab");

    const engine::Ref<GameResultPopup> self(*this);
    // The handlers are pure virtual here; a call through a member pointer still dispatches
    // virtually, so each click reaches the derived popup's version.
    UIButton::AddClick(btn_Main, engine::WeakCall(self, &GameResultPopup::onBackMain));
    UIButton::AddClick(btn_Reset, engine::WeakCall(self, &GameResultPopup::onResetGame));
    UIButton::AddClick(btn_NextLevel, engine::WeakCall(self, &GameResultPopup::onNextLevel));

    const GameData& data = GameData::instance();
    if (lab_Difficulty)
        lab_Difficulty->setText(ModeName(data.gameMoude));
    if (lab_Level)
        lab_Level->setText(std::to_string(data._level));
    if (lab_Time)
        lab_Time->setText(CustomTimer::TimerMgr::intForTime(data.costTime));
}

void GameResultPopup::OnEnable() {
    FeedAdHost::OnShown(rectTrans.get());
}

void GameResultPopup::OnDisable() {
    FeedAdHost::OnHidden();
}
