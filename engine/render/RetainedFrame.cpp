/*
 * Compares the recorded frame with the one last drawn and redraws only the damage, or nothing when
 * there is none. Update finds the damage, draws it into the output or the kept texture, then swaps
 * the two lists; CopyToOutput brings the texture to the output. The swap leaves the older list in
 * the renderer, so a new frame must be recorded before the next Update.
 */
#include "engine/render/RetainedFrame.h"

#include <fmt/format.h>

#include "engine/core/EngineLog.h"
#include "engine/render/Renderer.h"

namespace engine {

RetainedFrame::Keeping RetainedFrame::KeepingFor(const Renderer& renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer.sdl(), &info) != 0)
        return Keeping::Nothing;
    // Tested first, because SDL's software renderer reports target textures as well.
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0)
        return Keeping::InPlace;
    if ((info.flags & SDL_RENDERER_TARGETTEXTURE) != 0)
        return Keeping::InTexture;
    return Keeping::Nothing;
}

bool RetainedFrame::Update(bool everything) {
    DrawList& now = renderer_.recorded();
    const SDL_Point size = now.size();
    const SDL_Rect whole{0, 0, size.x, size.y};
    damage_.Clear();
    // keptAt stands first because it must run even when everything is redrawn: it notes a new size
    // and makes the canvas.
    if (keptAt(size) && hasShown_ && !everything) {
        now.AddDamage(shown_, damage_);
        now.WidenForWholeCommands(damage_);
    } else {
        damage_.Add(whole);
    }
    if (damage_.empty())
        return false;
    // The comparison still decides whether to draw, but with nothing kept a small change costs the
    // whole output.
    if (keeping_ == Keeping::Nothing) {
        damage_.Clear();
        damage_.Add(whole);
    }
    SDL_Renderer* sdl = renderer_.sdl();
    if (keeping_ == Keeping::InTexture)
        SDL_SetRenderTarget(sdl, canvas_.get());
    renderer_.DrawRecorded(now, damage_);
    if (keeping_ == Keeping::InTexture)
        SDL_SetRenderTarget(sdl, nullptr);
    shown_.swap(now);
    hasShown_ = true;
    ++updates_;
    return true;
}

void RetainedFrame::CopyToOutput() {
    if (keeping_ == Keeping::InTexture && canvas_)
        SDL_RenderCopy(renderer_.sdl(), canvas_.get(), nullptr, nullptr);
}

bool RetainedFrame::keptAt(SDL_Point size) {
    if (size.x == keptSize_.x && size.y == keptSize_.y &&
        (keeping_ != Keeping::InTexture || canvas_))
        return true;
    keptSize_ = size;
    hasShown_ = false;
    // Nothing sets this back, so after one failure the object goes on drawing changed frames
    // whole.
    if (keeping_ == Keeping::InTexture && !ensureCanvas(size))
        keeping_ = Keeping::Nothing;
    return false;
}

bool RetainedFrame::ensureCanvas(SDL_Point size) {
    canvas_.reset();
    if (size.x <= 0 || size.y <= 0)
        return true;  // nothing to keep yet; made when there is a size
    canvas_.reset(SDL_CreateTexture(renderer_.sdl(), SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_TARGET, size.x, size.y));
    if (!canvas_) {
        Debug::LogWarning(fmt::format(
            "No texture to keep the picture in ({}): every changed frame is drawn whole",
            SDL_GetError()));
        return false;
    }
    // Copied pixel for pixel over the whole output: no blending, no filtering.
    SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(canvas_.get(), SDL_ScaleModeNearest);
    return true;
}

}  // namespace engine
