#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#ifdef SHUDU_SDK_ANDROID
namespace engine::java {
class JavaObject;
}
#endif

namespace Xiaomi::GameSDK {

// The Xiaomi game SDK's account record. Nothing on the login path reads it.
class MiAccountInfo {
public:
    // The fields of one Java object of that SDK, as the Java bridge reads
    // them; std::nullopt for a field the object lacks (or a null String).
    class JavaFields {
    public:
        virtual ~JavaFields() = default;
        virtual std::optional<std::int64_t> GetLong(std::string_view name) const = 0;
        virtual std::optional<std::string> GetString(std::string_view name) const = 0;
    };

    std::int64_t uid = 0;
    std::string sessionId;
    std::string nikename;

    // A new record from the Java fields "uid" (long), "sessionId" and
    // "nikename" (String); a missing field reads as 0 or the empty text.
    // No record for no object.
    static std::unique_ptr<MiAccountInfo> parse(const JavaFields* parms);

#ifdef SHUDU_SDK_ANDROID
    // The same over an object of that SDK as the Java bridge holds it; no
    // record for a null object. What reading a field raises in Java (other
    // than the field being absent) reaches the caller.
    static std::unique_ptr<MiAccountInfo> parse(const engine::java::JavaObject& parms);
#endif
};

}  // namespace Xiaomi::GameSDK
