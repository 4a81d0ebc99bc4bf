/*
 * Runs one sudoku game on screen: it binds the cells and the digit pad, loads a level, passes
 * presses to the board model and redraws what changed. Awake sets the fields up, then addBtnEvent
 * binds the cells over several frames and ends in DrawGame, which solves the level, builds or
 * restores _board and starts the clock. From then on _board decides whether an entry is right and
 * when the game is won or lost, and timers open the matching popup. Entry, deletion and hints
 * share the selection kept in _recRow and _clickGrid.
 */
#include "screens/GameScene.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "ads/AdManager.h"
#include "core/GameMode.h"
#include "diagnostics/VKLog.h"
#include "engine/core/FieldReader.h"
#include "engine/core/WeakCall.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/device/Device.h"
#include "screens/GamePause.h"
#include "screens/LookAD.h"
#include "screens/RewardRouting.h"
#include "screens/Tips.h"
#include "shell/GameMgr.h"
#include "shell/OndrelExtern.h"
#include "shell/ResMgr.h"
#include "shell/SceneNames.h"
#include "shell/TimerMgr.h"
#include "shell/UIButton.h"
#include "shell/UIUtils.h"

using engine::GameObject;
using engine::Ref;
using engine::Text;

namespace {

constexpr const char* kHeart = "prefabs/heart";
constexpr std::int64_t kVibrateMillis = 100;

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// Takes the text only if all of it is a number that fits an int: "7" gives 7, while "7a", an empty
// string and an overflowing number give the fallback.
int parseInt(const std::string& text, int fallback) {
    int value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

// --- opening the screen --------------------------------------------------

void GameScene::Deserialize(engine::FieldReader& fields) {
    MonoBehaviour::Deserialize(fields);
    fields.ReadRef("_tipsNormal", _tipsNormal);
    fields.ReadRef("_tipsCool", _tipsCool);
    fields.ReadRef("_tipsCoolTxt", _tipsCoolTxt);
}

void GameScene::Awake() {
    VKLog::Debug("GameScene Awake");
    Instance = Ref<GameScene>(*this);
    findControls();
    resetGame();
}

void GameScene::findControls() {
    imgMask = OndrelExtern::Find<engine::Image>(*this, "mask");
    _btnBack = OndrelExtern::Find<UIButton>(*this, "leveltextbg/btn_back");
    _btnTips = OndrelExtern::Find<UIButton>(*this, "btn_Tips");
    _btnPause = OndrelExtern::Find<UIButton>(*this, "timebg/btn_pause");
    _btnAddScore = OndrelExtern::Find<UIButton>(*this, "scoreBg/btn_add");
    _labScore = OndrelExtern::Find<Text>(*this, "scoreBg/score");
    _btnDelete = OndrelExtern::Find<UIButton>(*this, "btn_delete");
    if (UIButton* del = _btnDelete.get())
        del->everyTapClicks = true;  // quick taps wipe one entry each
    _btnNotes = OndrelExtern::Find<UIButton>(*this, "btn_notes");
    _notes.BindToggle(_btnNotes);
    const Ref<GameScene> self(*this);
    UIButton::AddClick(_btnBack, engine::WeakCall(self, &GameScene::onBack));
    UIButton::AddClick(_btnTips, engine::WeakCall(self, &GameScene::onTips));
    UIButton::AddClick(_btnPause, engine::WeakCall(self, &GameScene::onPause));
    UIButton::AddClick(_btnAddScore, engine::WeakCall(self, &GameScene::onAddScore));
    UIButton::AddClick(_btnDelete, engine::WeakCall(self, &GameScene::onDelete));
    UIButton::AddClick(_btnNotes, engine::WeakCall(self, &GameScene::onNotes));
}

void GameScene::resetGame() {
    _RelevanceGridObj.clear();
    _RelevanceNumObj.clear();
    _ErrorBtnList.clear();
    _notes.Clear();
    if (UIButton* add = _btnAddScore.get()) {
        add->setInteractable(true);
        add->setEnabled(true);
    }
    showPre("");
    if (engine::Image* mask = imgMask.get())
        mask->gameObject().SetActive(true);
    _allGrid = {};
    _btnShuzi = {};
    _clickRow = 0;
    // -1 means no cell is selected: targetCell returns nothing and pad presses enter no digit
    // until OnClickArea stores a column.
    _clickGrid = -1;
    _recRow = 0;
    _sprHeart = OndrelExtern::Find<engine::HorizontalLayoutGroup>(*this, "heartLayout");
    // Starts the coroutine that binds the cells. Its waits for the end of a frame put DrawGame
    // some frames later, so showResumed finds the hearts made below when it has to grey them.
    initBtn();
    makeHearts();

    const Ref<GameScene> self(*this);
    for (int d = 1; d <= 9; ++d) {
        UIButton* pad =
            OndrelExtern::Find<UIButton>(*this, "btnShuzi/btn_shuzi" + std::to_string(d));
        _btnShuzi[at(d - 1)] = pad;
        if (pad == nullptr)
            continue;
        pad->gameObject().setName(std::to_string(d));
        // A note is set and taken back with two quick taps on one digit.
        pad->everyTapClicks = true;
        const Ref<UIButton> button(*pad);
        pad->onClick().AddListener([self, button] {
            if (self && button)
                self->onClickShuzi(button->gameObject().name());
        });
    }

    _ShowTimer = OndrelExtern::Find<Text>(*this, "timebg/labShowTime");
    _ShowLevel = OndrelExtern::Find<Text>(*this, "leveltextbg/labLevel");
    const GameData& data = GameData::instance();
    if (Text* level = _ShowLevel.get())
        level->setText(LevelTitle(data.gameMoude, data._level));
}

std::string GameScene::LevelTitle(int mode, int level) {
    const GameModeFacts* facts = FactsOf(mode);
    return fmt::format("{}：第{}关", (facts != nullptr ? *facts : FactsOf(GameMode::Simple)).name,
                       level);
}

void GameScene::initBtn() {
    GameData& data = GameData::instance();
    if (!data._baseData)
        data.GetGameData();
    if (Text* score = _labScore.get())
        score->setText(std::to_string(data._baseData ? data._baseData->score : 0));
    _btnSetting = OndrelExtern::Find<UIButton>(*this, "btn_setting");
    if (UIButton* setting = _btnSetting.get()) {
        const Ref<GameScene> self(*this);
        setting->onClick().AddListener([self] {
            if (self)
                self->onSetting();
        });
    }
    StartCoroutine(addBtnEvent());
}

// Binds one row of nine cells per frame and draws the game only after the last row. The path has
// the column first: y = 2, x = 5 looks up btn_52 and stores it in _allGrid[2][5].
engine::Routine GameScene::addBtnEvent() {
    const Ref<GameScene> self(*this);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            UIButton* cell =
                OndrelExtern::Find<UIButton>(*this, fmt::format("btnSudo/btn_{}{}", x, y));
            _allGrid[at(y)][at(x)] = cell;
            if (cell == nullptr)
                continue;
            cell->gameObject().setName(std::to_string(x));
            const Ref<UIButton> button(*cell);
            // The row is captured while the column is read back from the object's name, so
            // _clickRow must be stored before OnClickArea, which is given only the column.
            cell->onClick().AddListener([self, button, y] {
                if (!self || !button)
                    return;
                self->_clickRow = y;
                self->OnClickArea(button->gameObject().name());
            });
        }
        co_await engine::WaitForEndOfFrame{};
    }
    if (!DrawGame())
        co_return;
    if (engine::Image* mask = imgMask.get())
        mask->gameObject().SetActive(false);
}

// Builds the model first and the view after it. False means there is no such level and the level
// list is being loaded; an unsolvable level still returns true, with an empty answer.
bool GameScene::DrawGame() {
    GameData& data = GameData::instance();
    // Opened straight from a tool or a playtest, nothing has loaded the tables yet.
    if (!data.levelTableReady())
        data.GetGameData();

    _levelData = data.GetLevelData(data._level);
    if (!_levelData) {
        // An empty board could be "won" and recorded: the level list instead.
        VKLog::ErrorFormat("GameScene: mode {0} has no level {1}; back to the level list",
                           data.gameMoude, data._level);
        GameMgr::instance().loadScene(SceneNames::kSelectLevel);
        return false;
    }
    // Filled_try solves in place, so it works on a copy: _levelData must keep the bare puzzle,
    // which the board and the resume file take below.
    que = std::make_shared<Grid>(*_levelData);
    ResetTime();
    std::optional<Grid> answer;
    if (data.Filled_try(que, 0, 0)) {
        answer = *que;
    } else {
        // An unsolvable table entry: judging against an old answer would be
        // nonsense, so every entry now reads as wrong (getTips gives 0).
        VKLog::ErrorFormat("GameScene: level {0} of mode {1} has no solution", data._level,
                           data.gameMoude);
        data.ansSudoku.reset();
    }
    _board.emplace(*_levelData, answer);
    std::optional<ResumeRecord> resumed = BoardResume::Take(data.gameMoude, data._level);
    // A saved game is used only if its record yields a board for this answer. Otherwise the record
    // is dropped too, so the clock starts at 0 and showResumed is skipped: board, time and hearts
    // come from one source.
    if (std::optional<SudokuBoard> board = resumed ? resumed->Board(answer) : std::nullopt)
        _board = std::move(board);
    else
        resumed.reset();
    _resumeFile.Began(*_levelData, resumed);
    for (int i = 0; i < kGridCells; ++i)
        showCell({i / kGridSize, i % kGridSize});
    const Ref<GameScene> self(*this);
    _clock.Begin(
        [self] {
            if (self)
                self->onUpdateTime();
        },
        resumed ? resumed->seconds : 0);
    if (resumed)
        showResumed();
    return true;
}

void GameScene::showResumed() {
    for (int i = 0; i < kGridCells; ++i)
        keepInStep({i / kGridSize, i % kGridSize});
    showErrorList();
    _notes.Show();
    // nowGreyCount is the loop counter and also the index onSetHeart reads, so each pass greys the
    // next heart. With two lost, the loop greys the last heart and the one before it, and leaves
    // nowGreyCount at 2.
    for (nowGreyCount = 0; nowGreyCount < _board->heartsLost(); ++nowGreyCount)
        onSetHeart(true);
    // A game saved between its end and the popup has lost its timer, so the loss is scheduled
    // again here and a win in onCheckNext.
    if (_board->state() == SudokuBoard::State::Lost) {
        _failTimer = after(1, &GameScene::OnShowFailed);
        pauseClock();
    }
    onCheckNext();
}

// --- selection ---------------------------------------------------------------

void GameScene::OnClickArea(const std::string& tag) {
    _reason.Clear();
    const int col = parseInt(tag, -1);
    if (col < 0 || col > 8 || _clickRow < 0 || _clickRow > 8)
        return;
    _clickGrid = col;
    if (UIButton* cell = _allGrid[at(_clickRow)][at(_clickGrid)].get())
        onShowSelectBg(*cell, _clickRow);
    showRelevanceGrid();
}

// Marks the cell and sets the pad for it. Reset comes first because it destroys the old mark and
// switches all nine digits on, which showPad then narrows to those the board gives for this cell.
// Storing _recRow is what moves the target cell; _clickRow alone does not.
void GameScene::onShowSelectBg(UIButton& obj, int iValue) {
    Reset();
    _recRow = iValue;
    _chickBgObj = placeMark(kItemBg, obj);
    if (!_board)
        return;
    const Cell selected = boardCell(_clickRow, _clickGrid);
    const GameModeFacts* mode = FactsOf(GameData::instance().gameMoude);
    showPad(_board->PadDigits(selected, mode != nullptr && mode->padHidesSeenDigits));
    _notes.Light(_board->shown(selected));
    for (const Cell other : _board->SameDigit(selected)) {
        if (const UIButton* cell = buttonAt(other).get())
            _RelevanceNumObj.push_back(placeMark(kOtherNum, *cell));
    }
}

void GameScene::Reset() {
    if (GameObject* mark = _chickBgObj.get())
        engine::Destroy(mark);
    onGraybtnShuzi(true);
    clearMarks(_RelevanceNumObj);
    _notes.Light(0);
}

void GameScene::showRelevanceGrid() {
    clearMarks(_RelevanceGridObj);
    for (const Cell peer : SudokuBoard::Peers(boardCell(_clickRow, _clickGrid))) {
        if (const UIButton* cell = buttonAt(peer).get())
            _RelevanceGridObj.push_back(placeMark(kItemGrey, *cell));
    }
}

// Gives the 3x3 box around a cell, column by column, each from its highest row index down. For row
// 4, column 7 the corner is R0 = 3, C0 = 6, so box[0][0] is _allGrid[5][6] and box[2][1] is
// _allGrid[4][8].
std::array<std::array<Ref<UIButton>, 3>, 3> GameScene::getGrid(int row, int col) const {
    const int R0 = row / 3 * 3;
    const int C0 = col / 3 * 3;
    std::array<std::array<Ref<UIButton>, 3>, 3> box;
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b)
            box[at(a)][at(b)] = _allGrid[at(R0 + 2 - b)][at(C0 + a)];
    }
    return box;
}

GameObject* GameScene::gameBg() const {
    return OndrelExtern::Find<GameObject>(*this, "GameBg");
}

// The caller keeps the mark and has it destroyed through clearMarks or Reset. Null means no
// instance was made; it may be stored as it is, since both skip empty references.
GameObject* GameScene::placeMark(const char* templatePath, const UIButton& cell) const {
    GameObject* mark = ResMgr::instance().GetInstance(templatePath);
    if (mark == nullptr)
        return nullptr;
    mark->SetParent(gameBg());
    auto* rect = mark->GetComponent<engine::RectTransform>();
    const auto* cellRect = cell.gameObject().GetComponent<engine::RectTransform>();
    if (rect != nullptr && cellRect != nullptr)
        rect->setPosition(cellRect->position());
    return mark;
}

void GameScene::clearMarks(std::vector<Ref<GameObject>>& marks) {
    for (const Ref<GameObject>& mark : marks) {
        if (GameObject* m = mark.get())
            engine::Destroy(m);
    }
    marks.clear();
}

// --- number entry and the pad --------------------------------------------------

void GameScene::onClickShuzi(const std::string& name) {
    _reason.Clear();
    const std::optional<Cell> cell = targetCell();
    if (!cell || !_board)
        return;
    const int d = parseInt(name, 0);
    if (_notes.mode()) {
        // A note goes only where no digit is shown, and is never judged.
        if (_board->ToggleNote(*cell, d)) {
            _notes.Show();
            _resumeFile.Save();
        }
        return;
    }
    // The board judges the entry and the screen only follows. An ignored press returns before the
    // charge and the save.
    const BoardOutcome outcome = _board->Enter(*cell, d);
    if (outcome == BoardOutcome::Ignored)
        return;
    GameData::instance().getTips(_recRow, _clickGrid);  // judging an entry costs what a hint does
    if (outcome == BoardOutcome::Correct || outcome == BoardOutcome::Solved)
        showPlaced(*cell);
    else
        showWrong(*cell);
    _resumeFile.Save();
}

void GameScene::showPlaced(Cell c) {
    keepInStep(c);
    showCell(c);
    showErrorList();
    _notes.Show();
    // A correct digit cannot be overwritten: the pad goes off as it would
    // when the cell is selected again.
    onGraybtnShuzi(false);
    onCheckNext();
}

// Redraws as for a correct digit, but leaves the pad as it is, so another digit can be tried at
// once. onSetGrey comes last, as it may pause the clock and schedule the end of the game.
void GameScene::showWrong(Cell c) {
    keepInStep(c);
    showCell(c);
    showErrorList();
    _notes.Show();
    Velkor::Framework::Device::Device::Instance().Vibrate(kVibrateMillis);
    onSetGrey();
}

void GameScene::onDelete() {
    _reason.Clear();
    if (!_board)
        return;
    // The target cell's notes go first; a red entry waits for the next press.
    const SudokuBoard::Deletion deleted = _board->Delete(targetCell());
    if (deleted.kind == SudokuBoard::Deletion::Kind::Notes) {
        _notes.Show();
    } else if (deleted.kind == SudokuBoard::Deletion::Kind::Entry) {
        showCell(deleted.cell);
        showErrorList();
    }
    if (deleted.kind != SudokuBoard::Deletion::Kind::Nothing)
        _resumeFile.Save();
}

// Despite the name, true makes all nine digits usable and false greys them.
void GameScene::onGraybtnShuzi(bool interactable) {
    for (int d = 1; d <= 9; ++d)
        setPadDigit(d, interactable);
}

void GameScene::showPad(std::bitset<10> digits) {
    for (int d = 1; d <= 9; ++d)
        setPadDigit(d, digits.test(at(d)));
}

// Takes digits 1 to 9 only: digit 1 sits at index 0, so a 0 would fall outside the array.
void GameScene::setPadDigit(int digit, bool available) {
    UIButton* button = _btnShuzi[at(digit - 1)].get();
    if (button == nullptr)
        return;
    button->setInteractable(available);
    button->setEnabled(available);
    UIUtils::SetImgGary(button->gameObject().GetComponent<engine::Image>(), !available);
}

// Counts the shown digits in the selected cell's row, column and box, with digit d at index d - 1.
// A cell in more than one of these counts each time: a 7 in the selected cell itself gives
// counts[6] = 3. Read a value as seen or not seen, not as a number of cells.
std::array<int, 9> GameScene::onGetAlreadyHaveNum() const {
    std::array<int, 9> counts{};
    if (!_board || _clickGrid < 0)
        return counts;
    const auto count = [&](int y, int x) {
        if (const int d = _board->shown(boardCell(y, x)); d != 0)
            ++counts[at(d - 1)];
    };
    for (int i = 0; i < 9; ++i) {
        count(_clickRow, i);
        count(i, _clickGrid);
    }
    const int R0 = _clickRow / 3 * 3;
    const int C0 = _clickGrid / 3 * 3;
    for (int y = R0; y <= R0 + 2; ++y) {
        for (int x = C0; x <= C0 + 2; ++x)
            count(y, x);
    }
    return counts;
}

// Only switches digits off; those already off stay off, even if this cell does not see them.
void GameScene::onInteractableBtn() {
    if (!_board || _clickGrid < 0)
        return;
    const std::bitset<10> seen = _board->SeenDigits(boardCell(_clickRow, _clickGrid));
    for (int d = 1; d <= 9; ++d) {
        if (seen.test(at(d)))
            setPadDigit(d, false);
    }
}

int GameScene::GetResidueNull(int row, int col) const {
    return _board ? _board->EmptyNear(boardCell(row, col)) : 0;
}

void GameScene::onNotes() {
    _reason.Clear();
    _notes.SetMode(!_notes.mode());
}

// --- hearts and the end of a game ----------------------------------------------

void GameScene::showPre(const std::string& path) {
    // _addObj holds at most one popup: the old one is released before the next is made, and an
    // empty path just closes it. isPlaying and onPause look into this field to learn which popup
    // is open.
    if (GameObject* old = _addObj.get())
        ResMgr::instance().Release(old);
    _addObj.reset();
    if (path.empty())
        return;
    GameObject* popup = ResMgr::instance().GetInstance(path);
    if (popup != nullptr)
        popup->SetParent(&gameObject());
    _addObj = popup;
}

// Leaves out children already destroyed but still listed, as may happen when onADCallBack clears
// the row and makes new hearts at once; onSetHeart would otherwise count dead ones.
std::vector<GameObject*> GameScene::hearts() const {
    std::vector<GameObject*> live;
    if (const engine::HorizontalLayoutGroup* layout = _sprHeart.get()) {
        const GameObject& holder = layout->gameObject();
        for (int i = 0; i < holder.childCount(); ++i) {
            GameObject* heart = holder.GetChild(i);
            if (heart != nullptr && !heart->destroyed())
                live.push_back(heart);
        }
    }
    return live;
}

void GameScene::makeHearts() {
    engine::HorizontalLayoutGroup* layout = _sprHeart.get();
    if (layout == nullptr)
        return;
    for (int i = 0; i < kHearts; ++i) {
        if (GameObject* heart = ResMgr::instance().GetInstance(kHeart))
            heart->SetParent(&layout->gameObject());
    }
}

// Works from the end of the row: with three live hearts and nowGreyCount at 1 it takes index 3 - 1
// - 1 = 1, the middle one. The caller must raise nowGreyCount afterwards, not before, or a heart
// is skipped. With no heart left to grey, or none at all, nothing happens.
void GameScene::onSetHeart(bool isGrey) {
    const std::vector<GameObject*> live = hearts();
    const int count = static_cast<int>(live.size());
    if (nowGreyCount >= count)
        return;
    GameObject* heart = live[at(count - 1 - nowGreyCount)];
    UIUtils::SetImgGary(heart->GetComponentInChildren<engine::Image>(true), isGrey);
}

// Called once the model has taken the heart: the heart greys and the count
// follows the model.
void GameScene::onSetGrey() {
    if (!_board)
        return;
    onSetHeart(true);
    nowGreyCount = _board->heartsLost();
    if (_board->state() != SudokuBoard::State::Lost)
        return;
    _failTimer = after(1, &GameScene::OnShowFailed);
    pauseClock();
}

void GameScene::OnShowFailed() {
    showPre("prefabs/LookAD");
    LookAD* offer = _addObj ? _addObj->GetComponent<LookAD>() : nullptr;
    if (offer == nullptr)
        return;
    const Ref<GameScene> self(*this);
    offer->Init(
        "挑战失败，观看广告可复活继续挑战",
        [self] {
            if (self)
                self->onOk();
        },
        [self] {
            if (self)
                self->onCancel();
        },
        "挑战提示");
}

void GameScene::onOk() {
    onShowAD(RewardedVideoRequest::Of(RewardedVideoRequest::Purpose::Revive));
}

void GameScene::onCancel() {
    onShowResetLevel();
}

void GameScene::onShowResetLevel() {
    _resumeFile.End();
    // Set before ResetTime, so that the time played is what gets copied, and before the popup is
    // made, because its Awake reads costTime for the time label.
    GameData::instance().costTime = nowTime;
    ResetTime();
    GameObject* popup = ResMgr::instance().GetInstance("prefabs/losePre");
    if (popup != nullptr)
        popup->SetParent(&gameObject());
    _chickBgObj = popup;
}

void GameScene::onCheckNext() {
    // A game ends once: the model takes nothing after the board filled.
    if (!_winTimer && _board && _board->state() == SudokuBoard::State::Won)
        _winTimer = after(2, &GameScene::onShowNextLevel);
}

// The order matters: the popup's Awake reads costTime and _level, so the first is set before it is
// made and the second raised only afterwards. After a win on level 5 the popup shows 5, _level
// becomes 6 and the log subtracts 1 again. costTime returns to 0 last, once the log has used it.
void GameScene::onShowNextLevel() {
    _resumeFile.End();
    _clock.Stop();
    GameData& data = GameData::instance();
    data.costTime = nowTime;
    GameObject* popup = ResMgr::instance().GetInstance("prefabs/endPre");
    if (popup != nullptr)
        popup->SetParent(&gameObject());
    _chickBgObj = popup;
    data.isNextOrScore = true;
    data._level += 1;
    VKLog::InfoFormat("GameScene: level {0} won in {1} s", data._level - 1, data.costTime);
    data.setNextLevel();
    data.costTime = 0;
}

// --- hints and rewards -----------------------------------------------------------

void GameScene::onTips() {
    _reason.Clear();
    // Tells confirmCloseSpecialTips that OK means a video. OnAdErrorTip opens its popup through
    // the same onShowTips without setting this, so OK there only closes it.
    _bTryLookAD = true;
    onShowTips("看广告可以获得提示!", 0, true);
}

void GameScene::onShowTips(std::string message, int code, bool watchAd) {
    if (code != 0)
        message += fmt::format("  错误码:{}", code);
    const Ref<GameScene> self(*this);
    _specialObj = Tips::Open(
        &gameObject(), message, engine::WeakCall(self, &GameScene::confirmCloseSpecialTips),
        engine::WeakCall(self, &GameScene::cancleCloseSpecialTips), "提示", watchAd);
    _clock.Stop();
}

void GameScene::confirmCloseSpecialTips() {
    if (_bTryLookAD) {
        _bTryLookAD = false;
        onShowAD(RewardedVideoRequest::Of(RewardedVideoRequest::Purpose::Hint));
    }
    if (GameObject* tips = _specialObj.get())
        ResMgr::instance().Release(tips);
    _specialObj.reset();
}

void GameScene::cancleCloseSpecialTips() {
    _bTryLookAD = false;
    if (GameObject* tips = _specialObj.get())
        ResMgr::instance().Release(tips);
    _specialObj.reset();
    // A declined hint must not freeze the clock of a game still being played
    // (the popup stopped it, and no reward will start it again).
    if (isPlaying())
        startClock();
}

// Only a popup with a GamePause component counts as a pause; others in _addObj do not. A won or
// lost board is not in play, so callers do not start its clock again.
bool GameScene::isPlaying() const {
    const bool paused = _addObj && _addObj->GetComponent<GamePause>() != nullptr;
    return _time != nullptr && !paused && _board && _board->state() == SudokuBoard::State::Playing;
}

void GameScene::onShowAD(const RewardedVideoRequest& request) {
    AdManager* ads = AdManager::Instance();
    if (ads == nullptr) {
        VKLog::Warn("GameScene: no ad manager; no video can be shown");
        return;
    }
    // Written first: the ad manager may answer before it returns.
    _resumeFile.VideoAsked(request.purpose == RewardedVideoRequest::Purpose::Revive
                               ? BoardResume::Video::Revive
                               : BoardResume::Video::Hint);
    ads->showRewarded(request);
}

// Hands out the reward by adType: 0 gives a hint, 1 revives the board, and any other value only
// restarts the clock and saves. A revive reads the heart count back from the board and replaces
// the hearts with new ones, so no grey ones remain. The save comes last so that it covers the
// reward.
void GameScene::onADCallBack() {
    GameData& data = GameData::instance();
    if (data.adType == 0) {
        onTipsN();
    } else if (data.adType == 1) {
        showPre("");
        // A revived game starts over without notes, as a new one would.
        if (_board)
            _board->Revive();
        nowGreyCount = _board ? _board->heartsLost() : 0;
        _notes.Clear();
        if (engine::HorizontalLayoutGroup* layout = _sprHeart.get())
            OndrelExtern::DestroyAllChildren(&layout->gameObject());
        makeHearts();
        _resumeFile.Revived();
    }
    startClock();
    _resumeFile.Save();
}

void GameScene::onTipsN() {
    // onTipsSel acts as well as tests: true means the hint has already been given in the target
    // cell, so the second call is skipped and one reward gives one hint.
    if (!onTipsSel())
        _hints.Give(targetCell());
}

bool GameScene::onTipsSel() {
    // Into the target only when it shows nothing; onTipsN looks further.
    const std::optional<Cell> target = targetCell();
    return target && _board && _board->shown(*target) == 0 && _hints.Give(target);
}

void GameScene::placeTipsNotice() {
    showPre("prefabs/TipsTXT");
    StartCoroutine(CloseTips());
}

engine::Routine GameScene::CloseTips() {
    co_await engine::WaitForSeconds{1};
    showPre("");
}

engine::Routine GameScene::OnScaleText(Ref<Text> lab) {
    return _hints.Pop(std::move(lab));
}

// --- clock and small buttons -----------------------------------------------------

void GameScene::onUpdateTime() {
    _clock.Tick();
}

void GameScene::ResetTime() {
    _clock.Reset();
}

void GameScene::startClock() {
    _clock.Start();
}

void GameScene::pauseClock() {
    _clock.Pause();
}

void GameScene::onPause() {
    showPre("prefabs/GamePause");
    if (GamePause* pause = _addObj ? _addObj->GetComponent<GamePause>() : nullptr) {
        const Ref<GameScene> self(*this);
        // Only continue comes back to this screen; the popup's restart and back buttons load a
        // scene themselves.
        pause->setContinueData([self] {
            if (self)
                self->onContinueCallBack();
        });
    }
    pauseClock();
    _resumeFile.Save();
}

void GameScene::onContinueCallBack() {
    startClock();
}

void GameScene::onSetting() {
    _reason.Clear();
    showPre("prefabs/GameSetting");
}

void GameScene::onBack() {
    ResetTime();
    GameMgr::instance().loadScene(SceneNames::kSelectLevel);
}

void GameScene::onAddScore() {
    if (UIButton* add = _btnAddScore.get()) {
        add->setInteractable(false);
        add->setEnabled(false);
    }
}

void GameScene::updatePlayerInfo() {
    GameData& data = GameData::instance();
    if (Text* score = _labScore.get())
        score->setText(std::to_string(data._baseData ? data._baseData->score : 0));
    if (UIButton* add = _btnAddScore.get()) {
        add->setInteractable(true);
        add->setEnabled(true);
    }
}

// --- frame and lifecycle -----------------------------------------------------------

void GameScene::OnEnable() {
    AdManager::AddRewardTarget(*this);
    if (AdManager* ads = AdManager::Instance())
        ads->ShowBanner();
    _keys.Attach();
}

void GameScene::OnDisable() {
    _keys.Detach();
    if (AdManager* ads = AdManager::Instance())
        ads->HideBanner();
    AdManager::RemoveRewardTarget(*this);
}

// Unlike onShowTips, this leaves the clock alone and does not keep the popup in _specialObj: the
// caller gets the pointer and supplies the callbacks.
GameObject* GameScene::OpenTip(const std::string& message, Callback onOk, Callback onCancel,
                               const std::string& title) {
    return Tips::Open(&gameObject(), message, std::move(onOk), std::move(onCancel), title, false);
}

// The video offer stopped the clock and only a reward starts it again: a
// video closed early or failed must not leave a game in play without one.
void GameScene::OnVideoEnded() {
    if (isPlaying() && !_clock.running())
        startClock();
}

void GameScene::OnRewardedVideoClosed(const RewardedVideoRequest& request, bool rewarded) {
    _resumeFile.VideoClosed();
    RewardRouting::Route(*this, request, rewarded);
}

void GameScene::OnAdErrorTip(const std::string& message, int code) {
    onShowTips(message, code, false);
}

void GameScene::Update() {
    _hints.ShowFace();
    _reason.Update();
}

void GameScene::OnDestroy() {
    _resumeFile.Leaving();
    stopTimers();
    // A newer GameScene may have put itself in Instance in its Awake before this one is destroyed,
    // and its entry must survive.
    if (Instance.get() == this)
        Instance.reset();
}

void GameScene::OnApplicationPause(bool paused) {
    // Phones may end an app in the background without calling OnApplicationQuit, so the game is
    // saved on the way out, not on return.
    if (paused)
        _resumeFile.Save();
}

void GameScene::OnApplicationQuit() {
    _resumeFile.Keep();
}

// Runs one of this screen's methods once after a delay. The lambda holds a Ref and checks it when
// the timer fires, so a destroyed screen is not called. Keep the returned timer in a field that
// stopTimers lists, or it cannot be stopped there.
std::shared_ptr<CustomTimer::Timer> GameScene::after(float seconds, void (GameScene::*call)()) {
    const Ref<GameScene> self(*this);
    return CustomTimer::TimerMgr::instance().CreateTimerAndStart(seconds, 1, [self, call] {
        if (GameScene* screen = self.get())
            (screen->*call)();
    });
}

void GameScene::stopTimers() {
    // The list holds its own copies of the shared pointers, so each timer stays alive through its
    // Stop call. Timers not created yet are null and skipped.
    for (const auto& timer : {_time, _failTimer, _winTimer}) {
        if (timer)
            timer->Stop();
    }
}

// --- helpers -----------------------------------------------------------------------

std::optional<SudokuBoard::Cell> GameScene::targetCell() const {
    // Needs both halves of the selection within 0 to 8. _recRow is a screen row, as in _allGrid,
    // and boardCell turns it into the board's own.
    if (_clickGrid < 0 || _clickGrid > 8 || _recRow < 0 || _recRow > 8)
        return std::nullopt;
    return boardCell(_recRow, _clickGrid);
}

// A Cell carries the board's row, which is not the index into _allGrid; ScreenRow converts it, so
// look buttons up through this method.
const Ref<UIButton>& GameScene::buttonAt(Cell c) const {
    return _allGrid[at(SudokuBoard::ScreenRow(c.row))][at(c.col)];
}

void GameScene::showCell(Cell c) {
    Text* label = labelOf(buttonAt(c));
    if (label == nullptr || !_board)
        return;
    const int digit = _board->shown(c);
    const std::string text = digit != 0 ? std::to_string(digit) : std::string();
    if (label->text() != text)
        label->setText(text);
    // Given digits keep the layout's colour.
    if (digit == 0 || _board->isGiven(c))
        return;
    label->setColor(_board->wrongDigit(c) != 0 ? kWrongColor : kRightColor);
}

void GameScene::keepInStep(Cell c) {
    // The board is read by its own row while GameData is given the screen row, so the two indices
    // must not be swapped.
    if (_board)
        GameData::instance().setSudoku(_board->board()[at(c.row)][at(c.col)],
                                       SudokuBoard::ScreenRow(c.row), c.col);
}

void GameScene::showErrorList() {
    // Rebuilt from the board each time rather than edited, so an entry that was deleted or
    // corrected drops out by itself.
    _ErrorBtnList.clear();
    if (!_board)
        return;
    for (const Cell c : _board->wrongEntries())
        _ErrorBtnList.push_back(buttonAt(c));
}

Text* GameScene::labelOf(const Ref<UIButton>& button) {
    const UIButton* b = button.get();
    return b != nullptr ? b->gameObject().GetComponentInChildren<Text>(true) : nullptr;
}

// Compares the squared distance over all four channels, so no square root is needed. A difference
// of 0.000005 in one channel gives 2.5e-11 and counts as equal; 0.00002 gives 4e-10 and does not.
bool GameScene::SameColor(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    const float da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}
