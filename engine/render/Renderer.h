#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "engine/render/Color.h"
#include "engine/render/CornerCache.h"
#include "engine/render/DamageRegion.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"
#include "engine/render/Vector2.h"

namespace engine {

enum class TextVertical { Top, Middle, Bottom };

// The one draw path, over an SDL renderer (a window's or a software one on a
// surface). Every coordinate is in output pixels, y down; rectangles are
// snapped to whole pixels edge by edge, so neighbours never gap or overlap.
// Textures (sprites, corners, text) are cached per renderer.
//
// The draw calls between BeginFrame and EndFrame are recorded as a DrawList
// (textures are made as they are first needed) and drawn by EndFrame, all of
// it, or by DrawRecorded only inside a damaged region (see RetainedFrame). A
// frame that records what it recorded before allocates nothing.
class Renderer {
public:
    // Does not own `sdl`; it must outlive this object.
    explicit Renderer(SDL_Renderer* sdl);

    SDL_Renderer* sdl() const { return sdl_; }
    // The size of what is drawn to, in pixels.
    Vector2 outputSize() const;

    // Starts recording a frame over `background`; resets the clip stack.
    void BeginFrame(Color background);
    // Draws the whole recorded frame to the current target.
    void EndFrame();
    std::uint64_t frame() const { return frame_; }

    // The frame recorded since BeginFrame.
    const DrawList& recorded() const { return recorded_; }
    DrawList& recorded() { return recorded_; }
    // Draws `list` inside `damage` only: each rectangle is filled with the
    // background, then every command that reaches it is drawn clipped to it.
    // The rest of the target keeps what it had.
    void DrawRecorded(const DrawList& list, const DamageRegion& damage);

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
    // Whether anything drawn inside `rect` can show through the current clip.
    bool Reaches(const Rect& rect) const;

    // Snaps edges to the nearest pixel.
    static SDL_Rect Snap(const Rect& rect);

    // Text blocks not drawn for this many frames are dropped (looked for
    // every kEvictEvery frames).
    static constexpr std::uint64_t kTextKeepFrames = 120;
    static constexpr std::uint64_t kEvictEvery = 30;
    const TextCache& textCache() const { return text_; }

private:
    void fill(const SDL_Rect& rect, Color color);
    void copy(SDL_Texture* texture, const SDL_Rect& at, Color color,
              SDL_RendererFlip flip = SDL_FLIP_NONE, std::uint64_t content = 0, bool whole = false);
    void corner(SDL_Texture* texture, int x, int y, int size, Color color, SDL_RendererFlip flip);
    SDL_Rect currentClip() const;
    // Draws one command clipped to `area` (its own clip narrowed to it).
    void execute(const DrawCommand& command, const SDL_Rect& area);
    void setClip(const SDL_Rect& clip);
    void setFillBlend(SDL_BlendMode mode);

    SDL_Renderer* sdl_;
    SpriteCache sprites_;
    CornerCache corners_;
    TextCache text_;
    std::vector<SDL_Rect> clips_;
    DrawList recorded_;
    SDL_Rect output_{};
    SDL_Rect lastClip_{};                            // the SDL clip last set while drawing
    SDL_BlendMode fillBlend_ = SDL_BLENDMODE_BLEND;  // likewise the fills' blend mode
    std::uint64_t frame_ = 0;
};

}  // namespace engine
