/*
 * Loads the grey material once, shares it between images, and clears an image's material to
 * restore it; a load that gave null is tried again on the next call.
 */
#include "shell/UIUtils.h"

#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

const engine::Material* UIUtils::m_garyMaterial = nullptr;

const engine::Material* UIUtils::GaryMaterial() {
    if (m_garyMaterial == nullptr)
        m_garyMaterial = engine::Material::Load(kGaryMaterialPath);
    return m_garyMaterial;
}

void UIUtils::SetImgGary(engine::Image* img, bool isGary) {
    if (img == nullptr)
        return;
    img->setMaterial(isGary ? GaryMaterial() : nullptr);
}
