/*
 * Loads images by path and keeps their pixels, a normal texture and, from the first grey request,
 * a grey one. Get takes the entry from load and picks the texture. Failed loads stay in the map
 * too, so a missing file is searched for and logged once per path. Callers receive bare pointers
 * to textures the cache owns.
 */
#include "engine/render/SpriteCache.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/core/EngineLog.h"
#include "engine/core/Resources.h"
#include "engine/render/Color.h"

namespace engine {
namespace {

bool hasImageSuffix(std::string_view path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // A dot in a folder name does not count: "ui.v2/icon" has no suffix and becomes
    // "ui.v2/icon.png".
    return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

}  // namespace

SpriteCache::Sprite SpriteCache::Get(std::string_view path, bool grey) {
    Entry& entry = load(path);
    if (entry.failed)
        return {};
    if (grey && !entry.grey) {
        // A failure here is not marked in the entry: the normal texture stays usable and the next
        // grey request tries again.
        entry.grey = makeGrey(*entry.pixels);
        if (!entry.grey)
            return {};
    }
    return {grey ? entry.grey.get() : entry.normal.get(), entry.pixels->w, entry.pixels->h};
}

SpriteCache::Entry& SpriteCache::load(std::string_view path) {
    if (auto it = entries_.find(path); it != entries_.end())
        return it->second;
    Entry& entry = entries_[std::string(path)];
    const std::string file = hasImageSuffix(path) ? std::string(path) : fmt::format("{}.png", path);
    const auto located = Resources::Locate(file);
    if (!located) {
        entry.failed = true;
        Debug::LogError(fmt::format("Sprite \"{}\" not found (no content/{})", path, file));
        return entry;
    }
    SurfacePtr loaded(IMG_Load(located->c_str()));
    if (loaded)
        entry.pixels.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (entry.pixels)
        entry.normal.reset(SDL_CreateTextureFromSurface(renderer_, entry.pixels.get()));
    // Covers decoding, conversion and upload together, since each step runs only if the one before
    // it worked.
    if (!entry.normal) {
        entry.failed = true;
        Debug::LogError(fmt::format("Sprite \"{}\" ({}) cannot be loaded: {}", path,
                                    located->string(), IMG_GetError()));
        return entry;
    }
    SDL_SetTextureBlendMode(entry.normal.get(), SDL_BLENDMODE_BLEND);
    return entry;
}

TexturePtr SpriteCache::makeGrey(SDL_Surface& source) {
    // The conversion also makes a separate copy, so the cached pixels keep their colours.
    SurfacePtr grey(SDL_ConvertSurfaceFormat(&source, SDL_PIXELFORMAT_RGBA32, 0));
    if (!grey)
        return nullptr;
    SDL_LockSurface(grey.get());
    for (int y = 0; y < grey->h; ++y) {
        auto* row =
            static_cast<Uint8*>(grey->pixels) + static_cast<std::ptrdiff_t>(y) * grey->pitch;
        for (int x = 0; x < grey->w; ++x) {
            Uint8* px = row + static_cast<std::ptrdiff_t>(x) * 4;
            const Color luma = Color::FromRGBA8(px[0], px[1], px[2]).Greyscale();
            // The fourth byte, alpha, is left alone, so the grey image keeps its shape.
            px[0] = px[1] = px[2] = luma.r8();
        }
    }
    SDL_UnlockSurface(grey.get());
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, grey.get()));
    if (texture)
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace engine
