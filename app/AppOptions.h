#pragma once

#include <optional>
#include <string>
#include <vector>

// Command-line flags of the shudu executable.
struct AppOptions {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> scene;
    std::optional<std::string> script;

    // nullopt (with a message on stderr) when the flags cannot be used.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args);
    static const char* Usage();
};
