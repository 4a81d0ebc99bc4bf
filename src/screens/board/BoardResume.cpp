/*
 * Keeps the stored record of an unfinished game in step with the board. A game becomes active when
 * it begins, each save writes the whole state while it is active, and its end removes the record.
 * Quitting sets a flag that lets the record outlive the screen.
 */
#include "screens/board/BoardResume.h"

#include <utility>

#include "core/ConfigTable.h"
#include "core/GameData.h"
#include "diagnostics/VKLog.h"
#include "screens/GameScene.h"

std::optional<ResumeRecord> BoardResume::Take(int gameMoude, int level) {
    // Empties the slot even when the record is for another level, so a record is handed over at
    // most once.
    std::optional<ResumeRecord> record = std::exchange(GameData::instance()._resume, std::nullopt);
    if (record && (record->gameMoude != gameMoude || record->level != level))
        return std::nullopt;
    return record;
}

void BoardResume::Began(const Grid& givens, const std::optional<ResumeRecord>& from) {
    active_ = true;
    givens_ = givens;
    if (!from) {
        // A fresh game drops the record of any earlier one; its own is first written by the next
        // Save.
        ConfigTable::instance().RemoveResume();
        return;
    }
    // Carried over so that later saves still say the revive was used.
    revived_ = from->revived;
    // What the board holds now, for the log: the record as the game took it.
    if (screen_._board) {
        VKLog::InfoFormat("GameScene: resumed {0}",
                          ResumeRecord::Of(from->gameMoude, from->level, givens, *screen_._board,
                                           from->seconds, revived_, from->video)
                              .Summary());
    }
    // The reward of a video that was still playing was never confirmed:
    // a resumed game does not grant it (a kill must not mint hints).
    if (from->video == Video::Hint)
        VKLog::Info("GameScene: a hint video was pending when the game was left; not granted");
    else if (from->video == Video::Revive)
        VKLog::Info("GameScene: a revive video was pending when the game was left; offered again");
}

void BoardResume::Save() {
    if (!active_ || !screen_._board)
        return;
    const GameData& data = GameData::instance();
    ConfigTable::instance().WriteResume(ResumeRecord::Of(
        data.gameMoude, data._level, givens_, *screen_._board, screen_.nowTime, revived_, video_));
}

void BoardResume::End() {
    if (!active_)
        return;
    // From here Save and a second End do nothing.
    active_ = false;
    ConfigTable::instance().RemoveResume();
}

void BoardResume::Keep() {
    // Saves first, then sets the flag that makes Leaving skip End.
    Save();
    quitting_ = true;
}

void BoardResume::VideoAsked(Video video) {
    // Set before saving, because Save writes this field into the record.
    video_ = video;
    Save();
}

void BoardResume::VideoClosed() {
    video_ = Video::None;
    Save();
}

void BoardResume::Revived() {
    // Writes nothing itself; the flag reaches the record with the next Save.
    revived_ = true;
}

void BoardResume::Leaving() {
    if (!quitting_)
        End();
}
