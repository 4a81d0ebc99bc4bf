/*
 * Turns draw calls into a list of commands and later replays that list through SDL. Between
 * BeginFrame and EndFrame the public calls snap their rectangles, fetch textures from the caches
 * and record through fill() or copy() with the clip then in force; DrawRecorded runs the list once
 * per damaged rectangle. BeginFrame has to come first, as it sets the output rectangle that clips
 * when nothing is pushed. Commands hold bare texture pointers, so a cached texture must live until
 * its list has been drawn.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Half away from zero, as std::lround, without the library call: every
// rectangle of every frame is snapped.
int px(float v) {
    // The cast drops the fraction, so half is added to the magnitude: 2.5 gives 3 and -2.5 gives
    // -3.
    return v >= 0 ? static_cast<int>(v + 0.5f) : -static_cast<int>(0.5f - v);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl), sprites_(sdl), corners_(sdl), text_(sdl) {
    // Sprites are scaled to the real pixel size: filter them smoothly.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    clips_.reserve(16);
}

Vector2 Renderer::outputSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

SDL_Rect Renderer::Snap(const Rect& rect) {
    const int x0 = px(rect.x);
    const int y0 = px(rect.y);
    return {x0, y0, px(rect.x + rect.width) - x0, px(rect.y + rect.height) - y0};
}

void Renderer::BeginFrame(Color background) {
    // Blocks the last kTextKeepFrames recordings did not use, looked for now
    // and then; what this one will use is fetched after, so it is never
    // dropped before it is drawn.
    if (frame_ % kEvictEvery == 0)
        text_.Evict(frame_, kTextKeepFrames);
    // Raised after the eviction, so text fetched during this recording is passed the new number.
    ++frame_;
    clips_.clear();
    const Vector2 size = outputSize();
    output_ = {0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    recorded_.Reset({background.r8(), background.g8(), background.b8(), background.a8()},
                    {output_.w, output_.h});
}

void Renderer::EndFrame() {
    DamageRegion whole;
    whole.Add(output_);
    DrawRecorded(recorded_, whole);
}

void Renderer::DrawRecorded(const DrawList& list, const DamageRegion& damage) {
    const SDL_Color bg = list.background();
    // An impossible rectangle, so the first setClip reaches SDL whatever clip an earlier call left
    // there.
    lastClip_ = {0, 0, -1, -1};
    for (const SDL_Rect& area : damage) {
        setClip(area);
        // Kept in step with the SDL call below, or setFillBlend would skip a change that is
        // needed. The background replaces the old pixels even when it is translucent.
        fillBlend_ = SDL_BLENDMODE_NONE;
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderFillRect(sdl_, &area);
        for (const DrawCommand& command : list.commands())
            execute(command, area);
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
}

// A command that misses this area within its own clip is skipped. Clip (0, 0, 100, 100) and area
// (80, 0, 50, 50) leave (80, 0, 20, 50) as the SDL clip. SDL still gets the full command.rect, so
// a texture is cropped there, not squeezed.
void Renderer::execute(const DrawCommand& command, const SDL_Rect& area) {
    SDL_Rect clip{};
    SDL_Rect visible{};
    if (!SDL_IntersectRect(&command.clip, &area, &clip) ||
        !SDL_IntersectRect(&command.rect, &clip, &visible))
        return;
    setClip(clip);
    const SDL_Color c = command.color;
    if (command.kind == DrawCommand::Kind::Fill) {
        // Opaque fills replace: the same pixels, without blending each one.
        setFillBlend(c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(sdl_, &command.rect);
        return;
    }
    // Both mods are state of the texture, which several commands can share, so they are set before
    // each copy.
    SDL_SetTextureColorMod(command.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(command.texture, c.a);
    if (command.flip == SDL_FLIP_NONE)
        SDL_RenderCopy(sdl_, command.texture, nullptr, &command.rect);
    else
        SDL_RenderCopyEx(sdl_, command.texture, nullptr, &command.rect, 0, nullptr, command.flip);
}

void Renderer::setFillBlend(SDL_BlendMode mode) {
    if (mode == fillBlend_)
        return;
    fillBlend_ = mode;
    SDL_SetRenderDrawBlendMode(sdl_, mode);
}

void Renderer::setClip(const SDL_Rect& clip) {
    if (SDL_RectEquals(&clip, &lastClip_))
        return;
    lastClip_ = clip;
    SDL_RenderSetClipRect(sdl_, &clip);
}

// Makes the same snapped test as fill() and copy(), so a caller can skip work that they would
// drop.
bool Renderer::Reaches(const Rect& rect) const {
    const SDL_Rect clip = currentClip();
    const SDL_Rect at = Snap(rect);
    return SDL_HasIntersection(&at, &clip) == SDL_TRUE;
}

SDL_Rect Renderer::currentClip() const {
    return clips_.empty() ? output_ : clips_.back();
}

void Renderer::fill(const SDL_Rect& rect, Color color) {
    const SDL_Rect clip = currentClip();
    if (SDL_HasIntersection(&rect, &clip) == SDL_FALSE)
        return;  // shows nowhere: not worth keeping or comparing
    DrawCommand command;
    command.color = {color.r8(), color.g8(), color.b8(), color.a8()};
    command.rect = rect;
    command.clip = clip;
    recorded_.Add(command);
}

void Renderer::copy(SDL_Texture* texture, const SDL_Rect& at, Color color, SDL_RendererFlip flip,
                    std::uint64_t content, bool whole) {
    const SDL_Rect clip = currentClip();
    if (SDL_HasIntersection(&at, &clip) == SDL_FALSE)
        return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Copy;
    command.flip = flip;
    command.color = {color.r8(), color.g8(), color.b8(), color.a8()};
    command.rect = at;
    command.clip = clip;
    command.texture = texture;
    command.content = content;
    command.whole = whole;
    recorded_.Add(command);
}

void Renderer::FillRect(const Rect& rect, Color color) {
    if (clippedAway() || color.a8() == 0)
        return;
    fill(Snap(rect), color);
}

void Renderer::corner(SDL_Texture* texture, int x, int y, int size, Color color,
                      SDL_RendererFlip flip) {
    copy(texture, {x, y, size, size}, color, flip);
}

void Renderer::FillRoundedRect(const Rect& rect, float radius, Color color) {
    if (clippedAway() || color.a8() == 0)
        return;
    const SDL_Rect r = Snap(rect);
    // Halves are taken from the snapped size: radius 20 in a 50 x 31 rectangle becomes 15, which
    // leaves a middle band one row high.
    const int rad = std::min({px(radius), r.w / 2, r.h / 2});
    SDL_Texture* texture = rad > 0 ? corners_.Get(rad, 0) : nullptr;
    // With radius 0, or when no corner texture can be had, the rectangle is drawn with square
    // corners.
    if (texture == nullptr) {
        fill(r, color);
        return;
    }
    // Three bands and four corners that do not overlap, so alpha stays even.
    fill({r.x + rad, r.y, r.w - 2 * rad, rad}, color);
    fill({r.x, r.y + rad, r.w, r.h - 2 * rad}, color);
    fill({r.x + rad, r.y + r.h - rad, r.w - 2 * rad, rad}, color);
    // One texture serves all four corners: drawn as it is at the top left and mirrored for the
    // others.
    const auto both = static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
    corner(texture, r.x, r.y, rad, color, SDL_FLIP_NONE);
    corner(texture, r.x + r.w - rad, r.y, rad, color, SDL_FLIP_HORIZONTAL);
    corner(texture, r.x, r.y + r.h - rad, rad, color, SDL_FLIP_VERTICAL);
    corner(texture, r.x + r.w - rad, r.y + r.h - rad, rad, color, both);
}

void Renderer::StrokeRoundedRect(const Rect& rect, float radius, float width, Color color) {
    if (clippedAway() || color.a8() == 0)
        return;
    const SDL_Rect r = Snap(rect);
    // At least one pixel, even for a width that rounds to 0, but no more than half the shorter
    // side. A rectangle under two pixels wide or high therefore gives 0 and draws nothing.
    const int t = std::min({std::max(px(width), 1), r.w / 2, r.h / 2});
    if (t <= 0)
        return;
    const int rad = std::min({px(radius), r.w / 2, r.h / 2});
    if (rad <= 0) {
        fill({r.x, r.y, r.w, t}, color);
        fill({r.x, r.y + r.h - t, r.w, t}, color);
        // The side bars run between the top and bottom ones, so no pixel is filled twice and a
        // translucent colour stays even.
        fill({r.x, r.y + t, t, r.h - 2 * t}, color);
        fill({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, color);
        return;
    }
    fill({r.x + rad, r.y, r.w - 2 * rad, t}, color);
    fill({r.x + rad, r.y + r.h - t, r.w - 2 * rad, t}, color);
    fill({r.x, r.y + rad, t, r.h - 2 * rad}, color);
    fill({r.x + r.w - t, r.y + rad, t, r.h - 2 * rad}, color);
    // The corner is asked for by radius and line thickness; FillRoundedRect passes thickness 0 for
    // a filled one.
    SDL_Texture* texture = corners_.Get(rad, t);
    if (texture == nullptr)
        return;
    const auto both = static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
    corner(texture, r.x, r.y, rad, color, SDL_FLIP_NONE);
    corner(texture, r.x + r.w - rad, r.y, rad, color, SDL_FLIP_HORIZONTAL);
    corner(texture, r.x, r.y + r.h - rad, rad, color, SDL_FLIP_VERTICAL);
    corner(texture, r.x + r.w - rad, r.y + r.h - rad, rad, color, both);
}

bool Renderer::DrawSprite(std::string_view path, const Rect& rect, Color color, bool grey) {
    const SpriteCache::Sprite sprite = sprites_.Get(path, grey);
    // Tested before the clip, so the result tells whether the image can be had even when nothing
    // is drawn.
    if (sprite.texture == nullptr)
        return false;
    if (clippedAway() || color.a8() == 0)
        return true;
    const SDL_Rect at = Snap(rect);
    // True when the image has to be resampled, such as 64 x 64 pixels drawn at 96 x 64; recorded
    // as the command's whole flag.
    const bool scaled = at.w != sprite.width || at.h != sprite.height;
    copy(sprite.texture, at, color, SDL_FLIP_NONE, 0, scaled);
    return true;
}

Vector2 Renderer::SpriteSize(std::string_view path) {
    const SpriteCache::Sprite sprite = sprites_.Get(path, false);
    return {static_cast<float>(sprite.width), static_cast<float>(sprite.height)};
}

void Renderer::DrawText(const TextRequest& text, const Rect& rect, TextVertical vertical,
                        Color color) {
    if (clippedAway() || color.a8() == 0)
        return;
    // The block is needed for its size before its place is known, so text outside a non-empty clip
    // is still fetched here and then dropped by copy().
    const TextCache::Block block = text_.Get(text, frame_);
    if (block.texture == nullptr)
        return;
    const SDL_Rect box = Snap(rect);
    int x = box.x;
    // The box only places the text and does not clip it: a block 120 wide centred in a box of 100
    // starts 10 pixels left of the box.
    if (text.horizontal == TextHorizontal::Center)
        x = box.x + (box.w - block.width) / 2;
    else if (text.horizontal == TextHorizontal::Right)
        x = box.x + box.w - block.width;
    int y = box.y;
    if (vertical == TextVertical::Middle)
        y = box.y + (box.h - block.height) / 2;
    else if (vertical == TextVertical::Bottom)
        y = box.y + box.h - block.height;
    copy(block.texture, {x, y, block.width, block.height}, color, SDL_FLIP_NONE, block.generation);
}

// Each entry is already narrowed by the one below, so the top alone is the clip in force and
// popping brings back the outer one. Pushing (50, 0, 100, 100) onto (0, 0, 80, 80) stores (50, 0,
// 30, 80).
void Renderer::PushClip(const Rect& rect) {
    SDL_Rect next = Snap(rect);
    if (!clips_.empty()) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(&clips_.back(), &next, &both))
            both = {next.x, next.y, 0, 0};
        next = both;
    }
    clips_.push_back(next);
}

void Renderer::PopClip() {
    if (!clips_.empty())
        clips_.pop_back();
}

}  // namespace engine
