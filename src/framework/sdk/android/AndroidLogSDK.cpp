/*
 * Sends analytics events to the Java plug-in object copied from AndroidHelper at construction. The
 * event methods share one shape: check the object, then call a Java method by name with a JNI
 * descriptor and the arguments in the same order. They hold no state besides that object, and drop
 * the event when it is null instead of keeping it for later.
 */
#include "framework/sdk/android/AndroidLogSDK.h"

#include "framework/sdk/android/AndroidHelper.h"

namespace Velkor::Framework::SDK {

namespace {
// Shared by adButtonClick and adShow, so a change here alters both lookups; adShowEnd takes a
// fourth text and spells out its own.
constexpr const char* kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
}

AndroidLogSDK::AndroidLogSDK() : plugin(AndroidHelper::GetSDKPlugin()) {}

std::optional<std::string> AndroidLogSDK::GetSubChannel() {
    if (!plugin)
        return std::nullopt;
    return plugin.Call<std::optional<std::string>>("getSubChannel", "()Ljava/lang/String;");
}

void AndroidLogSDK::SetUserUniqueID(const std::string& uuid) {
    if (plugin)
        plugin.Call("setUserUniqueID", "(Ljava/lang/String;)V", uuid);
}

void AndroidLogSDK::OnEventRegister(const std::string& method, bool suc) {
    if (plugin)
        plugin.Call("onEventRegister", "(Ljava/lang/String;Z)V", method, suc);
}

void AndroidLogSDK::OnGameAddiction(const std::string& eventName, const std::string& jsonParams) {
    if (plugin)
        plugin.Call("onGameAddiction", "(Ljava/lang/String;Ljava/lang/String;)V", eventName,
                    jsonParams);
}

void AndroidLogSDK::OnEventPurchase(const std::string& productType, const std::string& prodcutName,
                                    const std::string& productId, std::int32_t productNum,
                                    const std::string& productChannel,
                                    const std::string& productCoinType, std::int32_t productCoin,
                                    bool suc) {
    if (plugin) {
        // The two literals join into one descriptor: three strings, int, two strings, int,
        // boolean. JNI finds a method by name and exact descriptor, so a changed parameter must
        // change here and in the Java method together.
        plugin.Call("onEventPurchase",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;"
                    "Ljava/lang/String;IZ)V",
                    productType, prodcutName, productId, productNum, productChannel,
                    productCoinType, productCoin, suc);
    }
}

void AndroidLogSDK::AdButtonClick(const std::string& ad_type, const std::string& ad_position_type,
                                  const std::string& ad_position) {
    // The three texts have the same type, so neither compiler nor descriptor notices a swapped
    // order.
    if (plugin)
        plugin.Call("adButtonClick", kThreeTexts, ad_type, ad_position_type, ad_position);
}

void AndroidLogSDK::AdShow(const std::string& ad_type, const std::string& ad_position_type,
                           const std::string& ad_position) {
    if (plugin)
        plugin.Call("adShow", kThreeTexts, ad_type, ad_position_type, ad_position);
}

void AndroidLogSDK::AdShowEnd(const std::string& ad_type, const std::string& ad_position_type,
                              const std::string& ad_position, const std::string& result) {
    if (plugin) {
        plugin.Call("adShowEnd",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                    ad_type, ad_position_type, ad_position, result);
    }
}

}  // namespace Velkor::Framework::SDK
