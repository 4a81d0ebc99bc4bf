#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Template;

// The running engine's parsed template and scene files, by resource path
// (content/<path>.json). Parsed once; a file that failed is tried again.
class TemplateCache {
public:
    TemplateCache();
    ~TemplateCache();
    TemplateCache(const TemplateCache&) = delete;
    TemplateCache& operator=(const TemplateCache&) = delete;

    // nullptr, silently, when there is no such file; nullptr with an error
    // when it cannot be read or is not a JSON object.
    const Template* Load(std::string_view resourcePath);
    void Clear();

private:
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
};

}  // namespace engine
