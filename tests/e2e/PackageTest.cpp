// The Debian package: built from this build, unpacked into a temporary root, the program in it finds
// its own assets, passes the content check and plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/ProgramRun.h"

namespace {

using testing_support::RunCommand;

// Asks the shell whether it can resolve the name, and discards what it prints; only the exit
// status counts.
bool Have(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(Package, TheDebRunsFromATemporaryRoot) {
    if (!Have("dpkg-deb")) GTEST_SKIP() << "dpkg-deb is not installed: there is no way to unpack a .deb here";
    if (!Have("cpack")) GTEST_SKIP() << "cpack is not installed: the package cannot be built";
    testing_support::TempDir dir;
    const std::string build = CROWDBURST_BUILD_DIR;
    // The -B option sends the package to the temporary folder, where the search below looks for
    // it.
    auto made =
        RunCommand("cpack --config " + build + "/CPackConfig.cmake -G DEB -B " + dir.File("pkg"), dir);
    ASSERT_EQ(made.exitCode, 0) << made.out << made.err;
    // The package's file name is not assumed: entries are told apart by extension, and an empty
    // result means that none was made.
    std::string deb;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("pkg")))
        if (entry.path().extension() == ".deb") deb = entry.path();
    ASSERT_FALSE(deb.empty()) << made.out;

    const auto depends = RunCommand("dpkg-deb -f " + deb + " Depends", dir);
    ASSERT_EQ(depends.exitCode, 0) << depends.err;
    EXPECT_NE(depends.out.find("libsdl2-2.0-0"), std::string::npos) << depends.out;
    // The text "-dev" anywhere in the field fails the test, as a development package would bring
    // it in.
    EXPECT_EQ(depends.out.find("-dev"), std::string::npos) << "runtime packages only: " << depends.out;

    const std::string root = dir.File("root");
    // Extracting with -x only unpacks the files. It installs nothing and runs no package scripts,
    // so the test needs no root rights.
    ASSERT_EQ(RunCommand("dpkg-deb -x " + deb + " " + root, dir).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(root + "/usr/share/applications/crowdburst.desktop"));
    std::ifstream icon(root + "/usr/share/icons/hicolor/256x256/apps/crowdburst.png", std::ios::binary);
    char signature[8] = {};
    icon.read(signature, 8);
    // A PNG file has the letters PNG in its second to fourth bytes. The buffer starts zeroed, so a
    // missing icon fails here too.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    const std::string program = root + "/usr/bin/crowdburst";
    const auto check = RunCommand(program + " --check-content", dir);
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    const auto play =
        RunCommand(program + " --headless --frames 300 --report --data-dir " + dir.File("data"), dir);
    EXPECT_EQ(play.exitCode, 0) << play.err;
    // The assets folder named in the output must lie under the temporary root, which rules out a
    // run that picked up the source tree's assets.
    EXPECT_NE(play.err.find("assets " + root + "/usr/share/crowdburst/assets"), std::string::npos)
        << play.err;
    EXPECT_NE(play.out.find("\"frames\": 300"), std::string::npos) << play.out;
}

}  // namespace
