#include "engine/render/FontLibrary.h"

#include <algorithm>

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include "engine/core/EngineLog.h"

namespace engine {
namespace {

// A few characters every screen shows, including the full-width colon whose
// form differs between the Chinese and Japanese faces.
constexpr char32_t kChineseProbe[] = {U'经', U'典', U'关', U'数', U'独', U'：'};

const FcChar8* fcText(const char* text) {
    return reinterpret_cast<const FcChar8*>(text);
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library(FindChineseFace());
    return library;
}

FontLibrary::FontLibrary(std::optional<FontFace> face) : face_(std::move(face)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_)
        Debug::LogError(fmt::format("Text cannot be drawn: TTF_Init failed: {}", TTF_GetError()));
}

FontLibrary::~FontLibrary() {
    fonts_.clear();
    if (ttfReady_)
        TTF_Quit();
}

std::optional<FontFace> FontLibrary::FindChineseFace() {
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr)
        return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, fcText("sans-serif"));
    FcPatternAddString(pattern, FC_LANG, fcText("zh-cn"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr)
        return std::nullopt;
    std::optional<FontFace> face;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
        face = FontFace{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return face;
}

TTF_Font* FontLibrary::Font(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (auto it = fonts_.find(pixelSize); it != fonts_.end())
        return it->second.get();
    if (!ttfReady_ || !face_) {
        if (!reportedFailure_) {
            reportedFailure_ = true;
            Debug::LogError(
                "No font found for the UI text: install the package fonts-noto-cjk (Noto Sans "
                "CJK SC)");
        }
        return nullptr;
    }
    FontPtr font(TTF_OpenFontIndex(face_->file.c_str(), pixelSize, face_->index));
    if (!font) {
        if (!reportedFailure_) {
            reportedFailure_ = true;
            Debug::LogError(fmt::format("The UI font {} (face {}) cannot be opened: {}",
                                        face_->file, face_->index, TTF_GetError()));
        }
        return nullptr;
    }
    checkCoverage(font.get());
    if (fonts_.size() >= kMaxOpen) {
        fonts_.erase(openOrder_.front());
        openOrder_.erase(openOrder_.begin());
    }
    TTF_Font* raw = font.get();
    fonts_.emplace(pixelSize, std::move(font));
    openOrder_.push_back(pixelSize);
    return raw;
}

bool FontLibrary::hasChinese() {
    if (!coverageChecked_)
        Font(16);
    return hasChinese_;
}

void FontLibrary::checkCoverage(TTF_Font* font) {
    if (coverageChecked_)
        return;
    coverageChecked_ = true;
    hasChinese_ = std::all_of(std::begin(kChineseProbe), std::end(kChineseProbe),
                              [font](char32_t c) { return TTF_GlyphIsProvided32(font, c) != 0; });
    if (!hasChinese_) {
        Debug::LogError(fmt::format(
            "The UI font {} has no Chinese glyphs: install the package fonts-noto-cjk (Noto Sans "
            "CJK SC); Chinese text shows as boxes until then",
            face_->file));
    }
}

}  // namespace engine
