/*
 * Runs the level list: it selects the mode, builds the grid of level buttons over several frames
 * and answers toggles, banner events, videos and popups. Awake finds the controls and attaches the
 * listeners; Start then selects the mode, which reaches createLevelItem either through a toggle's
 * value change or directly. The build reads the _rec fields, so setRecLevels has to run before it.
 * Closed videos go through RewardRouting, which calls back into this screen or loads a scene.
 * _addObj holds the latest popup the screen keeps track of, released before another takes its
 * place.
 */
#include "screens/SelectLevel.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "ads/AdManager.h"
#include "core/GameData.h"
#include "core/GameMode.h"
#include "diagnostics/VKLog.h"
#include "engine/core/FieldReader.h"
#include "engine/core/WeakCall.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventListener.h"
#include "framework/event/UIEventManager.h"
#include "screens/LevelItem.h"
#include "screens/ResumeOffer.h"
#include "screens/RewardRouting.h"
#include "screens/Tips.h"
#include "shell/OndrelExtern.h"
#include "shell/ResMgr.h"
#include "shell/TimerMgr.h"
#include "shell/UIButton.h"

using engine::GameObject;
using engine::Ref;
using Velkor::Framework::Event::UIEventDefine;
using Velkor::Framework::Event::UIEventListener;
using Velkor::Framework::Event::UIEventManager;
using Velkor::Framework::Event::UIEventParam;

namespace {

// Toggle names by mode number, in the order the layout places them.
constexpr std::array<std::string_view, 3> kToggleNames{"toggle_4x4", "toggle_jd", "toggle_sx"};

// The banner lifts the bottom panel by this share of the screen width in pixels.
constexpr float kBannerLift = 0.25f;

// Adding and removing both build their listener through this helper, so the two carry the same
// screen, method and name.
UIEventListener bannerShowListener(SelectLevel* screen) {
    return UIEventListener::Bind(screen, &SelectLevel::OnBannerShow, "OnBannerShow");
}

UIEventListener bannerHideListener(SelectLevel* screen) {
    return UIEventListener::Bind(screen, &SelectLevel::OnBannerHide, "OnBannerHide");
}

// Gives 0 for a level without a record, so the caller needs no separate check.
int timeOf(const SelectLevel::LevelList& records, int levelID) {
    const auto it = std::ranges::find(records, levelID, &LevelData::levelID);
    return it == records.end() ? 0 : it->time;
}

}  // namespace

// The position in kToggleNames is the mode number: "toggle_jd" sits at index 1 and gives mode 1. A
// name not in the table gives no mode.
std::optional<int> SelectLevel::ModeOfToggle(std::string_view toggleName) {
    for (std::size_t mode = 0; mode < kToggleNames.size(); ++mode) {
        if (kToggleNames[mode] == toggleName)
            return static_cast<int>(mode);
    }
    return std::nullopt;
}

// --- creation -----------------------------------------------------------------

void SelectLevel::Deserialize(engine::FieldReader& fields) {
    MonoBehaviour::Deserialize(fields);
    fields.ReadRef("layout", layout);
    fields.ReadRef("bottomPanel", bottomPanel);
}

void SelectLevel::Awake() {
    Instance = Ref<SelectLevel>(*this);
    // The layout's own height is kept as the base for the banner lift, before a banner event can
    // move the panel.
    if (const engine::RectTransform* panel = bottomPanel.get())
        initBottomPanelY = panel->anchoredPosition.y;
    // Has to come before showScore, which reads the score from the loaded save.
    GameData::instance().GetGameData();
    _nowLevelType = 1;
    findControls();
    showScore();
    // Attached here rather than in Start, because selectMode relies on the listener to build the
    // grid when it turns a toggle on.
    listenToToggles();
    const Ref<SelectLevel> self(*this);
    UIButton::AddClick(btn_Setting, engine::WeakCall(self, &SelectLevel::onClickSetting));
    UIButton::AddClick(btn_addScore, engine::WeakCall(self, &SelectLevel::onClickAdd));
}

void SelectLevel::findControls() {
    btn_Setting = OndrelExtern::Find<UIButton>(*this, "btnSetting");
    btn_addScore = OndrelExtern::Find<UIButton>(*this, "scoredi/btnAddScore");
    lab_Score = OndrelExtern::Find<engine::Text>(*this, "scoredi/labScore");
    _Toggle = OndrelExtern::Find<engine::ToggleGroup>(*this, "buttombg");
    _ViewLevel = OndrelExtern::Find<engine::ScrollRect>(*this, "ViewLevel");
    _content = OndrelExtern::Find<engine::RectTransform>(*this, "ViewLevel/Viewport/Content");
}

// Collects the toggles in the order the hierarchy returns them. selectMode indexes this list by
// mode number, so the toggles' order in the layout has to stay that of kToggleNames.
void SelectLevel::listenToToggles() {
    _toggles.clear();
    const engine::ToggleGroup* group = _Toggle.get();
    if (group == nullptr)
        return;
    const Ref<SelectLevel> self(*this);
    // Not yet active in the hierarchy: this root wakes before its children.
    for (engine::Toggle* toggle :
         group->gameObject().GetComponentsInChildren<engine::Toggle>(true)) {
        const Ref<engine::Toggle> handle(*toggle);
        _toggles.push_back(handle);
        // Holds handles to both the screen and the toggle, so a change raised after either is gone
        // is ignored.
        toggle->onValueChanged().AddListener([self, handle](bool isOn) {
            if (self && handle)
                self->onSudokuDi(*handle, isOn);
        });
    }
}

void SelectLevel::Start() {
    selectMode();
    // A game a run left unfinished is offered before any other choice.
    if (engine::GameObject* tip = ResumeOffer::Open(gameObject())) {
        if (GameObject* old = _addObj.get())
            ResMgr::instance().Release(old);
        _addObj = tip;
    }
}

void SelectLevel::selectMode() {
    GameData& data = GameData::instance();
    // The corrected mode is written back to GameData, because createLevelItem reads it from there
    // and not from a local value.
    if (data.gameMoude < 0 || data.gameMoude > 2) {
        VKLog::WarnFormat("SelectLevel: unknown mode {0}; showing classic", data.gameMoude);
        data.gameMoude = 1;
    }
    const auto index = static_cast<std::size_t>(data.gameMoude);
    // A missing toggle gives null and falls through to the direct build below, so the grid still
    // appears.
    engine::Toggle* toggle = index < _toggles.size() ? _toggles[index].get() : nullptr;
    if (toggle != nullptr && !toggle->isOn()) {
        // Turning it on raises its value change, which builds the grid.
        toggle->setIsOn(true);
        return;
    }
    // Already on (the layout starts with classic on): no value change comes.
    setRecLevels();
    createLevelItem();
}

void SelectLevel::setRecLevels() {
    const GameData& data = GameData::instance();
    // Without a loaded save the defaults of a new player record are used.
    const BasePlayerData fresh;
    const BasePlayerData& save = data._baseData ? *data._baseData : fresh;
    // The save counts levels from 1 and the grid from 0, so nowLevel 5 gives 4, the index of level
    // 5.
    _recLevel = save.nowLevel - 1;
    _recSpeLevel = save.speNowLevel - 1;
    _recHardLevel = save.hardNowLevel - 1;
}

void SelectLevel::showScore() {
    const GameData& data = GameData::instance();
    if (engine::Text* score = lab_Score.get())
        score->setText(std::to_string(data._baseData ? data._baseData->score : 0));
}

// --- lifecycle --------------------------------------------------------------------

void SelectLevel::OnEnable() {
    // Makes this screen a receiver of closed videos while it is enabled; OnDisable takes it off
    // again.
    AdManager::AddRewardTarget(*this);
    if (AdManager* ads = AdManager::Instance())
        ads->ShowBanner();
    UIEventManager& bus = UIEventManager::Instance();
    bus.AddEventListener(UIEventDefine::AdEvent::AD_Banner_Show, bannerShowListener(this));
    bus.AddEventListener(UIEventDefine::AdEvent::AD_Banner_Hide, bannerHideListener(this));
}

void SelectLevel::OnDisable() {
    // The banner is hidden while the hide listener is still attached, so an event raised by this
    // call still lowers the panel.
    if (AdManager* ads = AdManager::Instance())
        ads->HideBanner();
    UIEventManager& bus = UIEventManager::Instance();
    bus.RemoveEventListener(UIEventDefine::AdEvent::AD_Banner_Show, bannerShowListener(this));
    bus.RemoveEventListener(UIEventDefine::AdEvent::AD_Banner_Hide, bannerHideListener(this));
    AdManager::RemoveRewardTarget(*this);
}

GameObject* SelectLevel::OpenTip(const std::string& message, Callback onOk, Callback onCancel,
                                 const std::string& title) {
    // The tip goes back to the caller and is not stored in _addObj, so autoCloseTips does not
    // close it.
    return Tips::Open(&gameObject(), message, std::move(onOk), std::move(onCancel), title, false);
}

void SelectLevel::OnDestroy() {
    // Clears the shared handle only if it still points here, so a newer screen that has already
    // taken it stays reachable.
    if (Instance.get() == this)
        Instance.reset();
}

void SelectLevel::OnBannerShow(UIEventParam) {
    // Computed from the stored base and not from the current position, so two show events in a row
    // lift the panel once. At a screen width of 1080 the lift is 0.25 * 1080 = 270.
    if (engine::RectTransform* panel = bottomPanel.get())
        panel->anchoredPosition.y =
            initBottomPanelY + kBannerLift * static_cast<float>(engine::Screen::width());
}

void SelectLevel::OnBannerHide(UIEventParam) {
    if (engine::RectTransform* panel = bottomPanel.get())
        panel->anchoredPosition.y = initBottomPanelY;
}

// --- modes and the grid --------------------------------------------------------------

void SelectLevel::onSudokuDi(engine::Toggle& toggle, bool isOn) {
    // The toggle turning off names its mode too; the one turning on comes last.
    if (const std::optional<int> mode = ModeOfToggle(toggle.gameObject().name()))
        _nowLevelType = *mode;
    // The toggle turning off stops here, so a switch between two modes rebuilds the grid once.
    if (!isOn)
        return;
    setRecLevels();
    // Has to be set before createLevelItem, which picks the level count and the records by this
    // mode.
    GameData::instance().gameMoude = _nowLevelType;
    // The old buttons go first. A build still under way cannot add more in between, as
    // createLevelItem stops it within this same call.
    if (engine::RectTransform* content = _content.get())
        OndrelExtern::DestroyAllChildren(&content->gameObject());
    createLevelItem();
}

void SelectLevel::createLevelItem() {
    // A build of the previous mode still running is stopped, so that buttons
    // of two modes never share the grid.
    if (_building)
        StopCoroutine(_building);
    const GameData& data = GameData::instance();
    const int mode = data.gameMoude;
    // Starts from the hard mode's values; the switch replaces them for the two other modes.
    int count = data.HardLevelCount();
    int rec = _recHardLevel;
    switch (AsMode(mode)) {
        case GameMode::Classic:
            count = data.levelCount();
            rec = _recLevel;
            break;
        case GameMode::Simple:
            count = data.speLevelCount();
            rec = _recSpeLevel;
            break;
        default:  // hard, and a number that names no mode
            break;
    }
    // The records are copied and then moved into the routine, which runs over several frames and
    // so does not depend on the save staying unchanged.
    LevelList records;
    if (data._baseData) {
        if (const auto* list = data._baseData->RecordsOf(mode); list != nullptr && *list)
            records = **list;
    }
    _building = StartCoroutine(buildLevelItems(count, rec, std::move(records)));
}

// Waits before each batch, the first included, so no button is made inside the call that starts
// the build. With a batch size of 10, 25 levels would wait at i = 0, 10 and 20. The parameters are
// taken by value because they must outlive that call.
engine::Routine SelectLevel::buildLevelItems(int count, int recLevel, LevelList records) {
    for (int i = 0; i < count; ++i) {
        if (i % kItemsPerFrame == 0)
            co_await engine::WaitForEndOfFrame{};
        placeLevelItem(i + 1, recLevel, records);
    }
}

void SelectLevel::placeLevelItem(int levelID, int recLevel, const LevelList& records) {
    engine::RectTransform* content = _content.get();
    if (content == nullptr)
        return;
    GameObject* made = ResMgr::instance().GetInstance(kLevelItemPath);
    // A button that cannot be made is left out and the build goes on with the next level.
    if (made == nullptr)
        return;
    made->setName("levelItem_" + std::to_string(levelID));
    made->SetParent(&content->gameObject());
    LevelItem* item = made->GetComponent<LevelItem>();
    if (item == nullptr) {
        VKLog::ErrorFormat("SelectLevel: {0} has no LevelItem", kLevelItemPath);
        return;
    }
    const Ref<SelectLevel> self(*this);
    // The item reports itself through this callback, and SetLevelItem remembers it for JoinGame or
    // JoinADLevel. The handle keeps an item from calling into a screen that is gone.
    item->SetHost({Ref<GameObject>(gameObject()), [self](LevelItem& waiting) {
                       if (SelectLevel* screen = self.get())
                           screen->SetLevelItem(waiting);
                   }});
    // With recLevel 4, levels 1 to 5 (i = 0 to 4) show their recorded time, level 6 (i = 5) gets
    // the last flag, and level 7 onwards gets the flag before it.
    const int i = levelID - 1;
    if (i <= recLevel)
        item->Init(levelID, CustomTimer::TimerMgr::intForTime(timeOf(records, levelID)), false,
                   false);
    else if (i == recLevel + 1)
        item->Init(levelID, "", false, true);
    else
        item->Init(levelID, "", true, false);
}

// --- level items waiting for a video --------------------------------------------------

void SelectLevel::SetLevelItem(LevelItem& levelItem) {
    // A single item is remembered: a later one replaces it, and it is held by handle because a
    // mode switch destroys the grid's items.
    _levelItem = Ref<LevelItem>(levelItem);
}

void SelectLevel::JoinGame() {
    if (LevelItem* item = _levelItem.get())
        item->OnLookAdCallBack();
}

void SelectLevel::JoinADLevel() {
    // Differs from JoinGame in the item method it calls; with no item remembered, or one since
    // destroyed, neither does anything.
    if (LevelItem* item = _levelItem.get())
        item->OnADLevelCallBack();
}

// --- score, settings and tips ------------------------------------------------------------

void SelectLevel::onClickAdd() {
    // Turned off before the request, so a second tap cannot ask for another video while the first
    // is pending. A refused request turns it back on below; otherwise OnVideoEnded,
    // updatePlayerInfo or onShowTips does.
    setScoreButtonOn(false);
    AdManager* ads = AdManager::Instance();
    if (ads == nullptr)
        VKLog::Warn("SelectLevel: no ad manager; no score video can be shown");
    // No video is coming to turn the button back on.
    if (ads == nullptr ||
        !ads->showRewarded(RewardedVideoRequest::Of(RewardedVideoRequest::Purpose::Score)))
        setScoreButtonOn(true);
}

void SelectLevel::OnRewardedVideoClosed(const RewardedVideoRequest& request, bool rewarded) {
    RewardRouting::Route(*this, request, rewarded);
}

void SelectLevel::OnVideoEnded() {
    setScoreButtonOn(true);
}

void SelectLevel::OnScoreVideoReward() {
    // Added before updatePlayerInfo, which redraws the label from the stored score.
    GameData::instance().AddScore(kScoreVideoReward);
    updatePlayerInfo();
}

void SelectLevel::updatePlayerInfo() {
    setScoreButtonOn(true);
    showScore();
}

void SelectLevel::setScoreButtonOn(bool on) {
    if (UIButton* add = btn_addScore.get()) {
        add->setInteractable(on);
        add->setEnabled(on);
    }
}

void SelectLevel::showPre(const std::string& path) {
    // The previous popup is released first, so it closes even when the new one cannot be made.
    autoCloseTips();
    GameObject* popup = ResMgr::instance().GetInstance(path);
    if (popup == nullptr)
        return;
    popup->SetParent(&gameObject());
    _addObj = Ref<GameObject>(*popup);
}

void SelectLevel::onShowTips(const std::string& message, int code) {
    // An error tip also gives the score button back, in case a video request had turned it off.
    setScoreButtonOn(true);
    autoCloseTips();
    const auto close = engine::WeakCall(Ref<SelectLevel>(*this), &SelectLevel::autoCloseTips);
    // The code follows the message: "X" with code 5 reads "X 错误码：5". Both callbacks close the tip
    // through autoCloseTips.
    _addObj = Tips::Open(&gameObject(), message + " 错误码：" + std::to_string(code), close, close,
                         "提示", false);
}

void SelectLevel::onClickSetting() {
    showPre("prefabs/GameSetting");
}

void SelectLevel::autoCloseTips() {
    if (GameObject* popup = _addObj.get())
        ResMgr::instance().Release(popup);
    // Emptied after the release, so calling this again with no popup open does nothing.
    _addObj.reset();
}
