/*
 * Turns the record of an unfinished game into a tip with two choices. Open copies the record into
 * the resume callback, so the choice acts on the game the message described. Resuming passes that
 * copy on through GameData, while giving up removes the stored record through ConfigTable.
 */
#include "screens/ResumeOffer.h"

#include <fmt/format.h>

#include <optional>

#include "core/ConfigTable.h"
#include "core/GameData.h"
#include "core/GameMode.h"
#include "diagnostics/VKLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "screens/Tips.h"
#include "shell/BackHandler.h"
#include "shell/GameMgr.h"
#include "shell/ResMgr.h"
#include "shell/SceneNames.h"

namespace {

// A handle whose tip is already gone is ignored, so closing twice does no harm.
void close(const engine::Ref<engine::GameObject>& tip) {
    if (engine::GameObject* object = tip.get())
        ResMgr::instance().Release(object);
}

}  // namespace

std::string ResumeOffer::Message(const ResumeRecord& record) {
    // A mode without facts leaves the name blank instead of reading through null.
    const GameModeFacts* facts = FactsOf(record.gameMoude);
    return fmt::format("上次的 {} 第{}关 还没完成，要继续吗？", facts != nullptr ? facts->name : "",
                       record.level);
}

engine::GameObject* ResumeOffer::Open(engine::GameObject& parent) {
    std::optional<ResumeRecord> record = GameData::instance().ResumableGame();
    if (!record)
        return nullptr;
    engine::GameObject* tip =
        Tips::Open(&parent, Message(*record), nullptr, nullptr, "提示", false);
    // Without a Tips component the choices cannot be wired, but the object is still returned so
    // that the caller can release it.
    Tips* tips = tip != nullptr ? tip->GetComponent<Tips>() : nullptr;
    if (tips == nullptr)
        return tip;
    const engine::Ref<engine::GameObject> handle(*tip);
    const auto resume = [handle, game = *record] {
        VKLog::InfoFormat("SelectLevel: resuming mode {0} level {1}", game.gameMoude, game.level);
        GameData& data = GameData::instance();
        // Mode, level and record are set before the scene load, so the board finds them when it
        // opens.
        data.gameMoude = game.gameMoude;
        data._level = game.level;
        data._resume = game;
        close(handle);
        // Must come before the load, while the active scene is still the one to go back to.
        BackHandler::_instance.AddScene(engine::SceneManager::GetActiveScene().name());
        GameMgr::instance().loadScene(SceneNames::kGameScene);
    };
    const auto giveUp = [handle] {
        VKLog::Info("SelectLevel: the unfinished game is given up");
        ConfigTable::instance().RemoveResume();
        close(handle);
    };
    tips->InitChoice(Message(*record), "提示", "继续", resume, "放弃", giveUp,
                     [handle] { close(handle); });
    return tip;
}
