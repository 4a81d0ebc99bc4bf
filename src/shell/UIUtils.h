#pragma once

namespace engine {
class Image;
class Material;
}  // namespace engine

// Grey-out of images through one shared material.
class UIUtils {
public:
    static constexpr const char* kGaryMaterialPath = "Material/sprShader";

    // The grey material, loaded from "Material/sprShader" on first use.
    static const engine::Material* GaryMaterial();
    // Greys the image (grey material) or restores it (default material);
    // nothing for no image.
    static void SetImgGary(engine::Image* img, bool isGary);

private:
    static const engine::Material* m_garyMaterial;
};
