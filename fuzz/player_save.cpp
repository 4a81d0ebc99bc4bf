// The player save (localData.json) and the sound settings (Volume.json), as
// read from the data folder: any text either gives a record or nullopt. A
// record read back must write and read again to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
    return 0;
}
