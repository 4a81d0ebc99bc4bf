#pragma once

#include <string>
#include <string_view>

namespace engine {

// How a graphic is drawn. The software draw path has no shader programs, so
// a material picks one of a few built-in shaders. Materials are shared:
// Load gives every caller of the same path the same instance, which lives for
// the process.
//
// File content/<path>.json: { "shader": "default" | "grey" }.
class Material {
public:
    enum class Shader { Default, Grey };

    Material(std::string name, Shader shader) : name_(std::move(name)), shader_(shader) {}

    const std::string& name() const { return name_; }
    Shader shader() const { return shader_; }
    // The grey shader draws images and colours desaturated (greyscale).
    bool grey() const { return shader_ == Shader::Grey; }

    // The shared material of that resource path; nullptr (logged once) when
    // the file is missing or not a material.
    static const Material* Load(std::string_view path);

private:
    std::string name_;
    Shader shader_;
};

}  // namespace engine
