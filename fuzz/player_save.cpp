// The player save (localData.json) and the sound settings (Volume.json), as
// read from the data folder: any text either gives a record or nullopt. A
// record read back must write and read again to itself, hold only values the
// game can use (next levels and recorded levels from 1, times from 0,
// volumes from 0 to 1), and take a completed level as play does.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "core/BasePlayerData.h"
#include "core/VolumeSave.h"
#include "engine/core/EngineLog.h"

namespace {

template <class Record>
void CheckRoundTrip(std::string_view text) {
    const std::optional<Record> record = Record::Parse(text);
    if (!record)
        return;
    const std::optional<Record> again = Record::Parse(record->ToJsonText());
    if (!again || !(*again == *record))
        std::abort();
}

bool Usable(const BasePlayerData& data) {
    for (int mode = 0; mode <= 2; ++mode) {
        if (*data.NowLevelOf(mode) < 1)
            return false;
        if (const auto& records = *data.RecordsOf(mode)) {
            for (const LevelData& record : *records) {
                if (record.levelID < 1 || record.time < 0)
                    return false;
            }
        }
    }
    return true;
}

bool Usable(const VolumeSave& volume) {
    const auto inRange = [](float value) {
        return std::isfinite(value) && value >= 0.0f && value <= 1.0f;
    };
    return inRange(volume.music) && inRange(volume.sound);
}

// Completing the next level of each mode, as a won game records it: the
// level gets a record that FindLevel shows, and the next level is a number.
void CheckPlay(BasePlayerData data) {
    for (int mode = 0; mode <= 2; ++mode) {
        const int level = *data.NowLevelOf(mode);
        if (level == std::numeric_limits<int>::max() || !data.RecordLevel(mode, level, 42))
            std::abort();
        const LevelData* record = data.FindLevel(mode, level);
        if (record == nullptr || record->time <= 0)
            std::abort();
    }
    if (!Usable(data))
        std::abort();
}

template <class Record>
const Record* Checked(std::string_view text, std::optional<Record>& holder) {
    holder = Record::Parse(text);
    if (holder && !Usable(*holder))
        std::abort();
    return holder ? &*holder : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every bad field is logged; printing each line would slow the run tenfold.
    engine::EngineLog::SetConsoleLevel(engine::LogType::Exception);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip<BasePlayerData>(text);
    CheckRoundTrip<VolumeSave>(text);
    std::optional<BasePlayerData> save;
    if (const BasePlayerData* record = Checked(text, save))
        CheckPlay(*record);
    std::optional<VolumeSave> volume;
    (void)Checked(text, volume);
    return 0;
}
