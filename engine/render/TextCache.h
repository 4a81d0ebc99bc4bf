#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/SdlHandles.h"
#include "engine/render/TextLayout.h"

namespace engine {

enum class TextHorizontal { Left, Center, Right };

// One block of laid-out text to draw. The cache keeps one texture per
// `cacheKey` and builds it again only when `version`, the pixel size, the
// line height or the alignment differ from the last draw.
struct TextRequest {
    int cacheKey = 0;
    std::uint64_t version = 0;  // changes whenever the text or its lines change
    std::string_view text;
    const std::vector<TextLine>* lines = nullptr;
    int pixelSize = 0;
    float lineHeight = 0;  // pixels from one line's top to the next
    TextHorizontal horizontal = TextHorizontal::Left;
};

// Text blocks as white textures (coverage in alpha) of one SDL renderer, to
// be tinted when drawn: a colour change costs nothing.
class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    struct Block {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t generation = 0;  // which build made the texture; never reused
    };

    // The block for this request, used in `frame`. texture is nullptr when
    // there is nothing to draw.
    Block Get(const TextRequest& request, std::uint64_t frame);
    // Drops blocks not drawn in the last `maxAge` frames.
    void Evict(std::uint64_t frame, std::uint64_t maxAge);
    std::size_t size() const { return entries_.size(); }
    // How many blocks were laid into textures so far.
    std::uint64_t builds() const { return builds_; }

private:
    struct Entry {
        std::uint64_t version = 0;
        int pixelSize = 0;
        float lineHeight = 0;
        TextHorizontal horizontal = TextHorizontal::Left;
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t generation = 0;
        std::uint64_t lastUsed = 0;
    };

    void build(const TextRequest& request, Entry& entry);

    SDL_Renderer* renderer_;
    std::unordered_map<int, Entry> entries_;
    std::uint64_t builds_ = 0;
};

}  // namespace engine
