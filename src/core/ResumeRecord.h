#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "core/Grid.h"
#include "core/SudokuBoard.h"

// A game in progress as it is kept between runs of the app, file
// Resume.json in the data folder (its format is in the README). It is the
// board model's progress plus what the screen adds: the mode and level, the
// givens the game was played on (a changed level table must not take the
// entries of another puzzle), the clock, whether a revive was used, and the
// rewarded video that was pending when it was written.
//
// Reading is strict about what names the game and its entries (version,
// mode, level, givens, the lists: a record that is wrong there is refused
// whole, so nothing of it is offered or written over) and lenient about the
// rest (a wrong clock, flag or video takes its default, logged).
struct ResumeRecord {
    static constexpr int kVersion = 1;

    // The video the game had asked for and not yet seen closed. A resumed
    // game grants nothing for it: its reward was never confirmed.
    enum class Video { None, Hint, Revive };

    int gameMoude = 1;
    int level = 1;
    Grid givens{};
    SudokuBoard::Progress progress;
    int seconds = 0;  // the clock when the record was written
    bool revived = false;
    Video video = Video::None;

    // The record of a game on `board`.
    static ResumeRecord Of(int gameMoude, int level, const Grid& givens, const SudokuBoard& board,
                           int seconds, bool revived, Video video);

    // nullopt (logged) when the value is no record this build can resume.
    static std::optional<ResumeRecord> FromJson(const nlohmann::json& value);
    static std::optional<ResumeRecord> Parse(std::string_view text);
    nlohmann::ordered_json ToJson() const;
    // Compact JSON text, keys in the order of the README.
    std::string ToJsonText() const;

    // The board with this record's progress over `answer`; nullopt when the
    // progress does not fit the givens and answer.
    std::optional<SudokuBoard> Board(const std::optional<Grid>& answer) const;

    // One line for the log: "mode 1 level 12, 5 entries, 1 wrong, 3 notes,
    // 2 hearts, 75 s".
    std::string Summary() const;

    bool operator==(const ResumeRecord&) const = default;
};
