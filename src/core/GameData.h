#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/BaseLevelData.h"
#include "core/BasePlayerData.h"
#include "core/GameMode.h"
#include "core/Grid.h"
#include "core/ResumeRecord.h"
#include "core/Singleton.h"

class ConfigTable;

// The process-wide game state. Every screen change loads a new scene, so the
// level list, the board screen, the popups and the ad manager hand the
// current mode, level, board and the purpose of a pending rewarded video to
// each other through these fields. Main thread only.
//
// Grids are shared: GetLevelData hands out the live board object itself, and
// the answer is the very grid the solver completed, so a holder of an old
// board or answer keeps it when a new game replaces them.
class GameData : public Singleton<GameData> {
public:
    using SharedGrid = std::shared_ptr<Grid>;
    // Digits already tried at one cell of the search; 0 rules out nothing.
    using WrongNumbers = std::array<int32_t, 9>;

    static constexpr int _row = 9;
    static constexpr int _col = 9;

    // A state with the values of a fresh start over its own stored data, for
    // tests and tools; the game uses instance(), over ConfigTable::instance().
    explicit GameData(ConfigTable& table);

    // The live board: the givens plus every digit placed correctly. Never null.
    SharedGrid nowSudoku;
    // The answer; null until the first successful solve.
    SharedGrid ansSudoku;
    int _Difficulty = 1;  // of the loaded level; nothing reads it

    // Level tables of modes 1, 0 and 2; absent until loaded, or when
    // unreadable. After GetGameData each is read when first asked for.
    mutable std::optional<BaseLevelData> _norLevelData;
    mutable std::optional<BaseLevelData> _speLevelData;
    mutable std::optional<BaseLevelData> _handLevelData;
    // In-memory player save. Not kept in step with the file: recording a
    // level writes the file and moves the in-memory next level separately,
    // until GetGameData reloads it.
    std::optional<BasePlayerData> _baseData;

    int gameMoude = 1;  // 0 simple, 1 classic, 2 hard
    int _level = 1;     // 1-based level being played or about to be played
    int costTime = 0;   // seconds of the most recent game
    // False only on the loss popup's skip path: the pending recording then
    // belongs to no played game and records no time.
    bool isNextOrScore = false;
    int adType = 0;              // the board's pending video buys 0 a hint, 1 new hearts
    bool _LookAdJoin = false;    // pending video opens the next locked level
    bool _bADLevel = false;      // pending video before a third level, from the level list
    bool _bSuccessADLv = false;  // the same, from the win popup

    // The unfinished game the level list's 继续 hands to the board screen,
    // which takes it when it draws that level; empty otherwise.
    std::optional<ResumeRecord> _resume;

    // The game a run left unfinished, when the level tables still hold it:
    // its level exists in its mode with the same givens and its entries fit
    // the answer. A record that does not fit is kept aside (logged).
    std::optional<ResumeRecord> ResumableGame();

    int nowLevel() const { return _level; }
    // Entries of the classic, simple and hard tables; 0 when a table is absent.
    int levelCount() const;
    int speLevelCount() const;
    int HardLevelCount() const;
    // False while the current mode's table has not been loaded yet.
    bool levelTableReady() const;

    // Loads level `level` (1-based) of the current mode into a fresh
    // nowSudoku and returns nowSudoku itself; null, with nowSudoku all zero,
    // when the mode has no such level.
    SharedGrid GetLevelData(int level);
    // Entry `levelID` (0-based) of the current mode's table as a grid;
    // nullopt when there is none or it is damaged (logged).
    std::optional<Grid> GetNowLevelData(int levelID);

    // Board row shown on screen row `row`.
    static constexpr int LocalToRowLogic(int row) { return _row - 1 - row; }
    // Sets the cell at screen row `row`; a value other than 0-9 or a cell
    // off the board is refused (logged).
    void setSudoku(int32_t value, int row, int col);
    // The answer digit at screen row `row`, charged 10 points, which are
    // saved at once. 0 and no charge (logged) when the cell is off the board
    // or there is no answer.
    int32_t getTips(int row, int col);
    // Adds `points` (fewer when negative) to the save's score, within the
    // integer's range, and saves the score at once.
    void AddScore(int points);
    // True when the live board has no empty cell.
    bool checkNextLevel() const;

    // Completes *SourceBuf in place from board cell (RowNum, ColumnNum) on,
    // with the first solution of the depth-first search, and makes that grid
    // object the answer. False with both the grid and the answer unchanged
    // when there is no solution.
    bool Filled_try(const SharedGrid& SourceBuf, int RowNum, int ColumnNum);
    // The lowest digit that is not in WrongNumBuf and may stand at board cell
    // (RowNum, ColumnNum); -1 when none may.
    static int Get_a_number(const Grid& SourceBuf, int RowNum, int ColumnNum,
                            const WrongNumbers& WrongNumBuf);
    // Whether digit v may stand at board cell (row, col): not in its row,
    // column or box. False for a cell off the board.
    static bool checkCor(int row, int col, int32_t v, const Grid& tempArr);

    // Loads the player save (made when missing); the three level tables are
    // read again when each is next used (the start screen shows none, so its
    // first frame does not wait on them).
    void GetGameData();
    void GetNorLevelData();
    void GetSpeLevelData();
    void GetHardLevelData();

    // Records level _level - 1 of the current mode as finished; callers set
    // _level to the level after it first.
    void setNextLevel();
    // Reward of the loss popup's skip video: records the lost level without
    // a time and moves _level to the level after it. False when the lost
    // level was the mode's last: the caller opens the board on _level, or the
    // level list on false.
    bool LookADToReward();

private:
    friend class Singleton<GameData>;
    GameData();

    ConfigTable& table() const;
    // The in-memory save, loaded first if a caller came before GetGameData.
    BasePlayerData& baseData();
    // The parsed table of a mode, read first when GetGameData left it
    // pending; nullptr for an unknown mode.
    const std::optional<BaseLevelData>* tableOf(int mode) const;
    void readPendingTable(GameMode mode) const;

    // Tables GetGameData asked for that have not been read since.
    mutable bool _norPending = false;
    mutable bool _spePending = false;
    mutable bool _hardPending = false;

    // Null for the process-wide state, which reaches ConfigTable::instance()
    // only on first use, so start-up may install its platform in any order.
    ConfigTable* _table = nullptr;
};
