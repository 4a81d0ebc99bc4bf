#include "framework/sdk/MiAccountInfo.h"

namespace Xiaomi::GameSDK {

std::unique_ptr<MiAccountInfo> MiAccountInfo::parse(const JavaFields* parms) {
    if (parms == nullptr)
        return nullptr;
    auto info = std::make_unique<MiAccountInfo>();
    info->uid = parms->GetLong("uid").value_or(0);
    info->sessionId = parms->GetString("sessionId").value_or(std::string());
    info->nikename = parms->GetString("nikename").value_or(std::string());
    return info;
}

}  // namespace Xiaomi::GameSDK
