#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/UIButton.h"

// One level button of the level select screen ("prefabs/levelItem"): open
// (a passed level or the player's current one, with its best time), offered
// behind a rewarded video (the level after the current one, which the video
// opens by counting the current one as passed) or locked. The current level,
// when it is a third level, is entered behind a video too. Choosing a level
// stores it in GameData and loads "GameScene".
//
// Children: "labLevel", "labTime" (labels), "lock", "ad" (images); the
// UIButton is on the item itself. The screen that places the item tells it
// where its tips open and whom to tell when its level waits for a video.
class LevelItem : public engine::MonoBehaviour {
public:
    static constexpr const char* kUnlockText = "解锁";

    struct Host {
        // The object the item's tips open over (the screen's root).
        engine::Ref<engine::GameObject> tipsParent;
        // A video was asked for this item's level: the screen keeps the item
        // for the reward.
        std::function<void(LevelItem&)> waitsForVideo;
    };

    engine::Ref<UIButton> btn;
    engine::Ref<engine::Text> text_Level;
    engine::Ref<engine::Text> text_Time;
    engine::Ref<engine::Image> lockImg;
    engine::Ref<engine::Image> adImg;
    int _levelID = 0;  // 1-based
    engine::Ref<engine::GameObject> _addObj;
    bool _isBlock = false;
    bool _isAD = false;
    bool _bTryLookAD = false;
    engine::Ref<engine::GameObject> _specialObj;

    void Init(int levelID, const std::string& time, bool block, bool isAD);
    void SetHost(Host host) { host_ = std::move(host); }
    void onClick();
    void onShowTips(std::string message, int code, bool watchAd);
    void confirmCloseSpecialTips();
    void cancleCloseSpecialTips();
    void onShowAD();
    void OnLookAdCallBack();
    void OnADLevelCallBack();
    void OnJoinGame();
    void autoCloseTips();

    // The button image of a mode; nullptr for a mode without one.
    static const char* BackgroundOf(int gameMoude);

protected:
    void Awake() override;

private:
    // The player's current level of the mode, as loaded.
    static int currentLevel();
    void onGatedLevel();
    void enterLevel();
    void closeSpecialTips();
    void tellWaitsForVideo();

    Host host_;
};
