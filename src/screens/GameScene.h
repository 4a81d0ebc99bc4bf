#pragma once

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdRewardTarget.h"
#include "core/GameData.h"
#include "core/SudokuBoard.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"
#include "screens/board/BoardClock.h"
#include "screens/board/BoardHintReason.h"
#include "screens/board/BoardHints.h"
#include "screens/board/BoardKeys.h"
#include "screens/board/BoardNotes.h"
#include "screens/board/BoardResume.h"

namespace engine {
class FieldReader;
class HorizontalLayoutGroup;
class Image;
class Text;
}  // namespace engine
namespace CustomTimer {
class Timer;
}
class UIButton;

// The playing screen of scene "GameScene": the view and controller over one
// game's board model (SudokuBoard), which judges every entry against the
// solved answer and keeps entries, notes, hearts and the game's end. The
// screen builds the board behind a mask over nine frames, shows the model in
// the cell labels, marks the selected cell with its box, column, row and
// same digits, and runs the hearts, the popups around a game and its end;
// the clock, hints, notes and keys are its parts in screens/board.
//
// The cell grid is indexed [screen row y, column x]; screen row y shows board
// row 8 - y. The component sits on the screen's root and finds its controls
// by child path when it is created; `_tipsNormal`, `_tipsCool` and
// `_tipsCoolTxt` come from the layout (template fields of the same names).
//
// While enabled it is the ad manager's reward target: a verified video
// reward comes back to onADCallBack, ad tips open over it.
class GameScene final : public engine::MonoBehaviour, public AdRewardTarget {
public:
    using CellGrid = std::array<std::array<engine::Ref<UIButton>, 9>, 9>;

    // Entry colours; given digits keep the layout's label colour.
    static constexpr engine::Color kRightColor{0.23921569f, 0.7176471f, 0.003921569f, 1};
    static constexpr engine::Color kWrongColor{1, 0, 0, 1};
    static constexpr int kHearts = SudokuBoard::kHearts;

    GameData::SharedGrid _levelData;
    engine::Ref<engine::Text> _labScore;
    engine::Ref<engine::Text> _ShowTimer;
    engine::Ref<engine::Text> _ShowLevel;
    std::shared_ptr<CustomTimer::Timer> _time;
    int nowTime = 0;
    engine::Ref<engine::HorizontalLayoutGroup> _sprHeart;
    int nowGreyCount = 0;  // shown from the model: hearts lost
    std::array<engine::Ref<UIButton>, 9> _btnShuzi;
    engine::Ref<UIButton> _btnBack;
    engine::Ref<UIButton> _btnTips;
    engine::Ref<engine::GameObject> _tipsNormal;
    engine::Ref<engine::GameObject> _tipsCool;
    engine::Ref<engine::Text> _tipsCoolTxt;
    bool _bTryLookAD = false;
    engine::Ref<engine::GameObject> _addObj;
    engine::Ref<engine::GameObject> _specialObj;
    engine::Ref<UIButton> _btnSetting;
    engine::Ref<UIButton> _btnPause;
    engine::Ref<UIButton> _btnAddScore;
    engine::Ref<UIButton> _btnDelete;
    // Switches notes mode, child "btn_notes".
    engine::Ref<UIButton> _btnNotes;
    CellGrid _allGrid;
    // Shown from the model: the cells of its wrong entries, oldest first.
    std::vector<engine::Ref<UIButton>> _ErrorBtnList;
    int _clickGrid = -1;
    int _recRow = 0;
    int _clickRow = 0;
    engine::Ref<engine::GameObject> _chickBgObj;
    GameData::SharedGrid que;
    std::vector<engine::Ref<engine::GameObject>> _RelevanceGridObj;
    std::vector<engine::Ref<engine::GameObject>> _RelevanceNumObj;
    float _sfTargetScale = 1;
    float _sfDuration = 0.5f;
    float _sfTimer = 0;
    // The open board screen, for the ad manager; empty while none is open.
    inline static engine::Ref<GameScene> Instance;
    engine::Ref<engine::Image> imgMask;
    // The game on the board; empty until the level is drawn.
    std::optional<SudokuBoard> _board;

    // Building (board layout and selection).
    void resetGame();
    void initBtn();
    engine::Routine addBtnEvent();
    // Shows the level's board and starts the clock; false, with the level
    // list loaded instead, when the mode has no such level.
    bool DrawGame();
    void OnClickArea(const std::string& tag);
    void onShowSelectBg(UIButton& obj, int iValue);
    void Reset();
    void showRelevanceGrid();
    // The 3 x 3 cells of the box holding screen cell (row, col); element
    // [a][b] is _allGrid[R0 + 2 - b][C0 + a].
    std::array<std::array<engine::Ref<UIButton>, 3>, 3> getGrid(int row, int col) const;

    // Number entry and the pad.
    void onClickShuzi(const std::string& name);
    void onDelete();
    void onGraybtnShuzi(bool interactable);
    std::array<int, 9> onGetAlreadyHaveNum() const;
    void onInteractableBtn();
    int GetResidueNull(int row, int col) const;
    // The notes toggle: pad presses write pencil marks instead of entries.
    void onNotes();
    const BoardNotes& notes() const { return _notes; }

    // Hearts, clock, hints and the end of a game.
    void showPre(const std::string& path);
    void onSetHeart(bool isGrey);
    void onSetGrey();
    void OnShowFailed();
    void onOk();
    void onCancel();
    void onShowResetLevel();
    void onCheckNext();
    void onShowNextLevel();
    void onTips();
    void onShowTips(std::string message, int code, bool watchAd);
    void confirmCloseSpecialTips();
    void cancleCloseSpecialTips();
    // Asks the ad manager for a rewarded video for `request` (a hint or a revive).
    void onShowAD(const RewardedVideoRequest& request);
    // The reward of a confirmed video, routed here by the ad manager.
    void onADCallBack();
    bool onTipsSel();
    void onTipsN();
    engine::Routine CloseTips();
    engine::Routine OnScaleText(engine::Ref<engine::Text> lab);
    void onUpdateTime();
    void ResetTime();
    void onPause();
    void onContinueCallBack();
    void onSetting();
    void onBack();
    void onAddScore();
    void updatePlayerInfo();

    // The hearts still on the layout (destroyed ones leave at the frame's end).
    std::vector<engine::GameObject*> hearts() const;
    // The label of a cell or pad button.
    static engine::Text* labelOf(const engine::Ref<UIButton>& button);
    // The level label's text: "经典：第12关" for classic level 12.
    static std::string LevelTitle(int mode, int level);
    // Channel-wise squared distance below 9.9999994e-11.
    static bool SameColor(const engine::Color& a, const engine::Color& b);

    void Deserialize(engine::FieldReader& fields) override;

    // The ad manager's reward target.
    engine::GameObject* OpenTip(const std::string& message, Callback onOk, Callback onCancel,
                                const std::string& title) override;
    void OnAdErrorTip(const std::string& message, int code) override;
    void OnRewardedVideoClosed(const RewardedVideoRequest& request, bool rewarded) override;
    void OnAdReward() override { onADCallBack(); }
    void OnVideoEnded() override;

    // Reads the ad strategy, kept current by the AdManager's due moments and
    // the frame the loop steps after each.
    double SecondsUntilDue() const override { return kNotDue; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    // The last moments a phone surely gives: the game is written.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    friend class BoardHints;
    friend class BoardHintReason;
    friend class BoardResume;
    using Cell = SudokuBoard::Cell;

    // The board's marks: the selected cell, its box, column and row, the
    // cells showing its digit.
    static constexpr const char* kItemBg = "prefabs/itemBg";
    static constexpr const char* kItemGrey = "prefabs/itemGreyPre";
    static constexpr const char* kOtherNum = "prefabs/OtherNum";

    void findControls();
    engine::GameObject* gameBg() const;
    // A mark template under "GameBg" over the cell.
    engine::GameObject* placeMark(const char* templatePath, const UIButton& cell) const;
    void clearMarks(std::vector<engine::Ref<engine::GameObject>>& marks);
    void makeHearts();
    // The cell entries and hints go to; none before a cell is selected.
    std::optional<Cell> targetCell() const;
    static Cell boardCell(int screenRow, int col) {
        return {SudokuBoard::ScreenRow(screenRow), col};
    }
    const engine::Ref<UIButton>& buttonAt(Cell c) const;
    // The cell's label shows what the model holds there.
    void showCell(Cell c);
    // The pad offers exactly `digits` (bit d: digit d).
    void showPad(std::bitset<10> digits);
    void setPadDigit(int digit, bool available);
    // A correct digit (entered or hinted) is in the model: the board, the
    // label and the notes follow, the pad goes off, and a full board ends the game.
    void showPlaced(Cell c);
    // A wrong digit is in the model: the label, the notes, the hearts.
    void showWrong(Cell c);
    // nowSudoku holds what the model's board holds at the cell.
    void keepInStep(Cell c);
    void showErrorList();
    // A resumed game on the board: its hearts, its wrong list and notes, and
    // a loss or win it had reached goes on from where it stood.
    void showResumed();
    void placeTipsNotice();
    void startClock();
    // Neither lost, won nor paused: the clock should be running.
    bool isPlaying() const;
    void pauseClock();
    // A one-shot timer of this screen; it calls back only while the screen lives.
    std::shared_ptr<CustomTimer::Timer> after(float seconds, void (GameScene::*call)());
    void stopTimers();

    std::shared_ptr<CustomTimer::Timer> _failTimer;
    std::shared_ptr<CustomTimer::Timer> _winTimer;
    BoardKeys _keys{*this};
    BoardNotes _notes{_allGrid, _board};
    BoardClock _clock{_time, nowTime, _ShowTimer};
    BoardHints _hints{*this};
    BoardHintReason _reason{*this};
    BoardResume _resumeFile{*this};
};
