/*
 * Turns a command line into one run of generate, rate, solve, verify or explain-coverage, or
 * prints the help. RunLevels picks the handler by the first argument and passes the whole list on,
 * so the handlers' own arguments start at index 1. Values are checked before any work begins, and
 * a malformed command line ends with status 2. Results go to out and messages to err, so out can
 * be piped on. Status 1 means that the work was tried but something was unreadable, invalid or
 * incomplete.
 */
#include "tools/levelgen/LevelsCommand.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <thread>

#include "core/BaseLevelData.h"
#include "core/SudokuSolver.h"
#include "framework/TextFile.h"
#include "technique/HumanSolver.h"
#include "tools/levelgen/ExplainCoverage.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/PuzzleText.h"
#include "tools/levelgen/TableVerifier.h"

namespace levelgen {

using technique::BandName;
using technique::InfoOf;
using technique::Technique;
using technique::TechniqueInfo;
namespace {

// Kept apart from 1, so that a script can tell a mistyped command from a run that failed.
constexpr int kUsage = 2;

// --name value pairs and the words between them.
struct Arguments {
    // Keyed by the name with its dashes, as in "--jobs". An option given twice keeps its last
    // value.
    std::map<std::string, std::string> options;
    std::vector<std::string> words;
    std::string error;
};

// Splits args from index from on, accepting only the option names in known. It reads to the end
// even after an error, so the last error is the one reported, and callers must look at error
// before they use the rest.
Arguments parse(const std::vector<std::string>& args, std::size_t from,
                std::initializer_list<const char*> known) {
    Arguments parsed;
    for (std::size_t i = from; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!a.starts_with("--")) {
            parsed.words.push_back(a);
            continue;
        }
        // The value of an unknown option is not skipped and lands in words. This does no harm as
        // long as error is checked before words.
        if (std::find_if(known.begin(), known.end(), [&](const char* k) { return a == k; }) ==
            known.end()) {
            parsed.error = fmt::format("unknown option {}", a);
        } else if (i + 1 >= args.size()) {
            parsed.error = fmt::format("{} needs a value", a);
        } else {
            // The next argument is taken as the value whatever it looks like: "--out --jobs" names
            // a file "--jobs".
            parsed.options[a] = args[++i];
        }
    }
    return parsed;
}

// Reads a whole number within lowest and highest, both included. The entire text must be used up,
// so "12x" and the empty text give nullopt, as does a number too large for T. from_chars takes no
// leading plus or blank, and no minus when T is unsigned.
template <typename T>
std::optional<T> number(const std::string& text, T lowest, T highest) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < lowest ||
        value > highest) {
        return std::nullopt;
    }
    return value;
}

// Returns the status, so that a handler can report and leave in one statement.
int usageError(std::ostream& err, const std::string& message) {
    err << "shudu-levels: " << message << "\n(see shudu-levels --help)\n";
    return kUsage;
}

// hardware_concurrency may give 0 when the number is not known; at least one job is needed.
int defaultJobs() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// nullopt means that the error has already been written, so callers return kUsage without a
// message of their own.
std::optional<int> jobsOption(const Arguments& a, std::ostream& err) {
    auto it = a.options.find("--jobs");
    if (it == a.options.end())
        return defaultJobs();
    auto jobs = number<int>(it->second, 1, 256);
    if (!jobs)
        usageError(err, "--jobs takes 1 to 256");
    return jobs;
}

// The order of the fields is the one the help text promises: Difficulty, band, technique, givens.
// Change both together.
std::string ratingLine(const Rating& r) {
    return fmt::format("{} {} {} {}", r.Difficulty(), static_cast<int>(r.band()),
                       InfoOf(r.hardest).name, r.givens);
}

// The uniqueness test comes first because a rating is only wanted for a puzzle with one solution.
// A count up to 2 is enough, since only none, one and more than one are told apart.
std::string rateOne(const Grid& puzzle) {
    int solutions = SudokuSolver::CountSolutions(puzzle, 2);
    if (solutions == 0)
        return "no-solution";
    if (solutions > 1)
        return "not-unique";
    Rating r = HumanSolver::Rate(puzzle);
    return r.valid ? ratingLine(r) : "no-solution";
}

// Calls each(puzzle or nullopt, line number) for every puzzle line of in.
template <typename Each>
void forEachPuzzleLine(std::istream& in, Each&& each) {
    // Skipped lines are counted as well, so the number in a message is the line's place in the
    // input.
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!IsCommentLine(line))
            each(ParsePuzzleLine(line), number);
    }
}

int generate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Arguments a =
        parse(args, 1, {"--mode", "--count", "--seed", "--out", "--jobs", "--max-givens"});
    if (!a.error.empty())
        return usageError(err, a.error);
    if (!a.words.empty())
        return usageError(err, fmt::format("unexpected {}", a.words.front()));
    Generator::Options o;
    // Looking up a missing option with [] gives an empty text, which number refuses. That is how
    // --count and --seed become required without a test of their own.
    auto mode = ModeNamed(a.options["--mode"]);
    auto count = number<int>(a.options["--count"], 1, 100000);
    auto seed = number<uint64_t>(a.options["--seed"], 0, UINT64_MAX);
    if (!mode)
        return usageError(err, "--mode takes simple, classic, hard or sparse");
    if (!count)
        return usageError(err, "--count takes 1 to 100000");
    if (!seed)
        return usageError(err, "--seed takes a whole number");
    auto jobs = jobsOption(a, err);
    if (!jobs)
        return kUsage;
    o.mode = *mode;
    o.count = *count;
    o.seed = *seed;
    o.jobs = *jobs;
    // Without the option the default in Generator::Options stays in force. It is tested with count
    // because [] would add the key.
    if (a.options.count("--max-givens")) {
        auto most = number<int>(a.options["--max-givens"], 17, 81);
        if (!most)
            return usageError(err, "--max-givens takes 17 to 81");
        o.maxGivens = *most;
    }
    uint64_t attempts = 0;
    std::vector<Level> levels = Generator::Generate(o, &attempts);
    // This also guards the front() and back() calls below, which need at least one level.
    if (levels.empty()) {
        err << "shudu-levels: no level found\n";
        return 1;
    }
    // The summary goes to err, so that out carries puzzle lines alone. Generate returns the levels
    // sorted by Difficulty, so the first and last give the range.
    err << fmt::format("made {} {} levels in {} attempts, Difficulty {} to {}\n", levels.size(),
                       ModeName(o.mode), attempts, levels.front().rating.Difficulty(),
                       levels.back().rating.Difficulty());
    auto path = a.options.find("--out");
    if (path == a.options.end()) {
        for (const Level& l : levels)
            out << PuzzleLine(l.puzzle) << '\n';
    } else {
        BaseLevelData table;
        for (const Level& l : levels) {
            table.initLevelData.push_back(InitLevelData::FromGrid(l.puzzle, l.rating.Difficulty()));
        }
        if (!WriteTextFileAtomic(path->second, table.ToJsonText(), true)) {
            err << "shudu-levels: cannot write " << path->second << '\n';
            return 1;
        }
    }
    // Falling short is a failure even though the levels found have been written: 48 levels for
    // --count 50 end with status 1.
    return static_cast<int>(levels.size()) == o.count ? 0 : 1;
}

// Writes one line for each level in table order, "invalid" included, so that line n of the output
// belongs to level n.
int rateTable(const std::string& path, std::ostream& out, std::ostream& err) {
    std::optional<std::string> text = ReadTextFile(path);
    std::optional<BaseLevelData> table = text ? BaseLevelData::Parse(*text, path) : std::nullopt;
    if (!table) {
        err << "shudu-levels: " << path << " is no readable level table\n";
        return 1;
    }
    int status = 0;
    for (const InitLevelData& level : table->initLevelData) {
        std::optional<Grid> puzzle = level.ToGrid();
        out << (puzzle ? rateOne(*puzzle) : "invalid") << '\n';
        // Once 1, the status stays 1. Only a level that gives no grid sets it; "no-solution" and
        // "not-unique" are ordinary results.
        status = puzzle ? status : 1;
    }
    return status;
}

int rate(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
         std::ostream& err) {
    // No option is known here, so any argument starting with "--" is an error.
    Arguments a = parse(args, 1, {});
    if (!a.error.empty())
        return usageError(err, a.error);
    int status = 0;
    // Shared by standard input and the text files. It holds status by reference, so a bad line in
    // one source still counts after the later ones have been read.
    auto ratePuzzles = [&](std::istream& lines, const std::string& source) {
        forEachPuzzleLine(lines, [&](const std::optional<Grid>& puzzle, int number) {
            if (!puzzle) {
                err << fmt::format("{}:{}: no puzzle line\n", source, number);
                status = 1;
            }
            out << (puzzle ? rateOne(*puzzle) : "invalid") << '\n';
        });
    };
    // Standard input is read only when no file is named; the loop below then has nothing to do.
    if (a.words.empty())
        ratePuzzles(in, "<stdin>");
    for (const std::string& path : a.words) {
        if (path.ends_with(".json")) {
            // max keeps an earlier failure when this table is fine.
            status = std::max(status, rateTable(path, out, err));
            continue;
        }
        std::ifstream file(path);
        // An unreadable file is reported and passed over, and the remaining files are still rated.
        if (!file) {
            err << "shudu-levels: cannot read " << path << '\n';
            status = 1;
            continue;
        }
        ratePuzzles(file, path);
    }
    return status;
}

int solve(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
          std::ostream& err) {
    // args[0] is the command itself, so anything more is a file name or option that would
    // otherwise be ignored without a word.
    if (args.size() > 1)
        return usageError(err, "solve reads standard input only");
    int status = 0;
    // The grid is taken by value because FilledTry fills it in place.
    forEachPuzzleLine(in, [&](std::optional<Grid> puzzle, int number) {
        if (!puzzle) {
            err << fmt::format("<stdin>:{}: no puzzle line\n", number);
            // The placeholder keeps the output in step with the puzzle lines, one result for each.
            out << "invalid\n";
            status = 1;
            return;
        }
        // The condition runs first, so AnswerLine sees the filled grid. Uniqueness is not tested
        // here, and "none" leaves the status at 0.
        out << (SudokuSolver::FilledTry(*puzzle, 0, 0) ? AnswerLine(*puzzle) : "none") << '\n';
    });
    return status;
}

int verify(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Arguments a = parse(args, 1, {"--mode", "--count", "--jobs"});
    if (!a.error.empty())
        return usageError(err, a.error);
    if (a.words.empty())
        return usageError(err, "verify needs level table files");
    TableVerifier::Options o;
    // Left unset, the mode is taken from each file's name, so one call can check tables of
    // different modes; a given mode holds for all the files.
    if (a.options.count("--mode")) {
        o.mode = ModeNamed(a.options["--mode"]);
        // Sparse is a mode for generate only, so it is refused here just like an unknown name.
        if (!o.mode || *o.mode == Mode::Sparse)
            return usageError(err, "--mode takes simple, classic or hard");
    }
    if (a.options.count("--count")) {
        // A refused number leaves o.count empty, which would otherwise pass for "not given"; the
        // check right after it prevents that.
        o.count = number<int>(a.options["--count"], 0, 100000);
        if (!o.count)
            return usageError(err, "--count takes 0 to 100000");
    }
    auto jobs = jobsOption(a, err);
    if (!jobs)
        return kUsage;
    o.jobs = *jobs;
    TableVerifier verifier(o);
    int status = 0;
    for (const std::string& path : a.words) {
        TableReport report = verifier.CheckFile(path);
        for (const std::string& problem : report.problems)
            err << path << ": " << problem << '\n';
        // A failed table gets its problems on err and no line on out. The mode is read through the
        // optional only after Ok() has passed.
        if (!report.Ok()) {
            status = 1;
            continue;
        }
        out << fmt::format("{}: {} {} levels, Difficulty {} to {}: ok\n", path, report.levels,
                           ModeName(*report.mode), report.lowest, report.highest);
    }
    return status;
}

int explainCoverage(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Arguments a = parse(args, 1, {"--levels", "--jobs", "--slowest"});
    if (!a.error.empty())
        return usageError(err, a.error);
    if (a.words.empty())
        return usageError(err, "explain-coverage needs level table files");
    ExplainCoverage::Options o;
    if (a.options.count("--levels")) {
        // An empty o.levels means the whole table, so a refused number must end the command here
        // instead of going on.
        o.levels = number<int>(a.options["--levels"], 1, 100000);
        if (!o.levels)
            return usageError(err, "--levels takes 1 to 100000");
    }
    auto jobs = jobsOption(a, err);
    if (!jobs)
        return kUsage;
    o.jobs = *jobs;
    if (a.options.count("--slowest")) {
        // Read into a separate optional because o.slowest is a plain int whose default, 0, names
        // no questions.
        auto slowest = number<int>(a.options["--slowest"], 0, 1000);
        if (!slowest)
            return usageError(err, "--slowest takes 0 to 1000");
        o.slowest = *slowest;
    }
    ExplainCoverage coverage(o);
    int status = 0;
    for (const std::string& path : a.words) {
        CoverageReport r = coverage.CheckFile(path);
        // The problems and the single cells go to err, the totals to out. A table that could not
        // be read still gets its totals, all zero.
        for (const std::string& problem : r.problems)
            err << path << ": " << problem << '\n';
        for (const std::string& where : r.beyond)
            err << path << ": " << where << ": beyond the techniques\n";
        for (const std::string& where : r.wrong)
            err << path << ": " << where << ": explained to the wrong digit\n";
        // A table without questions would divide by zero. The share is for reading only: 99999 of
        // 100000 prints as 100.00 %, so the status below relies on Complete(), which compares the
        // exact counts.
        const double share = r.questions > 0 ? 100.0 * static_cast<double>(r.explained) /
                                                   static_cast<double>(r.questions)
                                             : 0;
        out << fmt::format(
            "{}: {} levels, {} questions, {} explained ({:.2f} %), {} beyond, {} wrong; "
            "{:.1f} us mean, {:.1f} us p99, {:.1f} us max a question\n",
            path, r.levels, r.questions, r.explained, share, r.beyond.size(), r.wrong.size(),
            r.meanMicros, r.p99Micros, r.maxMicros);
        out << fmt::format(
            "  earlier steps: {:.2f} mean, {} median, {} p90, {} max; "
            "{} with none, {} with 1, {} with 2, {} with 3 or more\n",
            r.meanEarlier, r.medianEarlier, r.p90Earlier, r.maxEarlier, r.earlierCounts[0],
            r.earlierCounts[1], r.earlierCounts[2], r.earlierCounts[3]);
        for (const std::string& slow : r.slowest)
            out << "  slow: " << slow << '\n';
        // One incomplete table is enough for status 1, but the tables after it are still walked.
        status = r.Complete() ? status : 1;
    }
    return status;
}

}  // namespace

// Builds the list of bands and weights from the technique table itself, so the help follows when a
// weight or technique changes there. The rest of the text is fixed and has to be kept in step with
// the handlers by hand.
std::string LevelsHelp() {
    std::string scale;
    Band band = Band::Singles;
    std::string line = fmt::format("  {} {}:", static_cast<int>(band), BandName(band));
    // Relies on the enumerators running from 0 to Beyond without gaps and with the techniques of a
    // band side by side; a band that came back later would get a second line. The heading made
    // before the loop likewise expects the first technique to be in Singles.
    for (int t = 0; t <= static_cast<int>(Technique::Beyond); ++t) {
        const TechniqueInfo& info = InfoOf(static_cast<Technique>(t));
        // A new band closes the line built so far and starts the next one with its own heading.
        if (info.band != band) {
            scale += line + "\n";
            band = info.band;
            line = fmt::format("  {} {}:", static_cast<int>(band), BandName(band));
        }
        line += fmt::format(" {} {}", info.name, info.weight);
    }
    // The loop stores a line only when the band changes, so the last band is added here.
    scale += line + "\n";
    // The text is a format string whose single {} takes the scale. A literal brace added to it
    // must be doubled.
    return fmt::format(
        "shudu-levels: makes, rates, solves and checks Shudu's level tables.\n"
        "\n"
        "  shudu-levels generate --mode MODE --count N --seed S [--out FILE.json] [--jobs J]\n"
        "      Makes N puzzles with exactly one solution for MODE (simple, classic, hard), sorted\n"
        "      by Difficulty. The same seed always gives the same puzzles, whatever J. With --out\n"
        "      writes a level table (UTF-8 with byte-order mark), else prints puzzle lines.\n"
        "      Mode sparse [--max-givens G] makes minimal puzzles of at most G givens (20).\n"
        "  shudu-levels rate [FILE...]\n"
        "      Rates each puzzle line of the files (standard input when none; a .json file is "
        "read\n"
        "      as a level table): \"Difficulty band technique givens\", or no-solution, "
        "not-unique,\n"
        "      invalid.\n"
        "  shudu-levels solve\n"
        "      Prints for each puzzle line on standard input the 81-digit answer the game's "
        "solver\n"
        "      gives (Filled_try from the first cell), or none when it finds none.\n"
        "  shudu-levels verify [--mode MODE] [--count N] FILE...\n"
        "      Checks level tables: each puzzle unique, within its mode's band, Difficulty equal "
        "to\n"
        "      its rating and never falling, no puzzle twice. The mode comes from the file name\n"
        "      (speLevelData simple, norLevelData classic, hardLevelData hard) unless given.\n"
        "  shudu-levels explain-coverage [--levels N] [--jobs J] [--slowest K] FILE...\n"
        "      Walks each level of the tables (the first N when given) along its answer, "
        "filling\n"
        "      its empty cells row by row, asks before each fill why every empty cell holds its\n"
        "      digit, and counts the cells explained by the techniques below; names every cell\n"
        "      beyond them and prints the mean, 99th percentile and longest time a question took\n"
        "      and, with --slowest, the K slowest questions, and how many earlier steps the\n"
        "      explanations show.\n"
        "\n"
        "Puzzle lines: 81 characters row by row, 1-9 a given, '.' or '0' an empty cell; blank\n"
        "lines and lines starting with '#' are skipped.\n"
        "\n"
        "Difficulty: a human-style solver always uses the easiest technique that helps; the\n"
        "rating is 100 x the weight of the hardest one it needed + the number of empty cells.\n"
        "Bands and weights:\n"
        "{}"
        "Simple levels are band 1, classic band 2, hard band 3 (verify accepts 3 or 4 for hard).\n",
        scale);
}

// args starts with the command, without the program's name. The streams are passed in, so nothing
// here is tied to the console, and the result is meant as the exit status.
int RunLevels(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err) {
    // An empty list becomes an empty command, which matches no branch and ends in the usage error
    // below.
    const std::string command = args.empty() ? "" : args.front();
    if (command == "generate")
        return generate(args, out, err);
    if (command == "rate")
        return rate(args, in, out, err);
    if (command == "solve")
        return solve(args, in, out, err);
    if (command == "verify")
        return verify(args, out, err);
    if (command == "explain-coverage")
        return explainCoverage(args, out, err);
    // Help that was asked for is a result: it goes to out with status 0, while a missing command
    // is an error with status 2.
    if (command == "help" || command == "--help" || command == "-h") {
        out << LevelsHelp();
        return 0;
    }
    return usageError(err,
                      command.empty() ? "no command" : fmt::format("unknown command {}", command));
}

}  // namespace levelgen
