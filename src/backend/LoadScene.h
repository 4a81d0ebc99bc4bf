#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"

namespace engine {
class FieldReader;
}

// The controller of the boot scene. The scene's layout decides with
// `canLoadOnAwake` whether the boot hands over at once to `gamePlayScene` or
// runs the start-up sequence against the backend first. It also holds the
// process-wide start-up results the later screens read.
class LoadScene : public engine::MonoBehaviour {
public:
    // Whether the login asks the SDK for real-name authentication.
    inline static bool AutoLoginWithRealName = false;

    std::string gamePlayScene = "StartGame";
    bool canLoadOnAwake = false;

    static void Register();
    void Deserialize(engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void Start() override;
};
