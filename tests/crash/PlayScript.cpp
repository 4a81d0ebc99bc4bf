#include "tests/crash/PlayScript.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

namespace crash_test {
namespace {

// Level list toggles by mode number.
constexpr std::array<const char*, 3> kModeToggles{"toggle_4x4", "toggle_jd", "toggle_sx"};
// Items further down the list are out of sight until it scrolls; past
// levels up to here are replayed instead.
constexpr int kVisibleLevels = 12;

}  // namespace

std::string PlayScript::Write(const PlayerState& player, const VolumeState& volume,
                              bool autoLogin) {
    text_.clear();
    player_ = player;
    volume_ = volume;
    boot(autoLogin);
    std::uniform_int_distribution<int> anyMode(0, 2);
    int mode = anyMode(random_);
    int level = levelToOpen(mode);
    openFromList(mode, level);
    // Some starts only lose their level and skip it: a refused video would
    // leave the rest of the script typing into the loss popup.
    if (options_.videos && chance(0.2)) {
        loseAndSkip(mode, level);
        line("quit");
        return text_;
    }
    for (int played = 0; played < options_.levels; ++played) {
        play(mode, level);
        const int next = level + 1;
        if (next <= answers_.Levels(mode) && next <= kVisibleLevels && !gated(mode, next)) {
            line("click **/btn_Next");
            line("frames 12");
            level = next;
            continue;
        }
        line("click **/btn_Main");
        line("frames 5");
        mode = anyMode(random_);
        level = levelToOpen(mode);
        openFromList(mode, level);
    }
    line("quit");
    return text_;
}

void PlayScript::boot(bool autoLogin) {
    line("dt 0.0166667");
    line("frames 5");
    if (!volume_.agreed) {
        line("click **/FirstAgreement/content/btn_Agree");
        volume_.agreed = true;
    }
    if (!autoLogin)
        line("click **/btn_StartGame");
    line("frames 3");
    if (options_.resumeOffered)
        line("click **/choice/btn_no");
}

void PlayScript::openFromList(int mode, int level) {
    line(fmt::format("click **/{}", kModeToggles[static_cast<std::size_t>(mode)]));
    // The grid is built 15 items a frame.
    line("frames 25");
    line(fmt::format("click **/levelItem_{}", level));
    line("frames 12");
}

void PlayScript::expectBoard(int mode, int level) {
    if (!options_.expect)
        return;
    constexpr std::array<const char*, 3> kTitles{"简单", "经典", "困难"};
    line("expect-scene GameScene");
    line(fmt::format("expect-text leveltextbg/labLevel {}：第{}关",
                     kTitles[static_cast<std::size_t>(mode)], level));
}

int PlayScript::levelToOpen(int mode) const {
    int level = std::min(player_.next[static_cast<std::size_t>(mode)], answers_.Levels(mode));
    if (gated(mode, level))
        --level;
    return std::min(level, kVisibleLevels);
}

// Gated levels are left alone even with videos: once the daily allowance is
// used up the video is refused, and the script would type into a level list.
bool PlayScript::gated(int mode, int level) const {
    return level % 3 == 0 && level >= player_.next[static_cast<std::size_t>(mode)];
}

bool PlayScript::chance(double p) {
    return std::bernoulli_distribution(p)(random_);
}

// Row by row, left to right and back (board row 0 is the top row; the first
// arrow selects its left cell), a digit key into every empty cell.
void PlayScript::play(int mode, int level) {
    expectBoard(mode, level);
    const Grid& puzzle = answers_.Puzzle(mode, level);
    const Grid& answer = answers_.Answer(mode, level);
    int empty = 0;
    for (const auto& row : puzzle)
        empty += static_cast<int>(std::count(row.begin(), row.end(), 0));
    std::uniform_int_distribution<int> anyCell(0, std::max(empty - 1, 0));
    const int settingsAt = chance(options_.settingsChance) ? anyCell(random_) : -1;
    const int wrongAt = chance(0.3) ? anyCell(random_) : -1;
    const int hintAt = options_.videos && chance(0.3) ? anyCell(random_) : -1;

    line("key Right");
    int entered = 0;
    for (int r = 0; r < 9; ++r) {
        for (int step = 0; step < 9; ++step) {
            const int c = r % 2 == 0 ? step : 8 - step;
            const auto ur = static_cast<std::size_t>(r);
            const auto uc = static_cast<std::size_t>(c);
            if (puzzle[ur][uc] == 0) {
                if (entered == settingsAt)
                    settings();
                // Typed as well: a cell the hint filled takes no digit.
                if (entered == hintAt)
                    buyHint();
                if (entered == wrongAt) {
                    line(fmt::format("key {}", answer[ur][uc] % 9 + 1));
                    line("key Delete");
                    player_.score -= 10;
                }
                line(fmt::format("key {}", answer[ur][uc]));
                player_.score -= 10;
                ++entered;
            }
            if (step < 8)
                line(r % 2 == 0 ? "key Right" : "key Left");
        }
        if (r < 8)
            line("key Down");
    }
    // The win popup opens two seconds after the last digit.
    line("wait 2.5");
    if (options_.expect)
        line(fmt::format("expect-text **/guanqia/lab {}", level));
    int& next = player_.next[static_cast<std::size_t>(mode)];
    next = std::max(next, level + 1);
}

// The hint button, its popup's video button, and the demo video's seconds.
void PlayScript::buyHint() {
    line("click btn_Tips");
    line("frames 2");
    line("click **/ad/btn_ok");
    line("wait 3.5");
    line("frames 2");
    player_.score -= 10;
}

// Three wrong digits in the first empty cell lose the level; the revive
// offer is declined and the loss popup's skip video watched, which opens
// the next level.
void PlayScript::loseAndSkip(int mode, int level) {
    const Grid& puzzle = answers_.Puzzle(mode, level);
    const Grid& answer = answers_.Answer(mode, level);
    expectBoard(mode, level);
    line("key Right");
    const auto* empty = std::find(puzzle[0].begin(), puzzle[0].end(), 0);
    for (auto* cell = puzzle[0].begin(); cell != empty && cell + 1 != puzzle[0].end(); ++cell)
        line("key Right");
    const int right = empty != puzzle[0].end()
                          ? answer[0][static_cast<std::size_t>(empty - puzzle[0].begin())]
                          : 1;
    for (int wrong = 1; wrong <= 3; ++wrong) {
        line(fmt::format("key {}", (right + wrong - 1) % 9 + 1));
        if (wrong < 3)
            line("key Delete");
    }
    // The revive offer opens a second after the last heart.
    line("wait 1.5");
    line("click **/btn_close");
    line("frames 2");
    line("click **/btn_Next");
    line("wait 3.5");
    line("frames 12");
}

void PlayScript::settings() {
    const VolumeState to = NextVolume(volume_);
    line("click btn_setting");
    line("frames 2");
    if (to.music != volume_.music)
        line(fmt::format("click **/bgMusic/{}", to.music ? "Toggle0" : "Toggle1"));
    else
        line(fmt::format("click **/bgSound/{}", to.sound ? "Toggle0" : "Toggle1"));
    line("frames 1");
    line("click **/btn_close");
    line("frames 2");
    volume_ = to;
}

}  // namespace crash_test
