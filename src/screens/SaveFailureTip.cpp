/*
 * Polls for failed saves in Update and shows a tip when the config table says a notice is due.
 */
#include "screens/SaveFailureTip.h"

#include "core/ConfigTable.h"
#include "diagnostics/VKLog.h"
#include "engine/core/Object.h"
#include "framework/device/PrefsDataManager.h"
#include "screens/Tips.h"
#include "shell/GameMgr.h"

void SaveFailureTip::Attach() {
    engine::GameObject* root = GameMgr::instance()._engineRoot.get();
    if (root != nullptr && root->GetComponent<SaveFailureTip>() == nullptr)
        root->AddComponent<SaveFailureTip>();
}

void SaveFailureTip::Update() {
    ConfigTable& table = ConfigTable::instance();
    // A preferences failure is passed to the table first, so both kinds of failure share one
    // notice.
    if (Velkor::Framework::Device::PrefsDataManager::TakeSaveFailure())
        table.NoteSaveFailure();
    if (!table.TakeSaveFailureNotice())
        return;
    VKLog::Warn("telling the player that progress cannot be saved");
    close();
    // The popup's buttons hold a handle rather than `this`, so a press after this component is
    // gone does nothing.
    engine::Ref<SaveFailureTip> self(*this);
    auto dismiss = [self] {
        if (SaveFailureTip* tip = self.get())
            tip->close();
    };
    if (engine::GameObject* popup = Tips::Open(nullptr, kMessage, dismiss, dismiss, kTitle, false))
        _addObj = engine::Ref<engine::GameObject>(*popup);
}

void SaveFailureTip::close() {
    if (engine::GameObject* old = _addObj.get())
        engine::Object::Destroy(*old);
    // Cleared so that a later close cannot reach the destroyed popup.
    _addObj = {};
}
