#include "AppOptions.h"

#include <cstdio>

const char* AppOptions::Usage() {
    return "usage: shudu [--headless] [--data-dir DIR] [--scene NAME] [--script FILE]\n"
           "  (no flags)       play in a window; without a display, a short headless demo\n"
           "  --headless       run without a window: the demo, writing screenshots\n"
           "  --data-dir DIR   keep saves, preferences and logs in DIR\n"
           "  --scene NAME     open scene NAME instead of the boot scene\n"
           "  --script FILE    run a playtest script headless; exit 0 when every\n"
           "                   expectation held (see tests/scripts/README.md)\n";
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args) {
    AppOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "shudu: %s needs a value\n%s", a.c_str(), Usage());
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--data-dir" || a == "--scene" || a == "--script") {
            auto v = value();
            if (!v)
                return std::nullopt;
            if (a == "--data-dir")
                options.dataDir = *v;
            if (a == "--scene")
                options.scene = *v;
            if (a == "--script") {
                options.script = *v;
                options.headless = true;
            }
        } else if (a == "--help" || a == "-h") {
            std::fputs(Usage(), stdout);
            return std::nullopt;
        } else {
            std::fprintf(stderr, "shudu: unknown flag %s\n%s", a.c_str(), Usage());
            return std::nullopt;
        }
    }
    return options;
}
