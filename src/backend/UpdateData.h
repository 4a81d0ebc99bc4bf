#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/InviationCode.h"
#include "backend/JsonFields.h"

namespace Velkor::Framework::Update {

// The answer of the update endpoint: this build's and channel's
// configuration. Its JSON form is also the cached copy under "NewAppData".
struct UpdateData : JsonRecord<UpdateData> {
    static constexpr std::string_view kRecordName = "UpdateData";
    static constexpr std::int32_t kCodeFresh = 1;  // anything else: nothing new

    std::optional<std::string> id;      // carried only
    std::int32_t sutype = 0;            // carried only
    std::optional<std::string> must;    // carried only
    std::optional<std::string> app;     // carried only
    std::optional<std::string> notice;  // carried only
    // The build's default ad configuration, used when no team or account applies.
    std::optional<InviationCode> invitationCode;
    // "1" asks for real-name login; start-up decides by version instead.
    std::optional<std::string> realnameAuth;
    // "1" switches ads on when no team applies, and for accounts in state 1.
    std::optional<std::string> adEnable;
    // The app version code under store review; that version runs without ads.
    std::int32_t approvalVersion = 0;
    // Configuration version, a decimal integer as text; sent back as `v`.
    std::optional<std::string> version;
    // Team data version; a change makes the client check its cached team.
    std::int32_t reuseVersion = 0;
    std::optional<std::string> channel;  // carried only
    // Seconds between banner refreshes; the offline variant uses its own.
    std::int32_t bannerInterval = 0;
    std::int32_t bannerIntervalOffline = 0;
    std::optional<std::string> jumpURL;     // carried only
    std::optional<std::string> restartApp;  // carried only
    std::int32_t code = 0;
    std::optional<std::string> msg;  // carried only

    template <class Self, class Visitor>
    static void Fields(Self& self, Visitor& visit) {
        visit("id", self.id);
        visit("sutype", self.sutype);
        visit("must", self.must);
        visit("app", self.app);
        visit("notice", self.notice);
        visit("invitationCode", self.invitationCode);
        visit("realnameAuth", self.realnameAuth);
        visit("adEnable", self.adEnable);
        visit("approvalVersion", self.approvalVersion);
        visit("version", self.version);
        visit("reuseVersion", self.reuseVersion);
        visit("channel", self.channel);
        visit("bannerInterval", self.bannerInterval);
        visit("bannerIntervalOffline", self.bannerIntervalOffline);
        visit("jumpURL", self.jumpURL);
        visit("restartApp", self.restartApp);
        visit("code", self.code);
        visit("msg", self.msg);
    }

    // `version` read as a decimal integer (an optional "-" and digits, within
    // int32); nullopt when absent or anything else.
    std::optional<std::int32_t> VersionNumber() const;

    bool operator==(const UpdateData&) const = default;
};

}  // namespace Velkor::Framework::Update
