#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/render/DamageRegion.h"

namespace engine {

// One primitive of a recorded frame, in output pixels: a filled rectangle, or
// a texture copied over a rectangle (tinted by `color`, blended by the
// texture's own mode), drawn inside `clip`.
struct DrawCommand {
    enum class Kind : std::uint8_t { Fill, Copy };

    Kind kind = Kind::Fill;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // A scaled copy samples its texture differently when only part of it is
    // drawn (SDL's software renderer), so it is drawn whole or not at all.
    bool whole = false;
    SDL_Color color{};
    SDL_Rect rect{};
    SDL_Rect clip{};
    SDL_Texture* texture = nullptr;
    // Tells a texture made again at a freed one's address (a text that
    // changed) from the one before; 0 for textures that are never remade.
    std::uint64_t content = 0;

    // The pixels it can touch: its rectangle inside its clip (empty: none).
    SDL_Rect bounds() const;
    bool operator==(const DrawCommand& other) const;
};

// What one frame draws, in order, over a background colour. The Renderer
// records it; comparing it with the frame shown before tells which pixels
// can differ, without the UI having to report its changes.
class DrawList {
public:
    void Reset(SDL_Color background, SDL_Point size);
    void Add(const DrawCommand& command) { commands_.push_back(command); }

    const std::vector<DrawCommand>& commands() const { return commands_; }
    SDL_Color background() const { return background_; }
    SDL_Point size() const { return size_; }

    // Adds to `damage` every pixel whose colour this frame can give
    // differently from `shown`: everything when the size or background
    // differ, else the bounds of the commands that differ. Commands are
    // matched in order after the common beginning and end are set aside, so
    // an object that appears or goes damages only its own pixels.
    void AddDamage(const DrawList& shown, DamageRegion& damage) const;
    // Grows `damage` until every command drawn only whole that it reaches
    // lies inside one of its rectangles.
    void WidenForWholeCommands(DamageRegion& damage) const;

    void swap(DrawList& other) noexcept;

private:
    std::vector<DrawCommand> commands_;
    SDL_Color background_{};
    SDL_Point size_{};
};

}  // namespace engine
