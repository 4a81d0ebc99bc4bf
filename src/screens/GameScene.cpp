#include "screens/GameScene.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "ads/AdManager.h"
#include "ads/StrategyManager.h"
#include "diagnostics/VKLog.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"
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
#include "shell/TimerMgr.h"
#include "shell/UIButton.h"
#include "shell/UIUtils.h"

using engine::GameObject;
using engine::Ref;
using engine::Text;

namespace {

constexpr const char* kItemBg = "prefabs/itemBg";
constexpr const char* kItemGrey = "prefabs/itemGreyPre";
constexpr const char* kOtherNum = "prefabs/OtherNum";
constexpr const char* kHeart = "prefabs/heart";
constexpr std::int64_t kVibrateMillis = 100;

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

int parseInt(const std::string& text, int fallback) {
    int value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

std::string textOf(const Ref<UIButton>& cell) {
    const Text* label = GameScene::labelOf(cell);
    return label != nullptr ? label->text() : std::string();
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
    _clickGrid = -1;
    _recRow = 0;
    _sprHeart = OndrelExtern::Find<engine::HorizontalLayoutGroup>(*this, "heartLayout");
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
    const char* prefix = mode == 1 ? "经典：第" : mode == 2 ? "困难：第" : "简单：第";
    return fmt::format("{}{}关", prefix, level);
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

bool GameScene::DrawGame() {
    GameData& data = GameData::instance();
    // Opened straight from a tool or a playtest, nothing has loaded the tables yet.
    const int mode = data.gameMoude;
    if ((mode == 1 && !data._norLevelData) || (mode == 0 && !data._speLevelData) ||
        (mode == 2 && !data._handLevelData))
        data.GetGameData();

    _levelData = data.GetLevelData(data._level);
    if (!_levelData) {
        // An empty board could be "won" and recorded: the level list instead.
        VKLog::ErrorFormat("GameScene: mode {0} has no level {1}; back to the level list",
                           data.gameMoude, data._level);
        GameMgr::instance().loadScene("SelectLevel");
        return false;
    }
    que = std::make_shared<Grid>(*_levelData);
    for (int r = 0; r < GameData::_row; ++r) {
        for (int c = 0; c < GameData::_col; ++c) {
            Text* label = labelOf(_allGrid[at(8 - r)][at(c)]);
            if (label == nullptr)
                continue;
            label->setText("");
            const int value = (*_levelData)[at(r)][at(c)];
            if (value != 0)
                label->setText(std::to_string(value));
        }
    }
    ResetTime();
    if (!data.Filled_try(que, 0, 0)) {
        // An unsolvable table entry: judging against an old answer would be
        // nonsense, so every entry now reads as wrong (getTips gives 0).
        VKLog::ErrorFormat("GameScene: level {0} of mode {1} has no solution", data._level,
                           data.gameMoude);
        data.ansSudoku.reset();
    }
    if (Text* clock = _ShowTimer.get())
        clock->setText("00:00");
    const Ref<GameScene> self(*this);
    _time = CustomTimer::TimerMgr::instance().CreateTimer(1, -1, [self] {
        if (self)
            self->onUpdateTime();
    });
    _time->Start();
    return true;
}

// --- selection ---------------------------------------------------------------

void GameScene::OnClickArea(const std::string& tag) {
    const int col = parseInt(tag, -1);
    if (col < 0 || col > 8 || _clickRow < 0 || _clickRow > 8)
        return;
    _clickGrid = col;
    if (UIButton* cell = _allGrid[at(_clickRow)][at(_clickGrid)].get())
        onShowSelectBg(*cell, _clickRow);
    showRelevanceGrid();
}

void GameScene::onShowSelectBg(UIButton& obj, int iValue) {
    Reset();
    const Ref<UIButton> selected(obj);
    const Text* label = labelOf(selected);
    if (label != nullptr && !label->text().empty() && !SameColor(label->color(), kWrongColor))
        onGraybtnShuzi(false);
    if (GameData::instance().gameMoude == 0)
        onInteractableBtn();
    else if (GetResidueNull(_clickRow, _clickGrid) <= 2)
        onInteractableBtn();
    _recRow = iValue;

    _chickBgObj = placeMark(kItemBg, obj);
    const std::string shown = label != nullptr ? label->text() : std::string();
    _notes.Light(parseInt(shown, 0));
    if (shown.empty())
        return;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            if (y == _clickRow && x == _clickGrid)
                continue;
            const Ref<UIButton>& cell = _allGrid[at(y)][at(x)];
            if (cell && textOf(cell) == shown)
                _RelevanceNumObj.push_back(placeMark(kOtherNum, *cell));
        }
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
    const int Y = _clickRow;
    const int X = _clickGrid;
    const int R0 = Y / 3 * 3;
    const int C0 = X / 3 * 3;
    const auto mark = [this](const Ref<UIButton>& cell) {
        if (UIButton* c = cell.get())
            _RelevanceGridObj.push_back(placeMark(kItemGrey, *c));
    };
    const UIButton* selected = _allGrid[at(Y)][at(X)].get();
    for (const auto& column : getGrid(Y, X)) {
        for (const Ref<UIButton>& cell : column) {
            if (cell.get() != selected)
                mark(cell);
        }
    }
    for (int y = 0; y < 9; ++y) {
        if (y < R0 || y > R0 + 2)
            mark(_allGrid[at(y)][at(X)]);
    }
    for (int x = 0; x < 9; ++x) {
        if (x < C0 || x > C0 + 2)
            mark(_allGrid[at(Y)][at(x)]);
    }
}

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
    if (_clickGrid == -1)
        return;
    const int d = parseInt(name, 0);
    const Ref<UIButton>& cell = _allGrid[at(_recRow)][at(_clickGrid)];
    Text* label = labelOf(cell);
    if (_notes.mode()) {
        // A note goes only where no digit is shown, and is never judged.
        if (label != nullptr && label->text().empty())
            _notes.Toggle(_recRow, _clickGrid, d);
        return;
    }
    if (d < 1 || d > 9 || label == nullptr || label->text() == name)
        return;
    label->setText(name);
    label->setColor(kRightColor);
    GameData& data = GameData::instance();
    if (d == data.getTips(_recRow, _clickGrid)) {
        data.setSudoku(d, _recRow, _clickGrid);
        _notes.DigitPlaced(_recRow, _clickGrid, d, true);
        // A correct digit cannot be overwritten: the pad goes off as it
        // would when the cell is selected again.
        onGraybtnShuzi(false);
        onCheckNext();
        return;
    }
    data.setSudoku(0, _recRow, _clickGrid);
    label->setColor(kWrongColor);
    _notes.DigitPlaced(_recRow, _clickGrid, d, false);
    Velkor::Framework::Device::Device::Instance().Vibrate(kVibrateMillis);
    _ErrorBtnList.push_back(cell);
    onSetGrey();
}

void GameScene::onDelete() {
    // The target cell's notes go first; a red entry waits for the next press.
    if (_clickGrid != -1 && _notes.ClearCell(_recRow, _clickGrid))
        return;
    for (auto it = _ErrorBtnList.begin(); it != _ErrorBtnList.end();) {
        Text* label = labelOf(*it);
        if (label == nullptr) {
            ++it;
            continue;
        }
        // Corrected since: its digit is on the board and must stay shown.
        if (showsBoardDigit(*it)) {
            it = _ErrorBtnList.erase(it);
            continue;
        }
        label->setText("");
        _ErrorBtnList.erase(it);
        return;
    }
}

bool GameScene::showsBoardDigit(const Ref<UIButton>& cell) const {
    const GameData& data = GameData::instance();
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            if (_allGrid[at(y)][at(x)].get() != cell.get())
                continue;
            const int value = (*data.nowSudoku)[at(GameData::LocalToRowLogic(y))][at(x)];
            return value != 0 && textOf(cell) == std::to_string(value);
        }
    }
    return false;
}

void GameScene::onGraybtnShuzi(bool interactable) {
    for (const Ref<UIButton>& pad : _btnShuzi) {
        UIButton* button = pad.get();
        if (button == nullptr)
            continue;
        button->setInteractable(interactable);
        button->setEnabled(interactable);
        UIUtils::SetImgGary(button->gameObject().GetComponent<engine::Image>(), !interactable);
    }
}

std::array<int, 9> GameScene::onGetAlreadyHaveNum() const {
    std::array<int, 9> counts{};
    const auto count = [&counts](const Ref<UIButton>& cell) {
        const int d = parseInt(textOf(cell), 0);
        if (d >= 1 && d <= 9)
            ++counts[at(d - 1)];
    };
    for (int i = 0; i < 9; ++i) {
        count(_allGrid[at(_clickRow)][at(i)]);
        count(_allGrid[at(i)][at(_clickGrid)]);
    }
    const int R0 = _clickRow / 3 * 3;
    const int C0 = _clickGrid / 3 * 3;
    for (int y = R0; y <= R0 + 2; ++y) {
        for (int x = C0; x <= C0 + 2; ++x)
            count(_allGrid[at(y)][at(x)]);
    }
    return counts;
}

void GameScene::onInteractableBtn() {
    const std::array<int, 9> counts = onGetAlreadyHaveNum();
    for (std::size_t i = 0; i < counts.size(); ++i) {
        UIButton* button = _btnShuzi[i].get();
        if (counts[i] <= 0 || button == nullptr)
            continue;
        button->setInteractable(false);
        button->setEnabled(false);
        UIUtils::SetImgGary(button->gameObject().GetComponent<engine::Image>(), true);
    }
}

int GameScene::GetResidueNull(int row, int col) const {
    int empty = 0;
    for (int y = 0; y < 9; ++y)
        empty += textOf(_allGrid[at(y)][at(col)]).empty() ? 1 : 0;
    if (empty < 3)
        return empty;
    empty = 0;
    for (int x = 0; x < 9; ++x)
        empty += textOf(_allGrid[at(row)][at(x)]).empty() ? 1 : 0;
    if (empty < 3)
        return empty;
    empty = 0;
    for (const auto& column : getGrid(row, col)) {
        for (const Ref<UIButton>& cell : column)
            empty += textOf(cell).empty() ? 1 : 0;
    }
    return empty;
}

void GameScene::onNotes() {
    _notes.SetMode(!_notes.mode());
}

// --- hearts and the end of a game ----------------------------------------------

void GameScene::showPre(const std::string& path) {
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

void GameScene::onSetHeart(bool isGrey) {
    const std::vector<GameObject*> live = hearts();
    const int count = static_cast<int>(live.size());
    if (nowGreyCount >= count)
        return;
    GameObject* heart = live[at(count - 1 - nowGreyCount)];
    UIUtils::SetImgGary(heart->GetComponentInChildren<engine::Image>(true), isGrey);
}

void GameScene::onSetGrey() {
    onSetHeart(true);
    nowGreyCount += 1;
    if (nowGreyCount < static_cast<int>(hearts().size()))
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
    GameData::instance().costTime = nowTime;
    ResetTime();
    GameObject* popup = ResMgr::instance().GetInstance("prefabs/losePre");
    if (popup != nullptr)
        popup->SetParent(&gameObject());
    _chickBgObj = popup;
}

void GameScene::onCheckNext() {
    // A game ends once: nothing entered after the board filled starts another end.
    if (!_winTimer && GameData::instance().checkNextLevel())
        _winTimer = after(2, &GameScene::onShowNextLevel);
}

void GameScene::onShowNextLevel() {
    if (_time) {
        _time->reset();
        _time->Stop();
    }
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
    if (_time) {
        _time->reset();
        _time->Stop();
    }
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

bool GameScene::isPlaying() const {
    const bool paused = _addObj && _addObj->GetComponent<GamePause>() != nullptr;
    return _time != nullptr && !paused && nowGreyCount < static_cast<int>(hearts().size()) &&
           !GameData::instance().checkNextLevel();
}

void GameScene::onShowAD(const RewardedVideoRequest& request) {
    AdManager* ads = AdManager::Instance();
    if (ads == nullptr) {
        VKLog::Warn("GameScene: no ad manager; no video can be shown");
        return;
    }
    ads->showRewarded(request);
}

void GameScene::onADCallBack() {
    GameData& data = GameData::instance();
    if (data.adType == 0) {
        onTipsN();
    } else if (data.adType == 1) {
        showPre("");
        nowGreyCount = 0;
        // A revived game starts over without notes, as a new one would.
        _notes.Clear();
        if (engine::HorizontalLayoutGroup* layout = _sprHeart.get())
            OndrelExtern::DestroyAllChildren(&layout->gameObject());
        makeHearts();
    }
    startClock();
}

void GameScene::onTipsN() {
    if (onTipsSel())
        return;
    GameData& data = GameData::instance();
    for (int row = 8; row >= 0; --row) {
        for (int col = 0; col < 9; ++col) {
            if (!textOf(_allGrid[at(row)][at(col)]).empty())
                continue;
            const int v = data.getTips(row, col);
            _clickGrid = col;
            _recRow = row;
            if (v == 0)
                break;
            VKLog::InfoFormat("GameScene: hint {0}", v);
            placeTipsNotice();
            placeHint(v);
            return;
        }
    }
}

bool GameScene::onTipsSel() {
    if (_clickGrid == -1 || _recRow == -1 || !textOf(_allGrid[at(_recRow)][at(_clickGrid)]).empty())
        return false;
    const int v = GameData::instance().getTips(_recRow, _clickGrid);
    placeTipsNotice();
    if (v == 0)
        return false;
    placeHint(v);
    return true;
}

void GameScene::placeTipsNotice() {
    showPre("prefabs/TipsTXT");
    StartCoroutine(CloseTips());
}

void GameScene::placeHint(int value) {
    const Ref<UIButton>& cell = _allGrid[at(_recRow)][at(_clickGrid)];
    Text* label = labelOf(cell);
    if (label == nullptr)
        return;
    _sfTimer = 0;
    if (engine::RectTransform* rect = label->rectTransform())
        rect->localScale = rect->localScale * 2.0f;
    StartCoroutine(OnScaleText(Ref<Text>(*label)));
    label->setText(std::to_string(value));
    label->setColor(kRightColor);
    GameData& data = GameData::instance();
    if (Text* score = _labScore.get())
        score->setText(std::to_string(data._baseData ? data._baseData->score : 0));
    data.setSudoku(value, _recRow, _clickGrid);
    _notes.DigitPlaced(_recRow, _clickGrid, value, true);
    // The next press targets this cell: its correct digit must stay.
    onGraybtnShuzi(false);
    onCheckNext();
}

engine::Routine GameScene::CloseTips() {
    co_await engine::WaitForSeconds{1};
    showPre("");
}

engine::Routine GameScene::OnScaleText(Ref<Text> lab) {
    while (lab) {
        engine::RectTransform* rect = lab->rectTransform();
        if (rect == nullptr)
            co_return;
        if (_sfTimer >= _sfDuration) {
            rect->localScale = {_sfTargetScale, _sfTargetScale};
            co_return;
        }
        _sfTimer += engine::Time::deltaTime();
        const float t = std::clamp(_sfTimer / _sfDuration, 0.0f, 1.0f);
        const float scale = 2 + (_sfTargetScale - 2) * t;
        rect->localScale = {scale, scale};
        co_await engine::NextFrame{};
    }
}

// --- clock and small buttons -----------------------------------------------------

void GameScene::onUpdateTime() {
    nowTime += 1;
    if (Text* clock = _ShowTimer.get())
        clock->setText(CustomTimer::TimerMgr::intForTime(nowTime));
}

void GameScene::ResetTime() {
    nowTime = 0;
    if (Text* clock = _ShowTimer.get())
        clock->setText("00:00");
    if (_time)
        _time->reset();
}

void GameScene::startClock() {
    if (_time)
        _time->Start();
}

void GameScene::pauseClock() {
    if (_time)
        _time->Pause();
}

void GameScene::onPause() {
    showPre("prefabs/GamePause");
    if (GamePause* pause = _addObj ? _addObj->GetComponent<GamePause>() : nullptr) {
        const Ref<GameScene> self(*this);
        pause->setContinueData([self] {
            if (self)
                self->onContinueCallBack();
        });
    }
    pauseClock();
}

void GameScene::onContinueCallBack() {
    startClock();
}

void GameScene::onSetting() {
    showPre("prefabs/GameSetting");
}

void GameScene::onBack() {
    ResetTime();
    GameMgr::instance().loadScene("SelectLevel");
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

GameObject* GameScene::OpenTip(const std::string& message, Callback onOk, Callback onCancel,
                               const std::string& title) {
    return Tips::Open(&gameObject(), message, std::move(onOk), std::move(onCancel), title, false);
}

// The video offer stopped the clock and only a reward starts it again: a
// video closed early or failed must not leave a game in play without one.
void GameScene::OnVideoEnded() {
    if (isPlaying() && !_time->IsRunning())
        startClock();
}

void GameScene::OnRewardedVideoClosed(const RewardedVideoRequest& request, bool rewarded) {
    RewardRouting::Route(*this, request, rewarded);
}

void GameScene::OnAdErrorTip(const std::string& message, int code) {
    onShowTips(message, code, false);
}

void GameScene::Update() {
    updateTipsFace();
}

void GameScene::updateTipsFace() {
    const StrategyManager& strategy = StrategyManager::Instance();
    const bool cooling = strategy.IsAdCool();
    if (GameObject* normal = _tipsNormal.get();
        normal != nullptr && normal->activeSelf() == cooling)
        normal->SetActive(!cooling);
    if (GameObject* cool = _tipsCool.get(); cool != nullptr && cool->activeSelf() != cooling)
        cool->SetActive(cooling);
    if (!cooling)
        return;
    if (Text* text = _tipsCoolTxt.get()) {
        const std::string shown = Tips::CoolTimeText(strategy.AdCoolTime());
        if (text->text() != shown)
            text->setText(shown);
    }
}

void GameScene::OnDestroy() {
    stopTimers();
    if (Instance.get() == this)
        Instance.reset();
}

std::shared_ptr<CustomTimer::Timer> GameScene::after(float seconds, void (GameScene::*call)()) {
    const Ref<GameScene> self(*this);
    return CustomTimer::TimerMgr::instance().CreateTimerAndStart(seconds, 1, [self, call] {
        if (GameScene* screen = self.get())
            (screen->*call)();
    });
}

void GameScene::stopTimers() {
    for (const auto& timer : {_time, _failTimer, _winTimer}) {
        if (timer)
            timer->Stop();
    }
}

// --- helpers -----------------------------------------------------------------------

Text* GameScene::labelOf(const Ref<UIButton>& button) {
    const UIButton* b = button.get();
    return b != nullptr ? b->gameObject().GetComponentInChildren<Text>(true) : nullptr;
}

bool GameScene::SameColor(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    const float da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}
