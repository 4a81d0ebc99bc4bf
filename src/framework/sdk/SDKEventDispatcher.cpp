/*
 * Turns JSON answers from outside into UI events. A handler first decodes the text and stops there
 * if it is not an object; then it takes a record from the pool, fills it through the tolerant
 * readers ReadInt and ReadText, raises the event and gives the record back. The three account
 * answers share RaiseUserResult, the ad answer fills its record itself because it carries its own
 * kind, and the init answer has no record at all. A login answer also updates the analytics user
 * id, after its event has been raised.
 */
#include "framework/sdk/SDKEventDispatcher.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "diagnostics/VKLog.h"
#include "framework/event/TEventArgs.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventManager.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/AnySDKDefine.h"
#include "framework/sdk/SDK.h"

namespace Velkor::Framework::SDK {

namespace {

using Event::UIEventDefine;
using nlohmann::json;
using Records = Event::TEventArgs<AnySDKDefine::SDKResultArgs>;

constexpr const char* kCode = "code";
constexpr const char* kSdkCode = "sdkCode";
constexpr const char* kSdkMsg = "sdkMsg";
constexpr const char* kType = "type";

// Nearest integer, held inside int32: a wild number from outside must not
// overflow the conversion.
std::int32_t ToInt32(double value) {
    // NaN compares false with everything, so it would pass both range checks below and reach the
    // cast, where the conversion is undefined.
    if (std::isnan(value))
        return 0;
    // std::round takes halves away from zero: 2.5 gives 3 and -2.5 gives -3. Both int32 limits are
    // exact as doubles, so the comparisons below are exact too; 1e12 ends as 2147483647.
    const double rounded = std::round(value);
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

// A number written as text ("25", " 3 ", "2.0"); 0 when it is none.
std::int32_t ParseInt(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // std::from_chars accepts a leading minus but no plus, so "+5" would otherwise read as 0.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    // The text is parsed as a double so that "2.0" works as well as "2". The whole text must be
    // used up: "25abc" stops at the "a" and gives 0. A value too large for a double, such as
    // "1e999", is reported as an error and also gives 0, not the int32 limit.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return 0;
    return ToInt32(value);
}

// Reads a member as int32 whatever form the sender chose: integer, fraction or text. A missing
// member, null, a truth value, an array or an object gives 0, so a caller cannot tell these from a
// real 0.
std::int32_t ReadInt(const json& message, const char* name) {
    const auto member = message.find(name);
    if (member == message.end())
        return 0;
    if (member->is_number_integer()) {
        // Unsigned numbers count as integers too and need their own read: 18446744073709551615
        // taken as int64 would turn into -1, while as uint64 it is held at 2147483647.
        if (member->is_number_unsigned())
            return ToInt32(static_cast<double>(member->get<std::uint64_t>()));
        return ToInt32(static_cast<double>(member->get<std::int64_t>()));
    }
    if (member->is_number_float())
        return ToInt32(member->get<double>());
    if (member->is_string())
        return ParseInt(member->get_ref<const std::string&>());
    return 0;
}

// A text member as it stands; a number or a truth value in its JSON form.
// Arrays and objects are no code or message of any vendor: they read as the
// empty text (and writing out a deeply nested one could exhaust the stack).
std::string ReadText(const json& message, const char* name) {
    const auto member = message.find(name);
    if (member == message.end() || member->is_null() || member->is_structured())
        return {};
    // Strings are taken out before the dump below, which would put quotation marks around them.
    // What is left for the dump is short: 7 becomes "7" and true becomes "true".
    if (member->is_string())
        return member->get<std::string>();
    return member->dump();
}

// The message itself may carry account data: only its name is logged.
bool DecodeObject(std::string_view message, std::string_view jsonStr, json& out) {
    // The last argument turns exceptions off. Malformed text then gives a discarded value, which
    // fails the object check just like a valid array or number.
    out = json::parse(jsonStr, nullptr, false);
    if (out.is_object())
        return true;
    VKLog::Warn(fmt::format("{}: the message is not a JSON object; no event raised", message));
    return false;
}

// Listeners get a plain pointer that is good only during the event, since the record goes back to
// the pool right after. A listener that needs the data later must copy it.
void Raise(std::int32_t eventType, std::unique_ptr<AnySDKDefine::SDKResultArgs> record) {
    Event::UIEventManager::Instance().RaiseUIEvent(eventType, record.get());
    Records::Recycle(std::move(record));
}

}  // namespace

bool SDKEventDispatcher::RaiseUserResult(std::int32_t eventType, std::string_view message,
                                         std::string_view jsonStr) {
    json decoded;
    if (!DecodeObject(message, jsonStr, decoded))
        return false;
    auto record = Records::AutoCreate();
    record->type = AnySDKDefine::SdkType::UserLogin;
    record->Code = ReadInt(decoded, kCode);
    // Read as a number and written back, so the text is in plain decimal form: "007" becomes "7",
    // and a missing member becomes "0".
    record->SdkCode = std::to_string(ReadInt(decoded, kSdkCode));
    record->SdkMsg = ReadText(decoded, kSdkMsg);
    Raise(eventType, std::move(record));
    return true;
}

void SDKEventDispatcher::onLoginResult(std::string_view jsonStr) {
    if (!RaiseUserResult(UIEventDefine::NormalEvent::SDK_LOGIN, "onLoginResult", jsonStr))
        return;
    // Reached for any decoded answer, whatever its code, and only after the event has been raised.
    // Without a holder the user id is not passed on.
    AnySDK& facade = AnySDK::Instance();
    if (SDK* holder = facade.GetSDK())
        holder->SetUserUniqueID(facade.GetUid());
}

void SDKEventDispatcher::onLogoutResult(std::string_view jsonStr) {
    RaiseUserResult(UIEventDefine::NormalEvent::SDK_LOGOUT, "onLogoutResult", jsonStr);
}

void SDKEventDispatcher::onLoginStateChange(std::string_view jsonStr) {
    RaiseUserResult(UIEventDefine::NormalEvent::SDK_LOGIN_STATE_CHANGE, "onLoginStateChange",
                    jsonStr);
}

void SDKEventDispatcher::onSDKInitSucceed() {
    Event::UIEventManager::Instance().RaiseUIEvent(UIEventDefine::NormalEvent::SDK_INIT_SUCCEED);
}

void SDKEventDispatcher::onAdResult(std::string_view jsonStr) {
    json decoded;
    if (!DecodeObject("onAdResult", jsonStr, decoded))
        return;
    auto record = Records::AutoCreate();
    // Passed on unchanged, known kind or not: the listeners decide.
    record->type = static_cast<AnySDKDefine::SdkType>(ReadInt(decoded, kType));
    record->Code = ReadInt(decoded, kCode);
    // Kept as text here, unlike in the account answers, so a code such as "E12" survives; ReadInt
    // would make it 0.
    record->SdkCode = ReadText(decoded, kSdkCode);
    record->SdkMsg = ReadText(decoded, kSdkMsg);
    Raise(UIEventDefine::NormalEvent::SDK_AD_RESULT, std::move(record));
}

}  // namespace Velkor::Framework::SDK
