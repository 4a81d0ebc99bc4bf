/*
 * Turns the command line into a set of options, starting from the defaults in the struct and
 * overwriting one field per flag. Arguments are read left to right as flag and value pairs, and
 * the first problem ends the parse with a message and no options. A request for help ends it the
 * same way, but prints to stdout.
 */
#include "BackendOptions.h"

#include <charconv>
#include <cstdio>
#include <system_error>

namespace devbackend {

const char* BackendOptions::Usage() {
    return "usage: shudu-backend [--port N] [--host ADDRESS] [--db FILE] [--seed FILE]\n"
           "  A development backend for the game: the update, team and account endpoints,\n"
           "  data in one SQLite file. Not the production service.\n"
           "  --port N        port to listen on (default 8080); 0 picks a free one\n"
           "  --host ADDRESS  address to listen on (default 127.0.0.1)\n"
           "  --db FILE       the database, made on first start (default shudu-backend.db)\n"
           "  --seed FILE     JSON rows written into the database at start (see README)\n"
           "  It prints \"shudu-backend: listening on http://HOST:PORT\", then one line per\n"
           "  request; SIGINT or SIGTERM stops it.\n";
}

// Expects the arguments without the program name, which would be refused as an unknown flag. An
// empty list yields the defaults, and a repeated flag keeps its last value.
std::optional<BackendOptions> BackendOptions::Parse(const std::vector<std::string>& args) {
    BackendOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            std::fputs(Usage(), stdout);
            return std::nullopt;
        }
        // Because of this check the last else below can only mean --seed; a new flag needs an
        // entry here and a branch of its own.
        if (flag != "--port" && flag != "--host" && flag != "--db" && flag != "--seed") {
            std::fprintf(stderr, "shudu-backend: unknown flag %s\n%s", flag.c_str(), Usage());
            return std::nullopt;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            std::fprintf(stderr, "shudu-backend: %s needs a value\n", flag.c_str());
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (flag == "--port") {
            int port = -1;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), port);
            // The whole text must be a number in range: "80x" stops at the x, "70000" parses but
            // is over the limit, and "99999999999" does not fit an int and gives an error.
            if (error != std::errc() || end != value.data() + value.size() || port < 0 ||
                port > 65535) {
                std::fprintf(stderr, "shudu-backend: --port needs a number from 0 to 65535\n");
                return std::nullopt;
            }
            options.port = port;
        } else if (flag == "--host") {
            options.host = value;
        } else if (flag == "--db") {
            options.db = value;
        } else {
            options.seed = value;
        }
    }
    return options;
}

}  // namespace devbackend
