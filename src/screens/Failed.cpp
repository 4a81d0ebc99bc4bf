#include "screens/Failed.h"

#include "ads/AdManager.h"
#include "ads/FeedAdHost.h"
#include "core/GameData.h"
#include "diagnostics/VKLog.h"
#include "engine/core/FieldReader.h"
#include "screens/Successful.h"
#include "shell/GameMgr.h"
#include "shell/OndrelExtern.h"
#include "shell/TimerMgr.h"

void Failed::Deserialize(engine::FieldReader& fields) {
    fields.ReadRef("rectTrans", rectTrans);
}

void Failed::Awake() {
    btn_Main = OndrelExtern::Find<UIButton>(*this, "content/btn_Main");
    btn_Reset = OndrelExtern::Find<UIButton>(*this, "content/btn_Reset");
    btn_NextLevel = OndrelExtern::Find<UIButton>(*this, "content/btn_Next");
    lab_Difficulty = OndrelExtern::Find<engine::Text>(*this, "content/nandu/lab");
    lab_Level = OndrelExtern::Find<engine::Text>(*this, "content/guanqia/lab");
    lab_Time = OndrelExtern::Find<engine::Text>(*this, "content/shijian/lab");

    engine::Ref<Failed> self(*this);
    auto bind = [self](const engine::Ref<UIButton>& button, void (Failed::*action)()) {
        if (button)
            button->onClick().AddListener([self, action] {
                if (self)
                    ((*self).*action)();
            });
    };
    bind(btn_Main, &Failed::onBackMain);
    bind(btn_Reset, &Failed::onResetGame);
    bind(btn_NextLevel, &Failed::onNextLevel);
    if (btn_NextLevel)
        btn_NextLevel->setInteractable(true);

    const GameData& data = GameData::instance();
    if (lab_Difficulty)
        lab_Difficulty->setText(Successful::ModeName(data.gameMoude));
    if (lab_Level)
        lab_Level->setText(std::to_string(data._level));
    if (lab_Time)
        lab_Time->setText(CustomTimer::TimerMgr::intForTime(data.costTime));
}

void Failed::OnEnable() {
    FeedAdHost::OnShown(rectTrans.get());
}

void Failed::OnDisable() {
    FeedAdHost::OnHidden();
}

void Failed::onNextLevel() {
    GameData::instance().isNextOrScore = false;
    if (btn_NextLevel) {
        btn_NextLevel->setInteractable(false);
        btn_NextLevel->setEnabled(false);
    }
    if (AdManager* ads = AdManager::Instance())
        ads->showRewarded();
    else
        VKLog::Error("Failed.onNextLevel: no ad manager for the skip video");
}

void Failed::onResetGame() {
    GameMgr::instance().loadScene("GameScene");
}

void Failed::onBackMain() {
    GameMgr::instance().loadScene("SelectLevel");
}
