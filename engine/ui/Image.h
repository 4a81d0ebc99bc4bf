#pragma once

#include <string>

#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A coloured rectangle, rounded and outlined as asked, or a sprite (an image
// by resource path, tinted by the colour). Under the grey material it draws
// desaturated. A sprite that cannot be loaded is logged once and the
// rectangle is drawn in its place.
//
// Template fields (besides Graphic's): "sprite": resource path ("UI/panel"),
// "preserveAspect": bool, "radius": corner radius, "outline": outline width,
// "outlineColor", "fillCenter": bool (false draws only the outline); lengths
// in canvas units.
class Image final : public Graphic {
public:
    const std::string& sprite() const { return sprite_; }
    // "" draws the plain rectangle.
    void setSprite(std::string path) { sprite_ = std::move(path); }

    float cornerRadius = 0;
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    bool fillCenter = true;
    bool preserveAspect = false;

    void Draw(Renderer& renderer, const UiDrawArgs& args) override;
    void Deserialize(FieldReader& fields) override;

private:
    std::string sprite_;
};

}  // namespace engine
