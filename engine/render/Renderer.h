#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "engine/render/Color.h"
#include "engine/render/CornerCache.h"
#include "engine/render/Rect.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"
#include "engine/render/Vector2.h"

namespace engine {

enum class TextVertical { Top, Middle, Bottom };

// The one draw path, over an SDL renderer (a window's or a software one on a
// surface). Every coordinate is in output pixels, y down; rectangles are
// snapped to whole pixels edge by edge, so neighbours never gap or overlap.
// Textures (sprites, corners, text) are cached per renderer. Between
// BeginFrame and EndFrame a frame that draws what it drew before allocates
// nothing.
class Renderer {
public:
    // Does not own `sdl`; it must outlive this object.
    explicit Renderer(SDL_Renderer* sdl);

    SDL_Renderer* sdl() const { return sdl_; }
    // The size of what is drawn to, in pixels.
    Vector2 outputSize() const;

    // Clears to `background` and resets the clip stack.
    void BeginFrame(Color background);
    void EndFrame();
    std::uint64_t frame() const { return frame_; }

    void FillRect(const Rect& rect, Color color);
    // `radius` is clamped to half the shorter side; 0 is a plain rectangle.
    void FillRoundedRect(const Rect& rect, float radius, Color color);
    // An outline `width` pixels wide, inside the rectangle.
    void StrokeRoundedRect(const Rect& rect, float radius, float width, Color color);
    // The image at resource `path`, stretched over `rect` and tinted by
    // `color`; in grey when `grey`. False (nothing drawn) when it cannot be had.
    bool DrawSprite(std::string_view path, const Rect& rect, Color color, bool grey);
    // The image's size in pixels; (0, 0) when it cannot be had.
    Vector2 SpriteSize(std::string_view path);
    // Text block placed in `rect` by the alignments and tinted by `color`.
    void DrawText(const TextRequest& text, const Rect& rect, TextVertical vertical, Color color);

    // Drawing is clipped to the intersection of the pushed rectangles.
    void PushClip(const Rect& rect);
    void PopClip();
    bool clippedAway() const {
        return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
    }

    // Snaps edges to the nearest pixel.
    static SDL_Rect Snap(const Rect& rect);

    // Text blocks not drawn for this many frames are dropped.
    static constexpr std::uint64_t kTextKeepFrames = 120;
    const TextCache& textCache() const { return text_; }

private:
    void fill(const SDL_Rect& rect);
    void corner(SDL_Texture* texture, int x, int y, int size, SDL_RendererFlip flip);
    void setDrawColor(Color color);
    void applyClip();

    SDL_Renderer* sdl_;
    SpriteCache sprites_;
    CornerCache corners_;
    TextCache text_;
    std::vector<SDL_Rect> clips_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
