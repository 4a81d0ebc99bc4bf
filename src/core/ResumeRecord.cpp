/*
 * Turns an unfinished game into JSON text and back, and refuses a record too damaged to rebuild
 * the board from. Writing goes from Of through ToJson to ToJsonText; reading goes from Parse to
 * FromJson, which checks fields one by one, and then to Board, which lays the progress over the
 * givens. Damage to the mode, level, givens, entries, notes or hearts refuses the whole record
 * with a logged reason, while seconds, revived and video have fallback values. ToJson and FromJson
 * have to agree on keys and value formats.
 */
#include "core/ResumeRecord.h"

#include <fmt/format.h>

#include <array>
#include <limits>
#include <utility>

#include "core/GameMode.h"
#include "core/SaveFields.h"
#include "diagnostics/VKLog.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

constexpr std::string_view kRecord = "Resume.json";

// Indexed by the number of a ResumeRecord::Video value, for writing and for reading back, so the
// order here has to match that enum.
constexpr std::array<const char*, 3> kVideoNames{"", "hint", "revive"};

// Returning nullopt_t lets a caller log the reason and leave with an empty optional in one
// statement.
std::nullopt_t refuse(const char* why) {
    VKLog::ErrorFormat("{0}: {1}; the game cannot be resumed", kRecord, why);
    return std::nullopt;
}

bool isInt(const json& v, int lowest, int highest) {
    if (!v.is_number_integer())
        return false;
    // Compared as long long before any narrowing: 4294967297 read straight into an int could pass
    // for 1.
    const auto n = v.get<long long>();
    return n >= lowest && n <= highest;
}

bool readGivens(const json& value, Grid& givens) {
    // The length is checked first, so the loop can index all 81 characters. On a later failure
    // givens may be partly filled, and the caller has to drop it.
    if (!value.is_string() || value.get_ref<const std::string&>().size() != kGridCells)
        return false;
    const std::string& text = value.get_ref<const std::string&>();
    for (int i = 0; i < kGridCells; ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9')
            return false;
        CellAt(givens, i) = c - '0';
    }
    return true;
}

// The reverse of readGivens; it needs cells of 0-9, since any other value would give a character
// that readGivens refuses.
std::string givensText(const Grid& givens) {
    std::string text;
    for (int i = 0; i < kGridCells; ++i)
        text += static_cast<char>('0' + CellAt(givens, i));
    return text;
}

// [row, col, digit]; digit within [lowest, highest].
bool readPlaced(const json& item, int lowest, int highest, SudokuBoard::Placed& out) {
    // The size test has to come before item[0] to item[2], because indexing a const JSON array
    // past its end is undefined.
    if (!item.is_array() || item.size() != 3 || !isInt(item[0], 0, kGridSize - 1) ||
        !isInt(item[1], 0, kGridSize - 1) || !isInt(item[2], lowest, highest))
        return false;
    out = {{item[0].get<int>(), item[1].get<int>()}, item[2].get<int>()};
    return true;
}

// [row, col, [digits]] with at least one digit, each once.
bool readNote(const json& item, SudokuBoard::Placed& out) {
    if (!item.is_array() || item.size() != 3 || !isInt(item[0], 0, kGridSize - 1) ||
        !isInt(item[1], 0, kGridSize - 1) || !item[2].is_array() || item[2].empty())
        return false;
    // Bit d stands for digit d, so [2, 5] becomes 4 + 32 = 36. A digit whose bit is already set is
    // a repeat and is refused; isInt runs first, which keeps the shift within 1-9.
    int marks = 0;
    for (const json& d : item[2]) {
        if (!isInt(d, 1, 9) || (marks & (1 << d.get<int>())) != 0)
            return false;
        marks |= 1 << d.get<int>();
    }
    // For a note the digit field carries the whole bit mask, not one digit; ToJson unpacks it
    // again.
    out = {{item[0].get<int>(), item[1].get<int>()}, marks};
    return true;
}

// A missing key is refused just like a bad item. Items read before the bad one remain in out, so
// the list is usable only when this returns true.
template <typename Read>
bool readList(const json& object, const char* key, std::vector<SudokuBoard::Placed>& out,
              Read read) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array())
        return false;
    for (const json& item : *it) {
        SudokuBoard::Placed placed;
        if (!read(item, placed))
            return false;
        out.push_back(placed);
    }
    return true;
}

ResumeRecord::Video readVideo(const json& object) {
    const std::string name = SaveFields::ReadString(object, kRecord, "video", "");
    for (std::size_t i = 0; i < kVideoNames.size(); ++i) {
        if (name == kVideoNames[i])
            return static_cast<ResumeRecord::Video>(i);
    }
    VKLog::WarnFormat("{0}: key \"video\" holds \"{1}\", using none", kRecord, name);
    return ResumeRecord::Video::None;
}

}  // namespace

// The answer is not part of the record; Board is given it again by its caller.
ResumeRecord ResumeRecord::Of(int gameMoude, int level, const Grid& givens,
                              const SudokuBoard& board, int seconds, bool revived, Video video) {
    return {gameMoude, level, givens, board.progress(), seconds, revived, video};
}

std::optional<ResumeRecord> ResumeRecord::FromJson(const json& value) {
    if (!value.is_object())
        return refuse("it holds no JSON object");
    // A missing key yields a shared null value, which fails the type checks below just as a wrong
    // type would, so absence needs no separate test.
    const auto field = [&](const char* key) -> const json& {
        static const json absent;
        const auto it = value.find(key);
        return it == value.end() ? absent : *it;
    };
    if (!isInt(field("version"), kVersion, kVersion))
        return refuse("it has no version this build reads");
    ResumeRecord record;
    if (!isInt(field("gameMoude"), 0, 2))
        return refuse("it names no mode");
    record.gameMoude = field("gameMoude").get<int>();
    // The upper limit leaves room for the number of the following level, which would otherwise
    // overflow an int.
    if (!isInt(field("level"), 1, std::numeric_limits<int>::max() - 1))
        return refuse("it names no level");
    record.level = field("level").get<int>();
    if (!readGivens(field("givens"), record.givens))
        return refuse("its givens are no 81 digits");
    SudokuBoard::Progress& p = record.progress;
    const auto digit = [](const json& item, SudokuBoard::Placed& out) {
        return readPlaced(item, 1, 9, out);
    };
    // Unlike a correct entry, a wrong one may carry the digit 0.
    const auto wrong = [](const json& item, SudokuBoard::Placed& out) {
        return readPlaced(item, 0, 9, out);
    };
    if (!readList(value, "entries", p.correct, digit) ||
        !readList(value, "wrong", p.wrong, wrong) || !readList(value, "notes", p.notes, readNote))
        return refuse("its entries or notes are damaged");
    if (!isInt(field("heartsLeft"), 0, SudokuBoard::kHearts))
        return refuse("its hearts are out of range");
    // The file stores hearts left while Progress counts hearts lost; a full kHearts in the file
    // becomes 0 lost. ToJson converts the other way.
    p.heartsLost = SudokuBoard::kHearts - field("heartsLeft").get<int>();
    record.seconds =
        SaveFields::ReadIntIn(value, kRecord, "seconds", 0, std::numeric_limits<int>::max(), 0);
    record.revived = SaveFields::ReadBool(value, kRecord, "revived", false);
    record.video = readVideo(value);
    return record;
}

std::optional<ResumeRecord> ResumeRecord::Parse(std::string_view text) {
    // With exceptions switched off, a syntax error such as a cut-off file gives a discarded value
    // instead of a throw.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded())
        return refuse("it is no valid JSON");
    return FromJson(value);
}

ordered_json ResumeRecord::ToJson() const {
    const auto placed = [](const std::vector<SudokuBoard::Placed>& list) {
        // Made an array explicitly, so that an empty list is written as [] and not as null, which
        // readList would refuse.
        ordered_json out = ordered_json::array();
        for (const SudokuBoard::Placed& p : list)
            out.push_back({p.cell.row, p.cell.col, p.digit});
        return out;
    };
    ordered_json notes = ordered_json::array();
    for (const SudokuBoard::Placed& p : progress.notes) {
        ordered_json digits = ordered_json::array();
        // Unpacks the mask in rising order: 36 has bits 2 and 5 set and is written as [2, 5].
        for (int d = 1; d <= 9; ++d) {
            if ((p.digit & (1 << d)) != 0)
                digits.push_back(d);
        }
        notes.push_back({p.cell.row, p.cell.col, std::move(digits)});
    }
    // ordered_json keeps the keys in the order they are added, so the text follows the lines
    // below.
    ordered_json out = ordered_json::object();
    out["version"] = kVersion;
    out["gameMoude"] = gameMoude;
    out["level"] = level;
    out["givens"] = givensText(givens);
    out["entries"] = placed(progress.correct);
    out["wrong"] = placed(progress.wrong);
    out["notes"] = std::move(notes);
    out["heartsLeft"] = SudokuBoard::kHearts - progress.heartsLost;
    out["seconds"] = seconds;
    out["revived"] = revived;
    out["video"] = kVideoNames[static_cast<std::size_t>(video)];
    return out;
}

std::string ResumeRecord::ToJsonText() const {
    return ToJson().dump();
}

std::optional<SudokuBoard> ResumeRecord::Board(const std::optional<Grid>& answer) const {
    SudokuBoard board(givens, answer);
    // FromJson judges each entry by itself; whether they fit the givens and the answer together is
    // settled only here, which ResumableGame relies on before offering the game.
    if (!board.Resume(progress)) {
        VKLog::ErrorFormat("{0}: its entries do not fit mode {1} level {2}", kRecord, gameMoude,
                           level);
        return std::nullopt;
    }
    return board;
}

std::string ResumeRecord::Summary() const {
    // Gives counts instead of contents, and hearts left as in the file, not hearts lost.
    return fmt::format("mode {} level {}, {} entries, {} wrong, {} notes, {} hearts, {} s",
                       gameMoude, level, progress.correct.size(), progress.wrong.size(),
                       progress.notes.size(), SudokuBoard::kHearts - progress.heartsLost, seconds);
}
