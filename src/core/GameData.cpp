/*
 * Holds the game state that scenes share: it gets the player save and the level tables through a
 * ConfigTable, hands out boards, and writes scores and finished levels back. GetGameData loads the
 * save at once but only marks the tables as pending; tableOf parses one when its mode is first
 * asked for, so level lookups go through it. A level passes from its table entry to a Grid and
 * into the shared nowSudoku, and a grid completed by Filled_try becomes ansSudoku, which getTips
 * reads. gameMoude and _level have to be set before the methods that depend on them.
 */
#include "core/GameData.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/ConfigTable.h"
#include "core/GameMode.h"
#include "core/SudokuSolver.h"
#include "diagnostics/VKLog.h"

namespace {

constexpr int kTipCost = 10;

bool onBoard(int row, int col) {
    return row >= 0 && row < GameData::_row && col >= 0 && col < GameData::_col;
}

// An absent table counts as empty, so a bounds check against this number refuses every index
// before the optional is dereferenced.
int entriesOf(const std::optional<BaseLevelData>& table) {
    return table ? static_cast<int>(table->initLevelData.size()) : 0;
}

}  // namespace

GameData::GameData() : nowSudoku(std::make_shared<Grid>()) {}

GameData::GameData(ConfigTable& table) : GameData() {
    _table = &table;
}

ConfigTable& GameData::table() const {
    return _table != nullptr ? *_table : ConfigTable::instance();
}

BasePlayerData& GameData::baseData() {
    if (!_baseData) {
        VKLog::Warn("GameData: the player save is used before it was loaded; loading it now");
        _baseData = table().LoadPlayerData();
    } else if (table().PlayerSaveUnread()) {
        // The record in play stands in for a save that could not be read;
        // once the file reads again, its progress replaces the stand-in.
        BasePlayerData stored = table().LoadPlayerData();
        // Asked a second time because the load just made can fail too; then the record in play
        // stays and the next call tries again.
        if (!table().PlayerSaveUnread()) {
            VKLog::Info("GameData: the player save could be read again; playing on from it");
            _baseData = std::move(stored);
        }
    }
    return *_baseData;
}

const std::optional<BaseLevelData>* GameData::tableOf(int mode) const {
    const GameMode known = AsMode(mode);
    // Runs before the switch so that the returned optional already holds the parsed table, if it
    // could be read.
    readPendingTable(known);
    switch (known) {
        case GameMode::Simple:
            return &_speLevelData;
        case GameMode::Classic:
            return &_norLevelData;
        case GameMode::Hard:
            return &_handLevelData;
        default:
            return nullptr;
    }
}

void GameData::readPendingTable(GameMode mode) const {
    ConfigTable& config = table();
    // The mode is tested first, so the flags of the other modes stay set. The exchange clears the
    // flag before reading, so a table that fails to parse stays absent and is not read again on
    // each lookup until a Get... method marks it pending.
    if (mode == GameMode::Classic && std::exchange(_norPending, false))
        _norLevelData = BaseLevelData::Parse(config.ReadNorLevelData(), config.norLevelPath);
    else if (mode == GameMode::Simple && std::exchange(_spePending, false))
        _speLevelData = BaseLevelData::Parse(config.ReadSpeLevelData(), config.speLevelPath);
    else if (mode == GameMode::Hard && std::exchange(_hardPending, false))
        _handLevelData = BaseLevelData::Parse(config.ReadHardLevelData(), config.hardLevelPath);
}

bool GameData::levelTableReady() const {
    const std::optional<BaseLevelData>* levels = tableOf(gameMoude);
    // A mode without a table counts as ready, since loading again could not supply one.
    return levels == nullptr || levels->has_value();
}

int GameData::levelCount() const {
    return entriesOf(*tableOf(static_cast<int>(GameMode::Classic)));
}
int GameData::speLevelCount() const {
    return entriesOf(*tableOf(static_cast<int>(GameMode::Simple)));
}
int GameData::HardLevelCount() const {
    return entriesOf(*tableOf(static_cast<int>(GameMode::Hard)));
}

GameData::SharedGrid GameData::GetLevelData(int level) {
    // make_shared<Grid>() zeroes all 81 cells. Replacing the grid before the lookup means a failed
    // load never leaves the previous level on the live board.
    nowSudoku = std::make_shared<Grid>();
    std::optional<Grid> puzzle = level >= 1 ? GetNowLevelData(level - 1) : std::nullopt;
    if (!puzzle)
        return nullptr;
    *nowSudoku = *puzzle;
    return nowSudoku;
}

std::optional<Grid> GameData::GetNowLevelData(int levelID) {
    const std::optional<BaseLevelData>* levels = tableOf(gameMoude);
    if (levels == nullptr) {
        // An all-empty board would pass for a level; a mode without a table has none.
        VKLog::ErrorFormat("GameData: mode {0} has no level table", gameMoude);
        return std::nullopt;
    }
    if (levelID < 0 || levelID >= entriesOf(*levels))
        return std::nullopt;
    const InitLevelData& entry = (*levels)->initLevelData[static_cast<std::size_t>(levelID)];
    std::optional<Grid> grid = entry.ToGrid();
    if (!grid) {
        VKLog::ErrorFormat("GameData: level {0} of mode {1} holds no 9 x 9 puzzle", levelID + 1,
                           gameMoude);
        return std::nullopt;
    }
    // Set only once the entry has proved usable, so a failed lookup keeps the former rating.
    _Difficulty = entry.Difficulty;
    return grid;
}

std::optional<ResumeRecord> GameData::ResumableGame() {
    std::optional<ResumeRecord> record = table().LoadResume();
    if (!record)
        return std::nullopt;
    // levelTableReady looks at the current mode, which may differ from the record's. GetGameData
    // marks all three tables pending, so tableOf below reads the one the record needs.
    if (!levelTableReady() || !_baseData)
        GetGameData();
    const std::optional<BaseLevelData>* levels = tableOf(record->gameMoude);
    const int levelID = record->level - 1;
    std::optional<Grid> givens;
    if (levels != nullptr && levelID < entriesOf(*levels))
        givens = (*levels)->initLevelData[static_cast<std::size_t>(levelID)].ToGrid();
    // The level number alone would not show that the table has changed since; the old entries
    // would then be laid over another puzzle.
    if (!givens || *givens != record->givens) {
        table().SetResumeAside("its level is not in the level table as it was played");
        return std::nullopt;
    }
    // Solved on a copy, and through SudokuSolver directly, so neither the givens nor nowSudoku and
    // ansSudoku change. The board built from the record serves only as a test and is dropped.
    Grid answer = *givens;
    if (!SudokuSolver::FilledTry(answer, 0, 0) || !record->Board(answer)) {
        table().SetResumeAside("its entries do not fit its level");
        return std::nullopt;
    }
    return record;
}

void GameData::setSudoku(int32_t value, int row, int col) {
    // Screen rows count the other way: screen row 0 is board row 8, and a screen row of 9 becomes
    // -1, which onBoard refuses.
    const int boardRow = LocalToRowLogic(row);
    if (!onBoard(boardRow, col) || value < 0 || value > 9) {
        VKLog::ErrorFormat("setSudoku: {0} at screen row {1}, column {2} refused", value, row, col);
        return;
    }
    (*nowSudoku)[static_cast<std::size_t>(boardRow)][static_cast<std::size_t>(col)] = value;
}

int32_t GameData::getTips(int row, int col) {
    const int boardRow = LocalToRowLogic(row);
    if (!onBoard(boardRow, col)) {
        VKLog::ErrorFormat("getTips: screen row {0}, column {1} is off the board", row, col);
        return 0;
    }
    if (!ansSudoku) {
        VKLog::Error("getTips: no puzzle has been solved; no answer to give");
        return 0;
    }
    // The score is raised to at least the minimum plus 10 before 10 is taken off, so the
    // subtraction cannot overflow: minimum + 3 becomes minimum + 10 and ends at the minimum.
    BasePlayerData& data = baseData();
    // The score has no lower bound, short of the integer's own.
    data.score = std::max(data.score, std::numeric_limits<int>::min() + kTipCost) - kTipCost;
    table().SaveScore(data.score);
    return (*ansSudoku)[static_cast<std::size_t>(boardRow)][static_cast<std::size_t>(col)];
}

void GameData::AddScore(int points) {
    BasePlayerData& data = baseData();
    // Added in long long because the int sum could overflow: 2147483647 plus 5 is held as
    // 2147483652 and then clamped back to 2147483647.
    const long long sum = static_cast<long long>(data.score) + points;
    data.score = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()));
    table().SaveScore(data.score);
}

bool GameData::checkNextLevel() const {
    // Looks for zeros only and compares nothing with ansSudoku, so a full board means a solved one
    // only while wrong digits are kept out of nowSudoku.
    for (const auto& row : *nowSudoku) {
        if (std::ranges::find(row, 0) != row.end())
            return false;
    }
    return true;
}

bool GameData::Filled_try(const SharedGrid& SourceBuf, int RowNum, int ColumnNum) {
    if (!SourceBuf) {
        VKLog::Error("Filled_try: no grid to solve");
        return false;
    }
    if (!SudokuSolver::FilledTry(*SourceBuf, RowNum, ColumnNum))
        return false;
    // The pointer is shared, not the grid copied: a caller that later writes to SourceBuf also
    // changes the answer getTips gives, and passing nowSudoku itself would make board and answer
    // one object.
    ansSudoku = SourceBuf;
    return true;
}

int GameData::Get_a_number(const Grid& SourceBuf, int RowNum, int ColumnNum,
                           const WrongNumbers& WrongNumBuf) {
    // Counting up from 1 makes the result the lowest digit. Off the board checkCor refuses all
    // nine, which gives -1.
    for (int32_t d = 1; d <= 9; ++d) {
        if (std::ranges::find(WrongNumBuf, d) != WrongNumBuf.end())
            continue;
        if (checkCor(RowNum, ColumnNum, d, SourceBuf))
            return d;
    }
    return -1;
}

bool GameData::checkCor(int row, int col, int32_t v, const Grid& tempArr) {
    if (!onBoard(row, col))
        return false;
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(col);
    // The scan includes the cell itself, so a digit already standing there is reported as not
    // allowed; test before placing.
    for (std::size_t i = 0; i < static_cast<std::size_t>(_row); ++i) {
        if (tempArr[r][i] == v || tempArr[i][c] == v)
            return false;
    }
    // Integer division finds the first row of the box: row 7 gives 7 / 3 * 3 = 6, so rows 6 to 8
    // are searched.
    const std::size_t r0 = r / 3 * 3;
    const std::size_t c0 = c / 3 * 3;
    for (std::size_t i = r0; i < r0 + 3; ++i) {
        for (std::size_t j = c0; j < c0 + 3; ++j) {
            if (tempArr[i][j] == v)
                return false;
        }
    }
    return true;
}

void GameData::GetGameData() {
    _baseData = table().LoadPlayerData();
    _norLevelData.reset();
    _speLevelData.reset();
    _handLevelData.reset();
    // Goes together with the resets above: without the flags the tables would stay absent and the
    // level counts at 0.
    _norPending = _spePending = _hardPending = true;
}

void GameData::GetNorLevelData() {
    // Setting the flag first forces a fresh read even when the table is already loaded.
    _norPending = true;
    readPendingTable(GameMode::Classic);
}
void GameData::GetSpeLevelData() {
    _spePending = true;
    readPendingTable(GameMode::Simple);
}
void GameData::GetHardLevelData() {
    _hardPending = true;
    readPendingTable(GameMode::Hard);
}

void GameData::setNextLevel() {
    VKLog::InfoFormat("setNextLevel: level {0}, mode {1}, isNextOrScore {2}", _level, gameMoude,
                      isNextOrScore);
    int* next = baseData().NowLevelOf(gameMoude);
    if (next == nullptr || _level < 2) {
        VKLog::ErrorFormat("setNextLevel: no level before {0} in mode {1}; nothing recorded",
                           _level, gameMoude);
        return;
    }
    const int finished = _level - 1;
    // A lost game's time is no best time.
    const int time = isNextOrScore ? costTime : 0;
    // With *next at 7, an _level of 5 means level 4 was replayed: its record is changed and *next
    // stays. An _level of 8 goes on below, where level 7 is added and *next becomes 7.
    if (_level < *next) {
        table().changeLevelData(finished, time, gameMoude);
        return;
    }
    // One below the file's new value on purpose: the win popup compares it
    // with _level to tell whether the next level is still locked.
    *next = finished;
    table().addLevelData(finished, time, gameMoude);
}

bool GameData::LookADToReward() {
    VKLog::InfoFormat("LookADToReward: level {0} of mode {1} skipped", _level, gameMoude);
    // Raised before the call because setNextLevel records _level - 1: skipping level 5 makes
    // _level 6 and records 5. It stays raised even when false is returned.
    ++_level;
    setNextLevel();
    // After the last level of the mode there is no board to open.
    if (!GetNowLevelData(_level - 1)) {
        VKLog::InfoFormat("LookADToReward: mode {0} has no level {1}; back to the level list",
                          gameMoude, _level);
        return false;
    }
    return true;
}
