/*
 * Turns the command line into an AppOptions in one pass from left to right. Parse starts from the
 * defaults and lets each flag set its field; at the first argument it cannot use it writes the
 * reason and the usage text to stderr and returns nothing. A help or version request also ends the
 * pass, but returns options with answered set, which lets main exit with 0 instead of 2.
 */
#include "AppOptions.h"

#include <cstdio>

#include "BuildVersion.h"

const char* AppOptions::Usage() {
    return "Usage: shudu [OPTION]...\n"
           "  (no flags)       play in a window; without a display, a short headless demo\n"
           "  --headless       run without a window: the demo, writing screenshots\n"
           "  --data-dir DIR   keep saves, preferences and logs in DIR\n"
           "  --content-dir DIR\n"
           "                   read the game's content from DIR instead of\n"
           "                   ../share/shudu/content beside the executable\n"
           "  --scene NAME     open scene NAME instead of the boot scene\n"
           "  --script FILE    run a playtest script headless; exit 0 when every\n"
           "                   expectation held (see tests/scripts/README.md)\n"
           "  --backend URL    the backend's base address (http:// or https://); without\n"
           "                   it, SHUDU_BACKEND_URL or the build's default; none at all:\n"
           "                   start-up sends no request\n"
           "  --demo-ads       rewarded videos, banners and feed ads are labelled demo\n"
           "                   stand-ins that work through the game's ad path; without\n"
           "                   it there is no ad on the desktop and a video's reward\n"
           "                   comes after a one-second card saying so (both with a\n"
           "                   local ad configuration when there is no backend)\n"
           "  --version        print the version and exit\n";
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args) {
    AppOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the flag's value and moves the loop's own index past it, so
        // it is not read as a flag in turn. For "--scene Main --headless", i goes from 0 to 1 here
        // and the loop continues at 2. The next argument is taken whatever it looks like, even
        // with leading dashes.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "shudu: %s needs a value\n%s", a.c_str(), Usage());
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--demo-ads") {
            options.demoAds = true;
        } else if (a == "--backend") {
            auto v = value();
            if (!v)
                return std::nullopt;
            // The comparison is case-sensitive and looks at the scheme alone; the rest of the
            // address is stored as given.
            if (!v->starts_with("http://") && !v->starts_with("https://")) {
                std::fprintf(stderr, "shudu: --backend needs an http:// or https:// address\n%s",
                             Usage());
                return std::nullopt;
            }
            options.backend = *v;
        } else if (a == "--data-dir" || a == "--content-dir" || a == "--scene" || a == "--script") {
            auto v = value();
            if (!v)
                return std::nullopt;
            // The reference a still names the flag here, since it was bound before value() moved
            // i. A repeated flag overwrites the earlier value.
            if (a == "--data-dir")
                options.dataDir = *v;
            if (a == "--content-dir")
                options.contentDir = *v;
            if (a == "--scene")
                options.scene = *v;
            if (a == "--script") {
                options.script = *v;
                options.headless = true;
            }
        } else if (a == "--help" || a == "-h") {
            std::fputs(Usage(), stdout);
            // Arguments after this one are not looked at, but an unusable one before it has
            // already ended the parse.
            options.answered = true;
            return options;
        } else if (a == "--version") {
            std::printf("shudu %s\n", BuildVersion::kText);
            options.answered = true;
            return options;
        } else {
            std::fprintf(stderr, "shudu: unknown flag %s\n%s", a.c_str(), Usage());
            return std::nullopt;
        }
    }
    return options;
}
