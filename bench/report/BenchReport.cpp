// `make bench-report`: every benchmark of a build run once, side by side, and
// one table of what they measured, each figure beside the baseline measured
// in the same run and their ratio:
//   - the solver against the plain depth-first search on every puzzle set;
//   - heap allocations per idle frame (the goal is zero);
//   - the p99 time of a frame that saves, on the writer thread and on the
//     main thread, against a frame without a save;
//   - start-up of the real game to the first interactive frame of its start
//     screen, and its peak memory, against a bare SDL2 + SDL_ttf program
//     that opens a window and the same font and draws one frame;
//   - with a display (DISPLAY, e.g. Xvfb), start-up in a real window to the
//     first settled frame of the start screen under its consent popup,
//     against the bare window's first frame on the same display, and where
//     that time goes (the game's start-up profile: SHUDU_STARTUP_PROFILE);
//   - one rendered frame of each screen against one full redraw of that
//     bare window (both on SDL's software renderer);
//   - with Xvfb and xdotool, idle CPU and wake-ups a second of the start
//     screen, the level select and the board with its clock, each in a real
//     window, against the bare window redrawing only on events and its own
//     clock's seconds, a changed board frame against a full redraw of it, and
//     resident memory (bench/idle_window.sh, kIdleSeconds a screen);
//   - level generation per puzzle, per mode.
//
//   shudu-bench-report BUILD_DIR      (a release build: build/release)
//
// Exits 1 when a program it runs fails.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

// Runs the benchmark programs one after another, collects their JSON by benchmark name, then
// starts the bare window and the real game to measure them from outside. The row functions look
// figures up in those results, format them and append them to one table, which is printed at the
// end. Every child goes through one helper that captures its output, wall time and peak memory. A
// missing figure drops its row or leaves a cell blank, so a partial run still gives a report.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// --- running programs --------------------------------------------------------------

struct Run {
    int status = -1;
    std::string output;  // standard output
    double wallMs = 0;
    double peakMiB = 0;     // the child's peak resident memory
    long long startNs = 0;  // CLOCK_MONOTONIC (steady_clock) at the spawn
};

long long nanosOf(std::chrono::steady_clock::time_point at) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

Run run(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    const fs::path out = fs::temp_directory_path() / fmt::format("shudu-report-{}.out", ::getpid());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> words = args;
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> vars;
    for (char** e = environ; *e != nullptr; ++e)
        vars.emplace_back(*e);
    vars.insert(vars.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (std::string& var : vars)
        envp.push_back(var.data());
    envp.push_back(nullptr);

    Run result;
    pid_t pid = -1;
    const auto start = std::chrono::steady_clock::now();
    result.startNs = nanosOf(start);
    const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw std::runtime_error("cannot start " + args.front());
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    result.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::ifstream in(out);
    result.output.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove(out);
    return result;
}

// Takes its own copy to sort. An even count gives the upper of the two middle values: {1, 2, 3, 4}
// gives 3. No values give 0.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// --- Google Benchmark results --------------------------------------------------------

class Results {
public:
    // The first result under a name wins, and a later one with the same name is dropped, so order_
    // holds each name once and every name in it is a key of byName_. A document with no
    // "benchmarks" array adds no results.
    void Add(const std::string& program, const json& document) {
        for (const json& b : document.value("benchmarks", json::array())) {
            const std::string name = b.value("name", "");
            if (byName_.emplace(name, b).second)
                order_.push_back(name);
        }
        programs_.push_back(program);
    }
    // By name; a benchmark run a fixed number of times carries it with
    // "/iterations:N" after it.
    const json* Find(const std::string& name) const {
        // Names that share a prefix are neighbours in the sorted map, so the scan can stop at the
        // first one without it. "PlainSearch/shipped" finds "PlainSearch/shipped/iterations:1",
        // but "BM_RaiseUIEvent" does not find "BM_RaiseUIEvent/10". The pointer returned stays
        // good as long as this object lives.
        auto it = byName_.lower_bound(name);
        for (; it != byName_.end() && it->first.starts_with(name); ++it) {
            if (it->first == name || it->first.starts_with(name + "/iterations:"))
                return &it->second;
        }
        return nullptr;
    }
    // Google Benchmark writes user counters as plain fields beside its own, so a counter is looked
    // up directly in the benchmark's object. Empty when either the benchmark or the counter is
    // absent.
    std::optional<double> Counter(const std::string& name, const std::string& counter) const {
        const json* b = Find(name);
        if (b == nullptr || !b->contains(counter))
            return std::nullopt;
        return (*b)[counter].get<double>();
    }
    // The real time per iteration in milliseconds.
    std::optional<double> Ms(const std::string& name) const {
        const json* b = Find(name);
        if (b == nullptr)
            return std::nullopt;
        const std::string unit = b->value("time_unit", "ns");
        // Factors from the reported unit to milliseconds: 2,500,000 ns times 1e-6 is 2.5 ms.
        const double scale = unit == "s" ? 1e3 : unit == "ms" ? 1.0 : unit == "us" ? 1e-3 : 1e-6;
        return b->value("real_time", 0.0) * scale;
    }

    // Every counter of heap allocations, in the order the programs ran.
    std::vector<std::tuple<std::string, std::string, double>> Allocations() const {
        std::vector<std::tuple<std::string, std::string, double>> found;
        for (const std::string& name : order_) {
            for (const auto& [key, value] : byName_.at(name).items()) {
                if (key.starts_with("allocs/") && value.is_number())
                    found.emplace_back(name, key, value.get<double>());
            }
        }
        return found;
    }

private:
    std::vector<std::string> order_;
    std::map<std::string, json> byName_;
    std::vector<std::string> programs_;
};

// --- the table ------------------------------------------------------------------------

struct Row {
    std::string measure, value, against, ratio;
};

class Table {
public:
    // A heading is stored as a row with an empty measure and its title in the ratio field, which
    // is how Print tells the two apart. A data row therefore needs a non-empty measure.
    void Section(const std::string& title) { rows_.push_back({"", "", "", title}); }
    void Add(Row row) { rows_.push_back(std::move(row)); }
    void Print() const {
        std::printf("  %s\n",
                    line({"measure", "this build", "against (same run)", "ratio"}).c_str());
        for (const Row& r : rows_) {
            if (r.measure.empty())
                std::printf("\n%s\n", r.ratio.c_str());
            else
                std::printf("  %s\n", line(r).c_str());
        }
    }

private:
    // Widths in characters, not bytes: "µs" and "×" are two bytes each.
    static std::string pad(const std::string& text, std::size_t width, bool right) {
        // Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 continue a
        // character. "12.5 µs" is 8 bytes but 7 characters, so a width of 12 adds 5 spaces.
        std::size_t shown = 0;
        for (unsigned char c : text)
            shown += (c & 0xC0) != 0x80 ? 1 : 0;
        // The test keeps the unsigned subtraction from wrapping. Text wider than its column is
        // printed whole and pushes the rest of the line to the right.
        const std::string fill(width > shown ? width - shown : 0, ' ');
        return right ? fill + text : text + fill;
    }
    static std::string line(const Row& r) {
        return pad(r.measure, 44, false) + " " + pad(r.value, 12, true) + "   " +
               pad(r.against, 34, false) + " " + pad(r.ratio, 9, true);
    }

    std::vector<Row> rows_;
};

std::string ms(double v) {
    return v >= 100 ? fmt::format("{:.0f} ms", v) : fmt::format("{:.2f} ms", v);
}
// Switches to milliseconds from 1000 up: 950 gives "950.0 µs" and 1500 gives "1.50 ms".
std::string us(double v) {
    return v >= 1000 ? ms(v / 1000) : fmt::format("{:.1f} µs", v);
}
// Two decimals below 10 and none from there on: 2.5 gives "2.50×" and 12.3 gives "12×". The "≥"
// marks a ratio that is only a lower bound.
std::string times(double v, bool atLeast = false) {
    return fmt::format("{}{:.{}f}×", atLeast ? "≥ " : "", v, v >= 10 ? 0 : 2);
}

// --- the measurements -----------------------------------------------------------------

void solverRows(const Results& results, Table& table) {
    table.Section("solver (Filled_try) against the plain depth-first search, mean per puzzle");
    for (const char* set :
         {"shipped", "sparse", "sparse19", "hardest", "anti_backtracking", "extra"}) {
        const std::string fast = std::string("FilledTry/") + set;
        const std::string plain = std::string("PlainSearch/") + set;
        const auto puzzles = results.Counter(fast, "puzzles");
        const auto fastMs = results.Ms(fast);
        const auto plainUs = results.Counter(plain, "mean_us");
        if (!puzzles || !fastMs)
            continue;
        const double fastUs = *fastMs * 1000 / *puzzles;
        if (!plainUs) {
            // A set the plain search skips (SHUDU_SOLVER_PUZZLES): its own figures only.
            table.Add(
                {fmt::format("{} ({} puzzles)", set, static_cast<int>(*puzzles)), us(fastUs),
                 fmt::format("p99.9 {}, worst {}", us(results.Counter(fast, "p999_us").value_or(0)),
                             us(results.Counter(fast, "worst_us").value_or(0))),
                 ""});
            continue;
        }
        const int capped = static_cast<int>(results.Counter(plain, "capped").value_or(0));
        const std::string against = fmt::format(
            "plain {}{}", us(*plainUs), capped > 0 ? fmt::format(" ({} capped)", capped) : "");
        table.Add({fmt::format("{} ({} puzzles)", set, static_cast<int>(*puzzles)), us(fastUs),
                   against, times(*plainUs / fastUs, capped > 0)});
    }
}

void allocationRows(const Results& results, Table& table) {
    table.Section("heap allocations per idle frame (goal 0)");
    // Label, benchmark name and counter. The name must match the registered one with its argument,
    // such as "/1", or the row is left out.
    const std::array<std::array<const char*, 3>, 8> rows{{
        {"board, clock running, stepped", "BM_BoardIdleFrame", "allocs/frame"},
        {"board, clock stopped, stepped", "BM_BoardIdleFrameClockStopped", "allocs/frame"},
        {"board, as the window draws it", "BM_BoardIdleFrameRecorded/1", "allocs/frame"},
        {"board with notes, as the window draws it", "BM_BoardIdleFrameWithNotes", "allocs/frame"},
        {"level select, as the window draws it", "BM_SelectLevelIdleFrame/1", "allocs/frame"},
        {"engine, 20 behaviours and routines", "BM_IdleEngineFrame", "allocs/frame"},
        {"timers, 100 running", "BM_TimerMgrLoopNoneFiring/100", "allocs/step"},
        {"event bus, a full ring raised and drained", "BM_RaiseAsyncEventsThenDrain",
         "allocs/iter"},
    }};
    // Names printed from the list above, so that the second loop adds only the others, for example
    // "BM_RaiseUIEvent/1 (allocs/iter)".
    std::set<std::string> shown;
    for (const auto& [what, name, counter] : rows) {
        if (const auto v = results.Counter(name, counter)) {
            table.Add({what, fmt::format("{:.3g}", *v), "", ""});
            shown.insert(name);
        }
    }
    // Benchmarks added since, by their own names.
    for (const auto& [name, counter, value] : results.Allocations()) {
        if (!shown.contains(name))
            table.Add({name + " (" + counter + ")", fmt::format("{:.3g}", value), "", ""});
    }
}

// A frame that makes a save (the whole player save, fsynced) against one
// that does not; the goal is no frame over 16 ms because of a save.
void saveRows(const Results& results, Table& table) {
    table.Section("a frame that saves, p99 (goal: under 16 ms)");
    const auto without = results.Counter("BM_FrameWithoutSave", "p99_ms");
    for (const auto& [what, name] :
         {std::pair{"save on the writer thread", "BM_FrameWithSave_WriterThread"},
          std::pair{"save on the main thread (as before)", "BM_FrameWithSave_MainThread"}}) {
        const auto p99 = results.Counter(name, "p99_ms");
        if (!p99 || !without)
            continue;
        table.Add({what, ms(*p99), "no save " + ms(*without), *p99 < 16 ? "ok" : "OVER 16 ms"});
    }
}

struct Baseline {
    double startMs = 0, peakMiB = 0, redrawMs = 0;
};

struct Font {
    std::string file, index;
};

// The face the game's text uses: fontconfig's Simplified Chinese sans-serif.
std::optional<Font> chineseFont() {
    const Run font =
        run({"/usr/bin/fc-match", "-f", "%{file}\n%{index}\n", "sans-serif:lang=zh-cn"});
    const std::size_t cut = font.output.find('\n');
    if (font.status != 0 || cut == std::string::npos)
        return std::nullopt;
    return Font{font.output.substr(0, cut),
                font.output.substr(cut + 1, font.output.find('\n', cut + 1) - cut - 1)};
}

// The bare window of bench/window under SDL's dummy video driver, drawing
// with the software renderer as the game's offscreen frames do.
std::optional<Baseline> bareWindow(const fs::path& build) {
    const fs::path bare = build / "bench" / "bare_window";
    const std::optional<Font> font = chineseFont();
    if (!fs::exists(bare) || !font)
        return std::nullopt;
    const std::string& file = font->file;
    const std::string& index = font->index;
    const std::vector<std::string> env{"SDL_VIDEODRIVER=dummy", "SDL_RENDER_DRIVER=software"};
    std::vector<double> starts, peaks;
    for (int i = 0; i < 5; ++i) {
        const Run once = run({bare.string(), "redraws", "720", "1640", file, index, "1"}, env);
        if (once.status != 0)
            return std::nullopt;
        starts.push_back(once.wallMs);
        peaks.push_back(once.peakMiB);
    }
    const Run many = run({bare.string(), "redraws", "720", "1640", file, index, "300"}, env);
    const std::size_t at = many.output.find("redraw_cpu_ms ");
    if (many.status != 0 || at == std::string::npos)
        return std::nullopt;
    return Baseline{median(starts), median(peaks),
                    std::strtod(many.output.c_str() + at + 14, nullptr)};
}

struct StartUp {
    int frames = 0;
    double ms = 0, peakMiB = 0;
};

// The real game from a fresh data folder: the fewest frames after which the
// start screen is up and its consent popup takes clicks, then the median of
// five starts to that frame (exit included).
std::optional<StartUp> startUp(const fs::path& build) {
    const fs::path shudu = build / "app" / "shudu";
    const fs::path work = fs::temp_directory_path() / fmt::format("shudu-report-{}", ::getpid());
    const fs::path script = work / "start.script";
    // Deletes the data folder before every start, since a folder left by an earlier run would no
    // longer be a first start. The script lets the given number of frames pass, checks the scene
    // and the popup's title, then quits. An exit status of 0 is taken to mean that both checks
    // held.
    auto startTo = [&](int frames) {
        fs::remove_all(work / "data");
        fs::create_directories(work);
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the game is started.
        std::ofstream(script) << fmt::format(
            "frames {}\nexpect-scene StartGame\n"
            "expect-text **/FirstAgreement/content/tittle 用户协议与隐私政策\nquit\n",
            frames);
        return run({shudu.string(), "--headless", "--data-dir", (work / "data").string(),
                    "--script", script.string()});
    };
    std::optional<StartUp> found;
    // Counts up from one frame, so the first success is also the smallest number. After 60
    // failures the result stays empty.
    for (int frames = 1; frames <= 60 && !found; ++frames) {
        if (startTo(frames).status == 0)
            found = StartUp{frames, 0, 0};
    }
    if (found) {
        std::vector<double> wall, peak;
        // Timed on new starts, each with its own emptied data folder; the search runs above are
        // not counted.
        for (int i = 0; i < 5; ++i) {
            const Run once = startTo(found->frames);
            wall.push_back(once.wallMs);
            peak.push_back(once.peakMiB);
        }
        found->ms = median(wall);
        found->peakMiB = median(peak);
    }
    fs::remove_all(work);
    return found;
}

void startRows(const std::optional<StartUp>& start, const std::optional<Baseline>& bare,
               Table& table) {
    table.Section("start-up of the real game (headless, fresh data folder)");
    if (!start) {
        table.Add({"start screen never became interactive", "", "", ""});
        return;
    }
    // Without a bare window the game's own figures are still shown, with the comparison and ratio
    // left blank. Otherwise 300 ms against 60 ms gives 5.00×.
    const bool base = bare.has_value();
    table.Add({fmt::format("to the first interactive frame ({})", start->frames), ms(start->ms),
               base ? "bare window, one frame " + ms(bare->startMs) : "",
               base ? times(start->ms / bare->startMs) : ""});
    table.Add({"peak memory on the way", fmt::format("{:.1f} MiB", start->peakMiB),
               base ? fmt::format("bare window {:.1f} MiB", bare->peakMiB) : "",
               base ? times(start->peakMiB / bare->peakMiB) : ""});
}

// --- start-up in a real window, phase by phase --------------------------------------

constexpr int kWindowStarts = 11;
constexpr const char* kSettledMark = "start screen settled";

struct WindowStartUp {
    // The bare window's first frame, median: on the renderer SDL picks (GL
    // where there is one, as the bare window asks), and on SDL's software
    // renderer drawing straight into the window's image, as the game does
    // where GL renders in software.
    double bareMs = 0, bareSoftwareMs = 0;
    double settledMs = 0;
    // Moments (ms after exec) and phases (ms spent), medians, in the order
    // the game first wrote them.
    std::vector<std::pair<std::string, double>> marks, phases;
    int runs = 0;
};

class Medians {
public:
    void Add(const std::string& name, double value) {
        auto [it, fresh] = values_.try_emplace(name);
        if (fresh)
            order_.push_back(name);
        it->second.push_back(value);
    }
    std::vector<std::pair<std::string, double>> Get() const {
        std::vector<std::pair<std::string, double>> out;
        for (const std::string& name : order_)
            out.emplace_back(name, median(values_.at(name)));
        return out;
    }

private:
    std::vector<std::string> order_;
    std::map<std::string, std::vector<double>> values_;
};

// One profiled start of the game in a window from a fresh data folder; false
// when it did not reach the settled start screen.
bool profiledStart(const fs::path& shudu, const fs::path& work, Medians& marks, Medians& phases,
                   std::vector<double>& settled) {
    const fs::path profile = work / "profile.txt";
    fs::remove_all(work / "data");
    fs::remove(profile);
    const Run once = run({shudu.string(), "--data-dir", (work / "data").string()},
                         {"SHUDU_STARTUP_PROFILE=" + profile.string()});
    std::ifstream in(profile);
    std::string line;
    bool reached = false;
    while (once.status == 0 && std::getline(in, line)) {
        // "mark NAME NS" or "phase NAME NS COUNT"; names hold spaces.
        std::vector<std::string> words;
        for (std::size_t at = 0; at < line.size();) {
            const std::size_t end = std::min(line.find(' ', at), line.size());
            words.push_back(line.substr(at, end - at));
            at = end + 1;
        }
        const bool mark = !words.empty() && words[0] == "mark";
        const std::size_t tail = mark ? 1 : 2;
        if (words.size() < 2 + tail)
            continue;
        std::string name = words[1];
        for (std::size_t i = 2; i + tail < words.size(); ++i)
            name += " " + words[i];
        const double ns = std::strtod(words[words.size() - tail].c_str(), nullptr);
        if (mark) {
            const double ms = (ns - static_cast<double>(once.startNs)) / 1e6;
            marks.Add(name, ms);
            if (name == kSettledMark) {
                settled.push_back(ms);
                reached = true;
            }
        } else {
            phases.Add(name, ns / 1e6);
        }
    }
    return reached;
}

// The game in a real window on the display of DISPLAY, and the bare window
// of bench/window drawing its first frame there, each started kWindowStarts
// times, alternately.
std::optional<WindowStartUp> windowStartUp(const fs::path& build) {
    const char* display = std::getenv("DISPLAY");
    const fs::path shudu = build / "app" / "shudu";
    const fs::path bare = build / "bench" / "bare_window";
    const std::optional<Font> font = chineseFont();
    if (display == nullptr || *display == '\0' || !font || !fs::exists(bare))
        return std::nullopt;
    const fs::path work = fs::temp_directory_path() / fmt::format("shudu-window-{}", ::getpid());
    fs::create_directories(work);
    // The bare window's first frame, in ms after exec; 0 when it failed.
    auto bareFirst = [&](const std::vector<std::string>& env) {
        const Run first =
            run({bare.string(), "first", "720", "1640", font->file, font->index, "0"}, env);
        const std::size_t at = first.output.find("shown_ns ");
        if (first.status != 0 || at == std::string::npos)
            return 0.0;
        return (std::strtod(first.output.c_str() + at + 9, nullptr) -
                static_cast<double>(first.startNs)) /
               1e6;
    };
    const std::vector<std::string> software{"SDL_RENDER_DRIVER=software",
                                            "SDL_FRAMEBUFFER_ACCELERATION=0"};
    Medians marks, phases;
    std::vector<double> settled, bareMs, bareSoftwareMs;
    for (int i = 0; i < kWindowStarts; ++i) {
        if (!profiledStart(shudu, work, marks, phases, settled))
            break;
        bareMs.push_back(bareFirst({}));
        bareSoftwareMs.push_back(bareFirst(software));
    }
    fs::remove_all(work);
    const auto failed = [](const std::vector<double>& v) {
        return std::find(v.begin(), v.end(), 0.0) != v.end();
    };
    if (settled.size() != static_cast<std::size_t>(kWindowStarts) || failed(bareMs) ||
        failed(bareSoftwareMs))
        return std::nullopt;
    return WindowStartUp{median(bareMs), median(bareSoftwareMs), median(settled),
                         marks.Get(),    phases.Get(),           kWindowStarts};
}

void windowStartRows(const std::optional<WindowStartUp>& start, Table& table) {
    table.Section("start-up in a window (DISPLAY), fresh data folder, median of " +
                  std::to_string(kWindowStarts) + " (goal ≤ 1.5× the bare window)");
    if (!start) {
        table.Add({"no display, or the start screen never settled", "", "", ""});
        return;
    }
    table.Add({"exec to the settled start screen", ms(start->settledMs),
               "bare window, first frame " + ms(start->bareMs),
               times(start->settledMs / start->bareMs)});
    table.Add({"  (the bare window on the software renderer)", "",
               "bare window, first frame " + ms(start->bareSoftwareMs),
               times(start->settledMs / start->bareSoftwareMs)});
    table.Section("  moments of that start-up (ms after exec)");
    for (const auto& [name, at] : start->marks)
        table.Add({name, ms(at), "", ""});
    table.Section("  time spent in each phase (phases may hold one another)");
    for (const auto& [name, spent] : start->phases)
        table.Add({name, ms(spent), "", ""});
}

// --- idle in a real window ------------------------------------------------------------

constexpr int kIdleSeconds = 10;

// bench/idle_window.sh's figures by name; empty when it could not run (no
// Xvfb or xdotool, or the game or the bare window not built).
std::map<std::string, double> idleWindow(const fs::path& build) {
    const fs::path script = fs::path(SHUDU_SOURCE_DIR) / "bench" / "idle_window.sh";
    const fs::path figures =
        fs::temp_directory_path() / fmt::format("shudu-idle-{}.txt", ::getpid());
    std::map<std::string, double> found;
    if (!fs::exists(script))
        return found;
    // Exits 1 when a figure is over its limit: the table says which.
    const Run once =
        run({"/bin/bash", script.string(), build.string()},
            {"IDLE_SECONDS=" + std::to_string(kIdleSeconds), "FIGURES=" + figures.string()});
    std::ifstream in(figures);
    std::string name;
    double value = 0;
    while (once.status != 2 && in >> name >> value)
        found[name] = value;
    fs::remove(figures);
    return found;
}

void idleRows(const std::map<std::string, double>& idle, Table& table) {
    table.Section(fmt::format(
        "idle in a window (Xvfb), {} s a screen, against the bare window redrawing on events "
        "and its clock's seconds on the software renderer, as the game draws (goal ≤ 0.10 % of "
        "a core, ≤ 5 wake-ups a second but the sound device's)",
        kIdleSeconds));
    const auto at = [&](const std::string& name) {
        const auto it = idle.find(name);
        return it != idle.end() ? it->second : 0.0;
    };
    if (!idle.contains("board_cpu")) {
        table.Add({"no Xvfb or xdotool, or idle_window.sh failed", "", "", ""});
        return;
    }
    const double bareCpu = at("bare_soft_cpu");
    const double bareWakes = at("bare_soft_wake");
    const auto over = [](bool within) { return within ? "" : " (over the goal)"; };
    for (const auto& [what, key] :
         {std::pair{"start screen, its music playing", "start"},
          std::pair{"level select", "levels"}, std::pair{"board, its clock running", "board"}}) {
        const std::string k = key;
        const double cpu = at(k + "_cpu");
        const double game = at(k + "_gwake");
        table.Add({fmt::format("{}: CPU{}", what, over(cpu <= 0.1)), fmt::format("{:.3f} %", cpu),
                   fmt::format("bare window {:.3f} %", bareCpu),
                   bareCpu > 0 ? times(cpu / bareCpu) : ""});
        table.Add({fmt::format("  wake-ups a second (not sound){}", over(game <= 5)),
                   fmt::format("{:.1f} ({:.1f})", at(k + "_wake"), game),
                   fmt::format("bare window {:.1f}", bareWakes),
                   bareWakes > 0 ? times(at(k + "_wake") / bareWakes) : ""});
    }
    table.Add({"  board frames in that time", fmt::format("{:.0f} drawn", at("idle_drawn")),
               fmt::format("{:.0f} unchanged", at("idle_unchanged")), ""});
    table.Add(
        {"  the bare window on the renderer SDL picks", "",
         fmt::format("{:.3f} %, {:.1f} wake-ups/s", at("bare_quiet_cpu"), at("bare_quiet_wake")),
         ""});
    table.Add({"  the bare window redrawing every frame", "",
               fmt::format("{:.2f} %", at("bare_busy_cpu")), ""});
    table.Add({"a changed board frame (selection, pad), CPU", ms(at("changed_ms")),
               "bare window full redraw " + ms(at("bare_redraw")),
               at("bare_redraw") > 0 ? times(at("changed_ms") / at("bare_redraw")) : ""});
    table.Add({"resident memory, the board open", fmt::format("{:.1f} MiB", at("board_rss")),
               fmt::format("bare window {:.1f} MiB", at("bare_rss")),
               at("bare_rss") > 0 ? times(at("board_rss") / at("bare_rss")) : ""});
}

void frameRows(const Results& results, const std::optional<Baseline>& bare, Table& table) {
    table.Section("one frame of each screen, stepped and rendered whole (720 × 1640, software)");
    // "popup:" is the argument name the benchmark registers, and it is part of the reported name.
    const std::array<std::array<const char*, 2>, 5> rows{{
        {"start screen under the consent popup", "BM_StartScreenFrame"},
        {"level select, classic grid", "BM_SelectLevelFrame"},
        {"board, classic level 1", "BM_BoardFrame/popup:0"},
        {"board under the pause popup", "BM_BoardFrame/popup:1"},
        {"board under the settings popup", "BM_BoardFrame/popup:2"},
    }};
    for (const auto& [what, name] : rows) {
        const auto v = results.Ms(name);
        if (!v)
            continue;
        // The ratio needs a redraw time above zero, as an unreadable figure comes through as 0 and
        // would divide to infinity.
        table.Add({what, ms(*v), bare ? "bare window full redraw " + ms(bare->redrawMs) : "",
                   bare && bare->redrawMs > 0 ? times(*v / bare->redrawMs) : ""});
    }
}

void levelgenRows(const Results& results, Table& table) {
    table.Section("level generation, one puzzle (one thread)");
    for (const char* mode : {"simple", "classic", "hard"}) {
        const std::string name = std::string("BM_Generate/") + mode;
        const auto v = results.Ms(name);
        if (!v)
            continue;
        // The comparison column holds the attempts here, as there is no baseline. The time beside
        // it already includes the attempts that gave no puzzle.
        const double attempts = results.Counter(name, "attempts_per_puzzle").value_or(0);
        table.Add({mode, ms(*v), fmt::format("{:.1f} attempts a puzzle", attempts), ""});
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: shudu-bench-report BUILD_DIR\n");
        return 2;
    }
    std::error_code error;
    const fs::path build = fs::canonical(argv[1], error);
    if (error) {
        std::fprintf(stderr, "shudu-bench-report: no build folder %s\n", argv[1]);
        return 2;
    }
    std::vector<fs::path> programs;
    for (const fs::directory_entry& entry : fs::directory_iterator(build / "bench")) {
        if (entry.is_regular_file() && entry.path().filename().string().starts_with("bench_"))
            programs.push_back(entry.path());
    }
    std::sort(programs.begin(), programs.end());
    Results results;
    bool failed = false;
    for (const fs::path& program : programs) {
        std::fprintf(stderr, "bench-report: running %s\n", program.filename().c_str());
        const Run once = run({program.string(), "--benchmark_format=json"});
        const json document = json::parse(once.output, nullptr, false);
        if (once.status != 0 || document.is_discarded()) {
            std::fprintf(stderr, "bench-report: %s failed (status %d)\n", program.c_str(),
                         once.status);
            failed = true;
            continue;
        }
        results.Add(program.filename().string(), document);
    }
    std::fprintf(stderr, "bench-report: start-up and the bare window\n");
    const std::optional<Baseline> bare = bareWindow(build);
    const std::optional<StartUp> start = startUp(build);
    const std::optional<WindowStartUp> windowStart = windowStartUp(build);
    std::fprintf(stderr, "bench-report: idle in a window (bench/idle_window.sh)\n");
    const std::map<std::string, double> idle = idleWindow(build);

    std::printf("Shudu benchmark report: %s, %ld cores, one run\n\n", build.c_str(),
                ::sysconf(_SC_NPROCESSORS_ONLN));
    Table table;
    solverRows(results, table);
    allocationRows(results, table);
    saveRows(results, table);
    startRows(start, bare, table);
    windowStartRows(windowStart, table);
    frameRows(results, bare, table);
    idleRows(idle, table);
    levelgenRows(results, table);
    table.Print();
    if (!bare)
        std::printf("\n(no bare window figures: bench/bare_window or fc-match did not run)\n");
    return failed ? 1 : 0;
}
