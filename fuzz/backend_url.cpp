// The backend address (the --backend flag or SHUDU_BACKEND_URL) and the
// request URLs made from it: BackendAddress::Resolve, the request formats
// of LoadScene::FillRequestFormats and RequestUrl::Fill with values a
// player or a cached record can give. An input is the address, a line feed,
// then values separated by line feeds. What must hold: Encode gives only
// unreserved characters and %XX and decodes back to its input; a usable
// address has its query only after the request path, and each filled URL's
// query holds exactly the format's keys, each with its value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/BackendAddress.h"
#include "backend/RequestUrl.h"
#include "engine/core/EngineLog.h"
#include "screens/LoadScene.h"

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;  // Encode writes upper-case digits only
}

bool Unreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

std::optional<std::string> Decode(std::string_view encoded) {
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (Unreserved(encoded[i])) {
            out += encoded[i];
            continue;
        }
        if (encoded[i] != '%' || i + 2 >= encoded.size())
            return std::nullopt;
        const int high = HexValue(encoded[i + 1]);
        const int low = HexValue(encoded[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

void CheckEncode(std::string_view value) {
    const std::string encoded = RequestUrl::Encode(value);
    if (Decode(encoded) != std::string(value))
        std::abort();
}

// A filled URL is the address, the path, then exactly keys[i]=Encode(values[i]).
void CheckFilled(const std::string& prefix, const std::vector<std::string_view>& keys,
                 const std::vector<std::string>& values, const std::string& url) {
    std::string expected = prefix;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        expected += i == 0 ? "?" : "&";
        expected += std::string(keys[i]) + "=" + RequestUrl::Encode(values[i]);
    }
    if (url != expected)
        std::abort();
    // Nothing before the query starts one or ends the URL early.
    if (url.find_first_of("?#") != prefix.size())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // An unusable address is logged each time; printing each line would slow the run.
    engine::EngineLog::SetConsoleLevel(engine::LogType::Exception);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto end = input.find('\n');
    const std::string flag(input.substr(0, end));
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    std::vector<std::string> values;
    while (values.size() < 5) {
        const auto next = input.find('\n');
        values.emplace_back(input.substr(0, next));
        input = next == std::string_view::npos ? std::string_view() : input.substr(next + 1);
    }
    CheckEncode(flag);
    for (const std::string& value : values)
        CheckEncode(value);

    const std::string address = BackendAddress::Resolve(flag);
    if (!address.empty() && (address != flag || !BackendAddress::IsUsable(address)))
        std::abort();
    LoadScene::backendBaseUrl = address;
    LoadScene::FillRequestFormats();
    if (address.empty()) {
        if (!LoadScene::gameUpdateUrlFmt.empty())
            std::abort();
        return 0;
    }
    std::string base = address;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    const std::string update = base + "/backendNew/classes/action/update.act.php";
    const std::string team = base + "/backendNew/classes/action/team.act.php";
    const std::string account = base + "/backendNew/classes/action/account.act.php";
    struct Format {
        const std::string* format;
        const std::string& prefix;
        std::vector<std::string_view> keys;
    };
    const Format formats[] = {
        {&LoadScene::gameUpdateUrlFmt, update, {"v", "channelId"}},
        {&LoadScene::bindTeamUrlFmt, team, {"action", "channelId"}},
        {&LoadScene::checkTeamUrlFmt, team, {"action", "channelId", "teamId"}},
        {&LoadScene::actAccountUrlFmt, account, {"action", "account", "channelId"}},
        {&LoadScene::retryAccountUrlFmt,
         account,
         {"action", "account", "channelId", "type", "num"}},
    };
    for (const auto& [format, prefix, keys] : formats) {
        std::vector<std::string> used(values.begin(), values.begin() + keys.size());
        std::string url;
        switch (keys.size()) {
            case 2:
                url = RequestUrl::Fill(*format, {used[0], used[1]});
                break;
            case 3:
                url = RequestUrl::Fill(*format, {used[0], used[1], used[2]});
                break;
            default:
                url = RequestUrl::Fill(*format, {used[0], used[1], used[2], used[3], used[4]});
        }
        CheckFilled(prefix, keys, used, url);
    }
    return 0;
}
