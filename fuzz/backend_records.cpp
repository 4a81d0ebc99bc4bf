// The backend's answers and their cached copies: every record read as an
// answer and as a cached copy. An answer, when read at all (its code must be
// readable), is the cached copy's record; a record that was read writes a
// copy that reads back, as an answer too, as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "backend/Account.h"
#include "backend/InviationCode.h"
#include "backend/Team.h"
#include "backend/UpdateBindAccountData.h"
#include "backend/UpdateBindTeamData.h"
#include "backend/UpdateCode.h"
#include "backend/UpdateData.h"
#include "engine/core/EngineLog.h"

namespace {

using namespace Velkor::Framework::Update;

template <class Record>
void CheckCachedCopy(const Record& record) {
    const std::string cached = record.ToJsonText();
    const std::optional<Record> lenient = Record::Parse(cached);
    const std::optional<Record> strict = Record::ParseAnswer(cached);
    if (!lenient || !(*lenient == record) || !strict || !(*strict == record))
        std::abort();
    if (lenient->ToJsonText() != cached)
        std::abort();  // writing is deterministic: the cache does not drift
}

template <class Record>
void Check(std::string_view text) {
    const std::optional<Record> lenient = Record::Parse(text);
    const std::optional<Record> strict = Record::ParseAnswer(text);
    if (strict && (!lenient || !(*lenient == *strict)))
        std::abort();
    if (lenient)
        CheckCachedCopy(*lenient);
}

// The configuration version goes back to the backend as `v`: a number read
// from it writes and reads again as itself.
void CheckVersion(std::string_view text) {
    const std::optional<UpdateData> data = UpdateData::Parse(text);
    if (!data)
        return;
    const std::optional<std::int32_t> number = data->VersionNumber();
    if (!number)
        return;
    UpdateData again;
    again.version = std::to_string(*number);
    if (again.VersionNumber() != number)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every value of the wrong kind is logged; printing each would slow the run.
    engine::EngineLog::SetConsoleLevel(engine::LogType::Exception);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check<UpdateData>(text);
    Check<UpdateBindTeamData>(text);
    Check<UpdateBindAccountData>(text);
    Check<UpdateCode>(text);
    Check<Team>(text);
    Check<Account>(text);
    Check<InviationCode>(text);
    CheckVersion(text);
    return 0;
}
