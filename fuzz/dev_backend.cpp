// shudu-backend's seed file and requests: the seed read as main reads it
// (JSON, then BackendStore::LoadSeed) into a new store, then request lines
// answered by BackendService as the server routes them, the query decoded
// by the same HTTP library. An input is the seed, a line `---`, then lines
//
//     update|team|account <query string>
//
// What must hold: a seed with an error changes nothing; every answer is
// one JSON object whose "code" is the answer's code; and each answer of
// success is one the game's own strict readers take.
#include <httplib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "BackendService.h"
#include "BackendStore.h"
#include "backend/UpdateBindAccountData.h"
#include "backend/UpdateBindTeamData.h"
#include "backend/UpdateData.h"

namespace {

using devbackend::BackendService;
using devbackend::BackendStore;
using Velkor::Framework::Update::UpdateBindAccountData;
using Velkor::Framework::Update::UpdateBindTeamData;
using Velkor::Framework::Update::UpdateData;

constexpr std::string_view kSeparator = "\n---\n";

BackendService::Params Query(std::string_view text) {
    httplib::Params parsed;
    httplib::detail::parse_query_text(std::string(text), parsed);
    BackendService::Params params;
    for (const auto& [key, value] : parsed)
        params.emplace(key, value);
    return params;
}

void CheckAnswer(std::string_view endpoint, const BackendService::Answer& answer) {
    const nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
    if (!body.is_object() || !body.contains("code") || body["code"] != answer.code)
        std::abort();
    bool read = true;
    if (endpoint == "update" && answer.code == UpdateData::kCodeFresh)
        read = UpdateData::ParseAnswer(answer.body).has_value();
    else if (endpoint == "team" && (answer.code == UpdateBindTeamData::kCodeSuccess ||
                                    answer.code == UpdateBindTeamData::kCodeRebound))
        read = UpdateBindTeamData::ParseAnswer(answer.body).has_value();
    else if (endpoint == "account" && answer.code == UpdateBindAccountData::kCodeSuccess)
        read = UpdateBindAccountData::ParseAnswer(answer.body).has_value();
    if (!read)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find(kSeparator);
    const std::string_view seedText = input.substr(0, split);
    std::string_view requests = split == std::string_view::npos
                                    ? std::string_view()
                                    : input.substr(split + kSeparator.size());

    std::string error;
    const std::unique_ptr<BackendStore> store = BackendStore::Open(":memory:", error);
    if (!store)
        std::abort();
    const nlohmann::json seed = nlohmann::json::parse(seedText, nullptr, false);
    if (!seed.is_discarded() && !store->LoadSeed(seed, error) && store->Update())
        std::abort();  // a refused seed writes nothing

    BackendService service(*store);
    while (!requests.empty()) {
        const auto end = requests.find('\n');
        const std::string_view line = requests.substr(0, end);
        requests = end == std::string_view::npos ? std::string_view() : requests.substr(end + 1);
        const auto blank = line.find(' ');
        const std::string_view endpoint = line.substr(0, blank);
        const BackendService::Params params =
            Query(blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1));
        if (endpoint == "update")
            CheckAnswer(endpoint, service.Update(params));
        else if (endpoint == "team")
            CheckAnswer(endpoint, service.TeamAction(params));
        else if (endpoint == "account")
            CheckAnswer(endpoint, service.AccountAction(params));
    }
    return 0;
}
