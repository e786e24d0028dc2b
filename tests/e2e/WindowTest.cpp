// A windowed run under Xvfb: Escape quits, and what was stored is on disk when the program has ended;
// the window carries the game's icon.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Window, EscapeQuitsAndTheSettingsAreOnDisk) {
    if (Shell("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.File("assets/scenes"));
    std::ofstream(dir.File("assets/scenes/boot.json"))
        << R"({ "name": "boot", "objects": [ { "name": "Empty" } ] })";
    std::ofstream(dir.File("escape.txt")) << "# one second in, the player presses Escape\n1.0 key Escape\n";
    // ctest selects SDL's offscreen driver for every test; this one wants the X server. The level counter
    // stands in for anything the game stores.
    const std::string command = "env -u SDL_VIDEODRIVER xvfb-run -a " + std::string(CROWDBURST_BINARY) +
                                " --assets " + dir.File("assets") +
                                " --level 5 --frame-time 0.0166667 --msaa 1" + " --input " +
                                dir.File("escape.txt") + " --data-dir " + dir.File("data") + " --report >" +
                                dir.File("report.json") + " 2>" + dir.File("log.txt");
    ASSERT_EQ(Shell(command), 0);
    std::ifstream in(dir.File("report.json"));
    const auto report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_NEAR(report.value("frames", 0), 61, 2);  // stopped at the Escape, not at some limit

    std::ifstream settings(dir.File("data/settings.json"));
    const auto stored = nlohmann::json::parse(settings, nullptr, false);
    ASSERT_FALSE(stored.is_discarded());
    EXPECT_NE(stored.dump().find("\"level\""), std::string::npos) << stored.dump();
}

TEST(Window, TheWindowCarriesTheGamesIcon) {
    if (Shell("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    if (Shell("command -v xprop >/dev/null 2>&1") != 0) GTEST_SKIP() << "xprop is not installed (x11-utils)";
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.File("assets/scenes"));
    std::ofstream(dir.File("assets/scenes/boot.json"))
        << R"({ "name": "boot", "objects": [ { "name": "Empty" } ] })";
    // The game runs until the window manager's view of its window has been read, then is asked to stop.
    std::ofstream(dir.File("look.sh"))
        << "\"$1\" --assets \"$2\" --msaa 1 --mute --data-dir \"$3\" &\n"
           "for i in $(seq 100); do\n"
           "  icon=$(xprop -name Crowdburst _NET_WM_ICON 2>/dev/null | head -c 200)\n"
           "  case $icon in *Icon*) printf '%s\\n' \"$icon\"; break ;; esac\n"
           "  sleep 0.1\n"
           "done\n"
           "kill -TERM $!; wait $!\n";
    const std::string command = "env -u SDL_VIDEODRIVER xvfb-run -a sh " + dir.File("look.sh") + " " +
                                CROWDBURST_BINARY + " " + dir.File("assets") + " " + dir.File("data") + " >" +
                                dir.File("xprop.txt") + " 2>" + dir.File("log.txt");
    EXPECT_EQ(Shell(command), 143);  // stopped by SIGTERM
    std::ifstream in(dir.File("xprop.txt"));
    const std::string icon((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(icon.find("_NET_WM_ICON(CARDINAL) ="), std::string::npos) << icon;
    EXPECT_NE(icon.find("Icon (64 x 64):"), std::string::npos) << icon;
}

}  // namespace
