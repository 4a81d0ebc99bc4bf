#include "screens/SelectLevel.h"

#include "ads/AdManager.h"
#include "core/GameData.h"
#include "diagnostics/VKLog.h"
#include "screens/Tips.h"
#include "shell/ResMgr.h"

void SelectLevel::Awake() {
    Instance = engine::Ref<SelectLevel>(*this);
    GameData::instance().GetGameData();
    _nowLevelType = 1;
}

void SelectLevel::OnEnable() {
    if (AdManager* ads = AdManager::Instance())
        ads->ShowBanner();
}

void SelectLevel::OnDisable() {
    if (AdManager* ads = AdManager::Instance())
        ads->HideBanner();
}

void SelectLevel::OnDestroy() {
    if (Instance.get() == this)
        Instance.reset();
}

void SelectLevel::JoinGame() {
    VKLog::Info("SelectLevel.JoinGame: no level item is waiting");
}

void SelectLevel::JoinADLevel() {
    VKLog::Info("SelectLevel.JoinADLevel: no level item is waiting");
}

void SelectLevel::onShowTips(const std::string& message, int code) {
    showPre("prefabs/TipsBg");
    if (!_addObj)
        return;
    engine::Ref<SelectLevel> self(*this);
    auto close = [self] {
        if (self)
            self->autoCloseTips();
    };
    if (Tips* tips = _addObj->GetComponent<Tips>())
        tips->Init(message + " 错误码：" + std::to_string(code), close, close, "提示", false);
}

void SelectLevel::showPre(const std::string& path) {
    autoCloseTips();
    engine::GameObject* popup = ResMgr::instance().GetInstance(path);
    if (popup == nullptr)
        return;
    popup->SetParent(&gameObject());
    _addObj = engine::Ref<engine::GameObject>(*popup);
}

void SelectLevel::autoCloseTips() {
    if (_addObj)
        ResMgr::instance().Release(_addObj.get());
    _addObj.reset();
}
