#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/ConfigTable.h"
#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/GameScene.h"
#include "shell/GameMgr.h"
#include "shell/UIButton.h"
#include "tests/screens/PopupTestSupport.h"

namespace board_test {

// The board screen opened on a level of a mode over a fresh player save,
// wired and drawn, with the shell's timers running. Cells are addressed as
// the screen does: [screen row y][column x], screen row y = board row 8 - y.
class BoardTest : public popup_test::PopupTest {
protected:
    void SetUp() override {}

    void open(int mode = 1, int level = 1) {
        std::error_code ignored;
        std::filesystem::remove(ConfigTable::instance().jsonPath, ignored);
        GameData& data = GameData::instance();
        data.GetGameData();
        data.gameMoude = mode;
        data._level = level;
        ASSERT_TRUE(runtime.LoadScene("GameScene"));
        GameMgr::instance().Init();
        runtime.StepFrames(12);
        ASSERT_TRUE(GameScene::Instance);
    }

    GameScene& screen() { return *GameScene::Instance; }
    UIButton& cell(int y, int x) { return *screen()._allGrid[at(y)][at(x)]; }
    engine::Text& label(int y, int x) {
        return *cell(y, x).gameObject().GetComponentInChildren<engine::Text>(true);
    }
    std::string shown(int y, int x) { return label(y, x).text(); }
    int answer(int y, int x) { return (*GameData::instance().ansSudoku)[at(8 - y)][at(x)]; }
    int given(int y, int x) { return (*screen()._levelData)[at(8 - y)][at(x)]; }

    void tap(int y, int x) { driver.Click(cell(y, x).gameObject()); }
    void press(int digit) { driver.Click(screen()._btnShuzi[at(digit - 1)]->gameObject()); }
    void enter(int y, int x, int digit) {
        tap(y, x);
        press(digit);
    }
    // A digit other than the answer that the pad offers at that cell.
    int wrongDigit(int y, int x) {
        tap(y, x);
        for (int d = 1; d <= 9; ++d) {
            if (d != answer(y, x) && padAvailable(d))
                return d;
        }
        return 0;
    }
    bool padAvailable(int digit) {
        UIButton& pad = *screen()._btnShuzi[at(digit - 1)];
        return pad.interactable() && pad.enabled();
    }
    std::set<int> unavailablePad() {
        std::set<int> off;
        for (int d = 1; d <= 9; ++d) {
            if (!padAvailable(d))
                off.insert(d);
        }
        return off;
    }
    // The empty cells in the order a player reading the puzzle meets them.
    std::vector<std::pair<int, int>> emptyCells() {
        std::vector<std::pair<int, int>> out;
        for (int y = 8; y >= 0; --y) {
            for (int x = 0; x < 9; ++x) {
                if (shown(y, x).empty())
                    out.emplace_back(y, x);
            }
        }
        return out;
    }
    int greyHearts() {
        int grey = 0;
        for (engine::GameObject* heart : screen().hearts())
            grey += heart->GetComponent<engine::Image>()->grey() ? 1 : 0;
        return grey;
    }
    int score() { return GameData::instance()._baseData->score; }

    static std::size_t at(int i) { return static_cast<std::size_t>(i); }
};

}  // namespace board_test
