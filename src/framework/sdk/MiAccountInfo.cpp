#include "framework/sdk/MiAccountInfo.h"

#ifdef SHUDU_SDK_ANDROID
#include "engine/platform/java/JavaObject.h"
#endif

namespace Xiaomi::GameSDK {

#ifdef SHUDU_SDK_ANDROID
namespace {

// The Java fields of one object, read through the bridge: a field the
// object's class does not have reads as absent, and so does a null String.
class JavaObjectFields final : public MiAccountInfo::JavaFields {
public:
    explicit JavaObjectFields(const engine::java::JavaObject& object) : object_(object) {}

    std::optional<std::int64_t> GetLong(std::string_view name) const override {
        return object_.TryGetField<std::int64_t>(name, "J");
    }
    std::optional<std::string> GetString(std::string_view name) const override {
        return object_.TryGetField<std::optional<std::string>>(name, "Ljava/lang/String;")
            .value_or(std::nullopt);
    }

private:
    const engine::java::JavaObject& object_;
};

}  // namespace

std::unique_ptr<MiAccountInfo> MiAccountInfo::parse(const engine::java::JavaObject& parms) {
    if (parms.IsNull())
        return nullptr;
    const JavaObjectFields fields(parms);
    return parse(&fields);
}
#endif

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
