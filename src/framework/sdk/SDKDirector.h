#pragma once

#include "framework/sdk/ISDKBuilder.h"

namespace Velkor::Framework::SDK {

// Runs a builder's steps in their fixed order; the caller then takes the
// holder with the builder's GetSDK.
class SDKDirector {
public:
    SDKDirector() = delete;

    static void Construct(Interface::ISDKBuilder& builder);
};

}  // namespace Velkor::Framework::SDK
