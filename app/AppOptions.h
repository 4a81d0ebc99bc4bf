#pragma once

#include <optional>
#include <string>
#include <vector>

// Command-line flags of the shudu executable.
struct AppOptions {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::string> scene;
    std::optional<std::string> script;
    // The backend's base address; when absent, the environment or the
    // build's default decides (see BackendAddress).
    std::optional<std::string> backend;
    // Labelled demo stand-ins for ads where the build has no ad network.
    bool demoAds = false;

    // Set when the flags asked only for information (--help, --version): it
    // has been printed and the program ends with status 0.
    bool answered = false;

    // nullopt (with a message on stderr) when the flags cannot be used.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args);
    static const char* Usage();
};
