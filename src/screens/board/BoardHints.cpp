/*
 * Gives a hint on the board screen, animates its digit and keeps the hint button's face current.
 * The model places the digit first; the charge, the notice, the pop, the score and the drawn
 * reason follow only if it accepted. The pop runs as a coroutine over the screen's shared timer,
 * which giving a hint resets.
 */
#include "screens/board/BoardHints.h"

#include <algorithm>

#include "ads/StrategyManager.h"
#include "core/GameData.h"
#include "diagnostics/VKLog.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/GameScene.h"
#include "screens/Tips.h"

using engine::Ref;
using engine::Text;

bool BoardHints::Give(std::optional<SudokuBoard::Cell> target) {
    if (!screen_._board)
        return false;
    const SudokuBoard::Hint hint = screen_._board->GiveHint(target);
    // Leaves before the charge, so a refused hint costs nothing.
    if (hint.outcome == BoardOutcome::Ignored)
        return false;
    // The lookup and the screen's target take screen rows, while buttonAt, showPlaced and the
    // reason take the model's cell.
    const int row = SudokuBoard::ScreenRow(hint.cell.row);
    const int col = hint.cell.col;
    GameData& data = GameData::instance();
    data.getTips(row, col);  // the charge: a hint costs what judging an entry does
    screen_._recRow = row;
    screen_._clickGrid = col;
    VKLog::InfoFormat("GameScene: hint {0}", hint.digit);
    screen_.placeTipsNotice();
    if (Text* label = GameScene::labelOf(screen_.buttonAt(hint.cell))) {
        screen_._sfTimer = 0;
        if (engine::RectTransform* rect = label->rectTransform())
            rect->localScale = rect->localScale * 2.0f;
        screen_.StartCoroutine(screen_.OnScaleText(Ref<Text>(*label)));
    }
    if (Text* score = screen_._labScore.get())
        score->setText(std::to_string(data._baseData ? data._baseData->score : 0));
    screen_.showPlaced(hint.cell);
    // Comes last: the reason hides only the selection marks that are active at this moment.
    screen_._reason.Show(*screen_._board, hint.cell);
    return true;
}

engine::Routine BoardHints::Pop(Ref<Text> label) {
    // Tested again after each frame's wait, since the label can go away during the pop.
    while (label) {
        engine::RectTransform* rect = label->rectTransform();
        if (rect == nullptr)
            co_return;
        const float target = screen_._sfTargetScale;
        // Ends on the exact target, and keeps a zero duration from reaching the division below.
        if (screen_._sfTimer >= screen_._sfDuration) {
            rect->localScale = {target, target};
            co_return;
        }
        screen_._sfTimer += engine::Time::deltaTime();
        // A long frame can carry the timer past the duration; the clamp stops the scale from
        // overshooting.
        const float t = std::clamp(screen_._sfTimer / screen_._sfDuration, 0.0f, 1.0f);
        // Runs from 2 to the target: with target 1 and duration 0.5, a timer of 0.25 gives t = 0.5
        // and scale 1.5.
        const float scale = 2 + (target - 2) * t;
        rect->localScale = {scale, scale};
        co_await engine::NextFrame{};
    }
}

void BoardHints::ShowFace() {
    const StrategyManager& strategy = StrategyManager::Instance();
    const bool cooling = strategy.IsAdCool();
    // The normal face is wrong exactly when its active state equals cooling, so SetActive runs
    // only on a change.
    if (engine::GameObject* normal = screen_._tipsNormal.get();
        normal != nullptr && normal->activeSelf() == cooling)
        normal->SetActive(!cooling);
    if (engine::GameObject* cool = screen_._tipsCool.get();
        cool != nullptr && cool->activeSelf() != cooling)
        cool->SetActive(cooling);
    if (!cooling)
        return;
    if (Text* text = screen_._tipsCoolTxt.get()) {
        const std::string shown = Tips::CoolTimeText(strategy.AdCoolTime());
        if (text->text() != shown)
            text->setText(shown);
    }
}
