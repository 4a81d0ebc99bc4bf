#pragma once

#include <cstdint>

#include "engine/render/DamageRegion.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlHandles.h"

namespace engine {

class Renderer;

// The picture last shown, kept between frames so that a frame that changes a
// little costs a little: the frame just recorded is compared with the one
// kept and only the pixels that can differ are drawn again. A frame
// identical to the kept one draws nothing at all.
//
// Where the picture is kept depends on the renderer (see KeepingFor): in the
// output itself when it keeps its pixels (SDL's software renderer, on a
// window's shared image or on a surface); in a texture copied to the output
// each shown frame (GPU renderers, whose back buffer is undefined after a
// present); or nowhere, and a changed frame is drawn whole.
class RetainedFrame {
public:
    enum class Keeping { InPlace, InTexture, Nothing };
    static Keeping KeepingFor(const Renderer& renderer);

    RetainedFrame(Renderer& renderer, Keeping keeping) : renderer_(renderer), keeping_(keeping) {}
    explicit RetainedFrame(Renderer& renderer) : RetainedFrame(renderer, KeepingFor(renderer)) {}

    // Brings the kept picture up to the frame recorded in the renderer since
    // its BeginFrame; everything is drawn again when `everything` (the
    // output was exposed or its textures lost), on the first frame and when
    // the output size changed. False when nothing differed: nothing was
    // drawn and there is nothing new to show.
    bool Update(bool everything);
    // Copies the picture kept in a texture to the output (the window's back
    // buffer); nothing for the other ways of keeping.
    void CopyToOutput();

    Keeping keeping() const { return keeping_; }
    // What the last Update drew.
    const DamageRegion& damage() const { return damage_; }
    std::uint64_t updates() const { return updates_; }

private:
    // True when what was drawn before is still there at this size.
    bool keptAt(SDL_Point size);
    bool ensureCanvas(SDL_Point size);

    Renderer& renderer_;
    Keeping keeping_;
    TexturePtr canvas_;
    SDL_Point keptSize_{};
    DrawList shown_;
    bool hasShown_ = false;
    DamageRegion damage_;
    std::uint64_t updates_ = 0;
};

}  // namespace engine
