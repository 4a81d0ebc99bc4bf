#include "backend/UpdateData.h"

#include <charconv>
#include <system_error>

namespace Velkor::Framework::Update {

std::optional<std::int32_t> UpdateData::VersionNumber() const {
    if (!version || version->empty())
        return std::nullopt;
    const char* first = version->data();
    const char* last = first + version->size();
    // from_chars takes no "+" and no blanks, which is what a decimal integer is here.
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return number;
}

}  // namespace Velkor::Framework::Update
