#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int px(float v) {
    return static_cast<int>(std::lround(v));
}

void setTextureColor(SDL_Texture* texture, Color color) {
    SDL_SetTextureColorMod(texture, color.r8(), color.g8(), color.b8());
    SDL_SetTextureAlphaMod(texture, color.a8());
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
    ++frame_;
    clips_.clear();
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    setDrawColor(background);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void Renderer::EndFrame() {
    text_.Evict(frame_, kTextKeepFrames);
}

void Renderer::setDrawColor(Color color) {
    SDL_SetRenderDrawColor(sdl_, color.r8(), color.g8(), color.b8(), color.a8());
}

void Renderer::fill(const SDL_Rect& rect) {
    if (rect.w > 0 && rect.h > 0)
        SDL_RenderFillRect(sdl_, &rect);
}

void Renderer::FillRect(const Rect& rect, Color color) {
    if (clippedAway() || color.a8() == 0)
        return;
    setDrawColor(color);
    fill(Snap(rect));
}

void Renderer::corner(SDL_Texture* texture, int x, int y, int size, SDL_RendererFlip flip) {
    const SDL_Rect at{x, y, size, size};
    SDL_RenderCopyEx(sdl_, texture, nullptr, &at, 0, nullptr, flip);
}

void Renderer::FillRoundedRect(const Rect& rect, float radius, Color color) {
    if (clippedAway() || color.a8() == 0)
        return;
    const SDL_Rect r = Snap(rect);
    const int rad = std::min({px(radius), r.w / 2, r.h / 2});
    SDL_Texture* texture = rad > 0 ? corners_.Get(rad, 0) : nullptr;
    setDrawColor(color);
    if (texture == nullptr) {
        fill(r);
        return;
    }
    // Three bands and four corners that do not overlap, so alpha stays even.
    fill({r.x + rad, r.y, r.w - 2 * rad, rad});
    fill({r.x, r.y + rad, r.w, r.h - 2 * rad});
    fill({r.x + rad, r.y + r.h - rad, r.w - 2 * rad, rad});
    setTextureColor(texture, color);
    const auto both = static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
    corner(texture, r.x, r.y, rad, SDL_FLIP_NONE);
    corner(texture, r.x + r.w - rad, r.y, rad, SDL_FLIP_HORIZONTAL);
    corner(texture, r.x, r.y + r.h - rad, rad, SDL_FLIP_VERTICAL);
    corner(texture, r.x + r.w - rad, r.y + r.h - rad, rad, both);
}

void Renderer::StrokeRoundedRect(const Rect& rect, float radius, float width, Color color) {
    if (clippedAway() || color.a8() == 0)
        return;
    const SDL_Rect r = Snap(rect);
    const int t = std::min({std::max(px(width), 1), r.w / 2, r.h / 2});
    if (t <= 0)
        return;
    const int rad = std::min({px(radius), r.w / 2, r.h / 2});
    setDrawColor(color);
    if (rad <= 0) {
        fill({r.x, r.y, r.w, t});
        fill({r.x, r.y + r.h - t, r.w, t});
        fill({r.x, r.y + t, t, r.h - 2 * t});
        fill({r.x + r.w - t, r.y + t, t, r.h - 2 * t});
        return;
    }
    fill({r.x + rad, r.y, r.w - 2 * rad, t});
    fill({r.x + rad, r.y + r.h - t, r.w - 2 * rad, t});
    fill({r.x, r.y + rad, t, r.h - 2 * rad});
    fill({r.x + r.w - t, r.y + rad, t, r.h - 2 * rad});
    SDL_Texture* texture = corners_.Get(rad, t);
    if (texture == nullptr)
        return;
    setTextureColor(texture, color);
    const auto both = static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
    corner(texture, r.x, r.y, rad, SDL_FLIP_NONE);
    corner(texture, r.x + r.w - rad, r.y, rad, SDL_FLIP_HORIZONTAL);
    corner(texture, r.x, r.y + r.h - rad, rad, SDL_FLIP_VERTICAL);
    corner(texture, r.x + r.w - rad, r.y + r.h - rad, rad, both);
}

bool Renderer::DrawSprite(std::string_view path, const Rect& rect, Color color, bool grey) {
    const SpriteCache::Sprite sprite = sprites_.Get(path, grey);
    if (sprite.texture == nullptr)
        return false;
    if (clippedAway() || color.a8() == 0)
        return true;
    const SDL_Rect at = Snap(rect);
    if (at.w <= 0 || at.h <= 0)
        return true;
    setTextureColor(sprite.texture, color);
    SDL_RenderCopy(sdl_, sprite.texture, nullptr, &at);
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
    const TextCache::Block block = text_.Get(text, frame_);
    if (block.texture == nullptr)
        return;
    const SDL_Rect box = Snap(rect);
    int x = box.x;
    if (text.horizontal == TextHorizontal::Center)
        x = box.x + (box.w - block.width) / 2;
    else if (text.horizontal == TextHorizontal::Right)
        x = box.x + box.w - block.width;
    int y = box.y;
    if (vertical == TextVertical::Middle)
        y = box.y + (box.h - block.height) / 2;
    else if (vertical == TextVertical::Bottom)
        y = box.y + box.h - block.height;
    setTextureColor(block.texture, color);
    const SDL_Rect at{x, y, block.width, block.height};
    SDL_RenderCopy(sdl_, block.texture, nullptr, &at);
}

void Renderer::PushClip(const Rect& rect) {
    SDL_Rect next = Snap(rect);
    if (!clips_.empty()) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(&clips_.back(), &next, &both))
            both = {next.x, next.y, 0, 0};
        next = both;
    }
    clips_.push_back(next);
    applyClip();
}

void Renderer::PopClip() {
    if (!clips_.empty())
        clips_.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (clips_.empty() || clippedAway()) {
        // An empty clip draws nothing; the draw calls check clippedAway().
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    SDL_RenderSetClipRect(sdl_, &clips_.back());
}

}  // namespace engine
