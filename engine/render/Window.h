#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/RetainedFrame.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/Vector2.h"

namespace engine {

// The desktop window: resizable, HiDPI-aware (drawing happens at the drawable
// size in real pixels, not in window points), on an accelerated renderer
// where there is one and the software renderer otherwise. Starts SDL's video
// subsystem for its lifetime.
class Window {
public:
    // A window sized to show `aspect` (the canvas's width and height) as
    // large as the display allows; nullptr (logged) when no window can be made.
    static std::unique_ptr<Window> Open(const std::string& title, Vector2 aspect);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Renderer& renderer() { return *renderer_; }
    SDL_Window* sdl() const { return window_.get(); }
    std::uint32_t id() const { return SDL_GetWindowID(window_.get()); }

    // The drawing area in pixels (larger than the window size on HiDPI).
    Vector2 drawableSize() const { return renderer_->outputSize(); }
    // A point in window coordinates (mouse events) in drawable pixels.
    Vector2 ToPixels(Vector2 windowPoint) const;
    void Present();
    // Shows the frame recorded in renderer() since its BeginFrame, drawing
    // only what differs from the frame shown before (everything when
    // `everything`: the window was exposed or lost its textures). False,
    // with nothing drawn or presented, when nothing differs.
    bool PresentChanges(bool everything);
    const RetainedFrame& retained() const { return *retained_; }

private:
    Window() = default;

    bool videoStarted_ = false;
    WindowPtr window_;
    SdlRendererPtr sdlRenderer_;
    std::optional<Renderer> renderer_;
    std::optional<RetainedFrame> retained_;
};

}  // namespace engine
