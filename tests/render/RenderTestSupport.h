#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/Color.h"
#include "engine/render/Letterbox.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiRenderer.h"
#include "tests/support/LogCapture.h"

namespace render_test {

inline bool Near(engine::Color a, engine::Color b, int tolerance = 8) {
    return std::abs(a.r8() - b.r8()) <= tolerance && std::abs(a.g8() - b.g8()) <= tolerance &&
           std::abs(a.b8() - b.b8()) <= tolerance;
}

inline engine::Color Hex(std::string_view text) {
    return *engine::Color::Parse(text);
}

// A running engine with the UI types registered and a scene loaded, drawn
// offscreen on demand.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterUiComponents();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }

    void Load(std::string_view scene) {
        ASSERT_TRUE(runtime.LoadScene(scene)) << "scene " << scene << " did not load";
        runtime.Step();  // layout groups place their children in LateUpdate
    }

    engine::GameObject& Object(std::string_view path) {
        engine::GameObject* found = engine::GameObject::Find(path);
        if (found == nullptr)
            throw std::runtime_error("no object at " + std::string(path));
        return *found;
    }

    // A detached object built from template text (nullptr when it fails).
    static std::unique_ptr<engine::GameObject> Build(const char* json) {
        engine::Template source("tests/render/inline", "(inline)", nlohmann::json::parse(json));
        return engine::TemplateBuilder::Build(source);
    }

    // Renders the UI into `target` (which keeps the pixels).
    void Draw(engine::OffscreenTarget& target) {
        ASSERT_TRUE(target.valid());
        ui.Render(target.renderer());
    }

    // The object's rectangle in the target's pixels.
    static engine::Rect PixelRect(const engine::GameObject& object,
                                  const engine::OffscreenTarget& target) {
        const engine::Letterbox fit = engine::Letterbox::Fit(
            engine::Canvas::kDefaultReference,
            {static_cast<float>(target.width()), static_cast<float>(target.height())});
        return fit.ToScreen(engine::RectTransform::WorldRectOf(object));
    }

    // Pixels in [x0, x1) × [y0, y1) that match `color`.
    static int Count(const engine::OffscreenTarget& target, int x0, int y0, int x1, int y1,
                     engine::Color color, int tolerance = 40) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (Near(target.PixelAt(x, y), color, tolerance))
                    ++n;
            }
        }
        return n;
    }

    testing_support::LogCapture log;
    engine::HeadlessRuntime runtime;
    engine::UiRenderer ui;
};

}  // namespace render_test
