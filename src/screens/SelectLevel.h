#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdRewardTarget.h"
#include "core/LevelData.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/event/UIEventParam.h"
#include "shell/UIButton.h"

namespace engine {
class FieldReader;
}  // namespace engine
class LevelItem;

// The level select screen "SelectLevel", the hub the start screen, the
// popups and the board return to: the player's score, the three mode toggles
// and a scrolling grid of LevelItem buttons for the chosen mode. It hosts the
// banner (raising its bottom panel while one shows), the settings popup, the
// ad manager's error tips and the hand-overs of a level item's video.
//
// Template fields: "layout" (the content's grid), "bottomPanel". Children:
// "btnSetting", "scoredi/btnAddScore", "scoredi/labScore", "buttombg" (the
// toggle group with "toggle_4x4", "toggle_jd", "toggle_sx" in that order),
// "ViewLevel" (scroll view), "ViewLevel/Viewport/Content".
//
// While enabled it is the ad manager's reward target: the score video's
// reward, a level item's unlock and a gated level's entry come back here.
class SelectLevel : public engine::MonoBehaviour, public AdRewardTarget {
public:
    using LevelList = std::vector<LevelData>;

    static constexpr const char* kLevelItemPath = "prefabs/levelItem";
    // Buttons made per frame while the grid is built.
    static constexpr int kItemsPerFrame = 15;
    // Points a watched score video grants.
    static constexpr int kScoreVideoReward = 100;

    engine::Ref<UIButton> btn_Setting;
    engine::Ref<UIButton> btn_addScore;
    engine::Ref<engine::Text> lab_Score;
    engine::Ref<engine::ToggleGroup> _Toggle;
    engine::Ref<engine::ScrollRect> _ViewLevel;
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::GridLayoutGroup> layout;
    engine::Ref<engine::GameObject> _addObj;
    int _recLevel = 0;      // classic current level - 1
    int _recSpeLevel = 0;   // simple
    int _recHardLevel = 0;  // hard
    int _nowLevelType = 1;  // mode of the toggle handled last
    engine::Ref<LevelItem> _levelItem;
    engine::Ref<engine::RectTransform> bottomPanel;
    // The live screen, empty when none.
    inline static engine::Ref<SelectLevel> Instance;
    float initBottomPanelY = 0;

    void SetLevelItem(LevelItem& levelItem);
    // The ad manager's hand-overs to the level item waiting for a video:
    // after a verified reward while _LookAdJoin is set, and when the video
    // of a gated level closes. Nothing when that item is gone.
    void JoinGame();
    void JoinADLevel();
    void onSudokuDi(engine::Toggle& toggle, bool isOn);
    // Starts building the grid of the current mode, stopping a build still running.
    void createLevelItem();
    void onClickAdd();
    void updatePlayerInfo();
    // Grants a watched score video's points, saves them and shows them; for
    // the ad manager once it confirms the reward of the video onClickAdd asked for.
    void OnScoreVideoReward();
    void showPre(const std::string& path);
    // An ad error while this screen is active; the code is always appended.
    void onShowTips(const std::string& message, int code);
    void onClickSetting();
    void autoCloseTips();
    void OnBannerShow(Velkor::Framework::Event::UIEventParam param);
    void OnBannerHide(Velkor::Framework::Event::UIEventParam param);

    // The mode a toggle stands for, by its name; nullopt for another name.
    static std::optional<int> ModeOfToggle(std::string_view toggleName);

    void Deserialize(engine::FieldReader& fields) override;

    // The ad manager's reward target. A verified reward asked for with
    // isNextOrScore set here is the score video's (onClickAdd sets it).
    engine::GameObject* OpenTip(const std::string& message, Callback onOk, Callback onCancel,
                                const std::string& title) override;
    void OnAdErrorTip(const std::string& message, int code) override { onShowTips(message, code); }
    void OnAdReward() override { OnScoreVideoReward(); }
    void OnLookAdJoin() override { JoinGame(); }
    void OnADLevelJoin() override { JoinADLevel(); }
    void OnRewardedVideoClosed(const RewardedVideoRequest& request, bool rewarded) override;
    // A video that ended without a reward gives the score button back.
    void OnVideoEnded() override;

protected:
    void Awake() override;
    // Picks the mode once the toggles have joined their group: they do so
    // when they are enabled, after this root's Awake.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void findControls();
    void listenToToggles();
    void selectMode();
    void setRecLevels();
    void setScoreButtonOn(bool on);
    void showScore();
    engine::Routine buildLevelItems(int count, int recLevel, LevelList records);
    void placeLevelItem(int levelID, int recLevel, const LevelList& records);

    std::vector<engine::Ref<engine::Toggle>> _toggles;
    engine::RoutineHandle _building;
};
