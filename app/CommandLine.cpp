/*
 * Turns argv into a CommandLine in two stages. CLI11 first writes each option into the field or
 * local variable bound to it, with validators rejecting bad text; the code after the parse then
 * settles what depends on several options at once, such as the log level and multisampling. A
 * failure at either stage, like a request for help or the version, returns a result without a
 * commandLine, and main prints its message and exits with its code.
 */
#include "app/CommandLine.h"

#include "app/AssetLocation.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace app {

// A variable that is set but empty counts as unset. When neither is usable the result is empty,
// and the run then keeps its settings in memory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/crowdburst";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/crowdburst";
    return {};
}

namespace {

// A whole number of at least 1, with a message that says so.
const CLI::Validator kPositiveInteger(
    [](std::string& value) -> std::string {
        try {
            size_t used = 0;
            const long long n = std::stoll(value, &used);
            // stoll stops at the first character it cannot use: '12abc' gives 12 with used at 2 of
            // 5 and is refused. The upper bound keeps the value within a 32-bit int, the type of
            // levels and startLevel.
            if (used == value.size() && n >= 1 && n <= 2000000000) return {};
        } catch (const std::exception&) {
        }
        return "expected a whole number from 1 up, got '" + value + "'";
    },
    "N >= 1");

// A seed: a whole number from 0 to 18446744073709551615 (a negative one would wrap around).
const CLI::Validator kSeed(
    [](std::string& value) -> std::string {
        uint64_t seed = 0;
        // For an unsigned type from_chars takes no minus sign, and it reports overflow, so '-1'
        // and '18446744073709551616' both fail; comparing end with the end of the text refuses
        // trailing characters.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
        if (error == std::errc() && end == value.data() + value.size()) return {};
        return "expected a whole number from 0 to 18446744073709551615, got '" + value + "'";
    },
    "SEED");

// Seconds per frame: a number from 0 to 1 (NaN and infinities are not numbers of seconds).
const CLI::Validator kFrameSeconds(
    [](std::string& value) -> std::string {
        try {
            size_t used = 0;
            const double s = std::stod(value, &used);
            // NaN fails both comparisons, so it needs no test of its own.
            if (used == value.size() && s >= 0 && s <= 1) return {};
        } catch (const std::exception&) {
        }
        return "expected seconds from 0 to 1, got '" + value + "'";
    },
    "0..1");

}  // namespace

ParseResult ParseCommandLine(int argc, char** argv) {
    CommandLine cl;
    // Options are bound by reference to o, cl and the locals declared among them, so all of these
    // must stay alive and in place until the parse is over.
    engine::RuntimeOptions& o = cl.runtime;
    o.assetRoot = DefaultAssetRoot();

    CLI::App cli{"Crowdburst: press to blow up a ball, release to burst it into a crowd."};
    cli.set_version_flag("--version", std::string("crowdburst ") + kVersion);
    cli.add_flag("--headless", o.headless, "Run without a window (offscreen drawing, fixed frame time)");
    cli.add_flag("--no-render", o.noRender, "Draw nothing at all (implies --headless)");
    cli.add_option("--frames", cl.frames, "Stop after N frames")->check(kPositiveInteger);
    cli.add_option("--levels", cl.levels, "Stop after N levels were played (won or lost)")
        ->check(kPositiveInteger);
    cli.add_option("--seed", o.seed, "Seed of the random source")->check(kSeed)->capture_default_str();
    // Filled before the option is added, because capture_default_str puts the value of that moment
    // into the help text.
    std::string dataDir = DefaultDataDir();
    cli.add_option("--data-dir", dataDir, "Folder of the stored settings")->capture_default_str();
    cli.add_option("--level", cl.startLevel, "Start at level counter N (1 is the first level)")
        ->check(kPositiveInteger);
    cli.add_option("--input", o.inputScript, "Play a scripted input file")->check(CLI::ExistingFile);
    cli.add_option("--record", o.recordFile, "Write the run's input as a script to FILE");
    // The braces give the value of a bare flag: --autoplay stores aim, --autoplay=naive stores
    // naive, and without the flag the style stays empty, which later means no autoplay.
    cli.add_flag("--autoplay{aim}", cl.autoplayStyle,
                 "Let the built-in player play: aim (the default), careless (short random taps), naive "
                 "(the same hold at the lane's middle) or random (holds at random places)")
        ->check(CLI::IsMember({"aim", "careless", "naive", "random"}));
    cli.add_option("--screenshot", o.screenshotFile, "Save the last frame as a PNG file at exit");
    std::vector<std::string> every;
    cli.add_option("--screenshot-every", every, "Save a PNG every S seconds into DIR (S DIR)")->expected(2);
    // The pointer is kept because a bare --report and no --report both leave reportFile empty;
    // only the option's count tells them apart.
    auto* report = cli.add_option("--report", cl.reportFile,
                                  "Write the game state as a JSON object at exit to FILE (- or nothing: "
                                  "standard output)")
                       ->expected(0, 1)
                       ->type_name("[FILE]");
    cli.add_flag("--summary", cl.summary, "Print a short summary of the run at exit (levels, people, coins)");
    cli.add_flag("--watch", cl.watch,
                 "Reload the current level when its file or a template it uses changes on disk");
    cli.add_option("--fps", o.framesPerSecond,
                   "Frame rate cap of a window (default: the display's refresh, 60 when unknown; 0: no cap)")
        ->type_name("N")
        ->check(CLI::Range(0, 1000));
    cli.add_flag("--check-content", cl.checkContent,
                 "Check every scene, template and level of the assets, print the problems and exit");
    cli.add_flag("--dev", cl.dev, "Developer mode: P saves a screenshot and pauses, O resumes; --finish");
    std::string finish;
    cli.add_option("--finish", finish, "Developer (with --dev): end each level as won or lost")
        ->check(CLI::IsMember({"win", "lose"}));
    cli.add_flag(
        "--mute", [&o](int64_t) { o.audioDevice = false; }, "Play no sound in this run");
    cli.add_option("--log", cl.logFile, "Also write the log, every level, to FILE");
    bool verbose = false;
    cli.add_flag("--verbose", verbose, "Show every log line (the same as --log-level debug)");
    std::string logLevel;
    cli.add_option("--log-level", logLevel, "Lowest level of the lines shown on stderr (default info)")
        ->check(CLI::IsMember({"error", "warning", "info", "debug"}));
    std::vector<std::string> logChannels;
    cli.add_option("--log-channels", logChannels,
                   "Show the info and debug lines only of these channels (physics,balls,...); "
                   "warnings and errors always show")
        ->delimiter(',');
    cli.add_option("--assets", o.assetRoot, "Folder of the game's assets")->check(CLI::ExistingDirectory);
    cli.add_option("--width", o.width, "Window width in pixels")
        ->check(CLI::Range(1, 16384))
        ->capture_default_str();
    cli.add_option("--height", o.height, "Window height in pixels")
        ->check(CLI::Range(1, 16384))
        ->capture_default_str();
    // Optional rather than a plain number, since the default depends on whether the run is
    // headless, which is known only after the parse.
    std::optional<int> msaa;
    cli.add_option("--msaa", msaa, "Multisampling of the picture (default 4 in a window, 1 headless)")
        ->check(CLI::IsMember({1, 2, 4, 8}));
    cli.add_option("--frame-time", o.fixedFrameTime,
                   "Fixed seconds per frame (default: real time in a window, "
                   "1/60 headless)")
        ->check(kFrameSeconds);

    ParseResult result;
    try {
        // CLI11 signals help and version requests with exceptions derived from ParseError, so
        // their handlers must come before the general one; otherwise --help would end with code 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        result.message = cli.help();
        return result;
    } catch (const CLI::CallForVersion& e) {
        result.message = std::string("crowdburst ") + kVersion + "\n";
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = 2;
        result.message = std::string("crowdburst: ") + e.what() + " (see --help)\n";
        return result;
    }

    cl.report = report->count() > 0;
    if (cl.report && cl.reportFile.empty()) cl.reportFile = "-";
    if (!every.empty()) {
        // Checked here because a validator on the option would run on the folder name too. '2s'
        // stops with used at 1 of 2, '0' and NaN fail the comparison, and the throw gives them the
        // same message as stof's own failures.
        try {
            size_t used = 0;
            o.screenshotEvery = std::stof(every[0], &used);
            if (used != every[0].size() || !(o.screenshotEvery > 0)) throw std::invalid_argument(every[0]);
        } catch (const std::exception&) {
            result.exitCode = 2;
            result.message = "crowdburst: --screenshot-every: expected a number of seconds above 0, got '" +
                             every[0] + "' (see --help)\n";
            return result;
        }
        // The option's expected(2) guarantees this second value whenever the list is not empty.
        o.screenshotDir = every[1];
    }
    if (!finish.empty() && !cl.dev) {
        result.exitCode = 2;
        result.message = "crowdburst: --finish is a developer utility: add --dev (see --help)\n";
        return result;
    }
    cl.autoplay = !cl.autoplayStyle.empty();
    if (finish == "win") cl.finish = engine::FinishRequest::Win;
    if (finish == "lose") cl.finish = engine::FinishRequest::Lose;
    o.dataDir = dataDir;
    // The dereference relies on ParseLogLevel knowing each of the four names IsMember lets
    // through.
    if (!logLevel.empty()) cl.logLevel = *engine::ParseLogLevel(logLevel);
    // Applied after --log-level, so '--log-level error --verbose' ends at debug.
    if (verbose) cl.logLevel = engine::LogLevel::Debug;
    cl.logChannels.insert(logChannels.begin(), logChannels.end());
    // Choosing channels asks to see their lines: down to debug unless a level was given.
    if (!cl.logChannels.empty() && logLevel.empty()) cl.logLevel = engine::LogLevel::Debug;
    // Must precede the lines that read headless: with --no-render alone, msaa then becomes 1 and
    // drawOnlyForCaptures true.
    if (o.noRender) o.headless = true;
    // The software renderer of a headless run is much faster without multisampling.
    o.msaa = msaa ? *msaa : (o.headless ? 1 : 4);
    // Nobody sees a headless run's frames: draw only the ones that are saved.
    o.drawOnlyForCaptures = o.headless;
    // Comes last, because o refers into cl, whose contents are given away by the move.
    result.commandLine = std::move(cl);
    return result;
}

}  // namespace app
