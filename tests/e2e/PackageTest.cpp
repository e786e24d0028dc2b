// The installed game and the Debian package: an install staged with DESTDIR runs on its own data, never
// the source tree's; the package made from this build passes Debian's checks (lintian,
// desktop-file-validate, appstreamcli), unpacks into the games layout and plays from a temporary root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::RunCommand;

// `command -v` is part of the shell and succeeds only if it finds the name, so no helper program
// is needed. The name goes into the shell line as it is and must be a plain word.
bool Have(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The sanitizer build links its own libraries and runtime: it is for testing, not for shipping.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerBuild = true;
#else
constexpr bool kSanitizerBuild = false;
#endif

// The program under `root` (a staged install or an unpacked package), wherever the layout put it.
std::string ProgramUnder(const std::string& root) {
    // The layout also has folders called crowdburst, such as the one holding the assets, so the
    // name alone is not enough: the match must be a regular file its owner can run. A `root` that
    // does not exist makes the iterator throw.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().filename() == "crowdburst" &&
            (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none)
            return entry.path().string();
    // Empty means that no such program was found; the caller must check before running it.
    return {};
}

// Lines of `text` that start with one of `prefixes`.
std::string LinesStartingWith(const std::string& text, std::initializer_list<const char*> prefixes) {
    std::istringstream in(text);
    std::string found;
    // Keeps the order of the text and ends each line found with a newline. A line that fits two
    // prefixes would be added twice, so the prefixes must exclude one another, as "E: " and "W: "
    // do.
    for (std::string line; std::getline(in, line);)
        for (const char* prefix : prefixes)
            if (line.starts_with(prefix)) found += line + "\n";
    return found;
}

// PNG width and height from the header.
std::pair<int, int> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Zeroed first, so a missing or very short file has no "PNG" at bytes 1 to 3 and gives {0, 0},
    // which equals no icon size.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (std::string(reinterpret_cast<char*>(header) + 1, 3) != "PNG") return {0, 0};
    // PNG stores its numbers with the highest byte first: 0, 0, 0, 48 gives 48 and 0, 0, 1, 0
    // gives 256.
    auto be32 = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    // The 8-byte signature and the 8 bytes of the first chunk's length and type come first, which
    // puts the width at 16 and the height at 20.
    return {be32(16), be32(20)};
}

TEST(Install, TheInstalledGameUsesItsOwnDataNotTheSourceTree) {
    if (!Have("cmake")) GTEST_SKIP() << "cmake is not installed: nothing can be installed";
    testing_support::TempDir dir;
    const std::string stage = dir.File("stage");
    // DESTDIR is put in front of the install paths for this one command, so nothing is written to
    // the real system folders. Stripping drops the debug information, which would otherwise name
    // source files and upset the path search below.
    const auto installed =
        RunCommand("DESTDIR=" + stage + " cmake --install " + CROWDBURST_BUILD_DIR + " --strip", dir);
    ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;
    const std::string program = ProgramUnder(stage);
    ASSERT_FALSE(program.empty()) << installed.out;
    EXPECT_EQ(fs::path(program).parent_path().filename(), "games") << program;
    EXPECT_FALSE(fs::exists(fs::path(program).parent_path() / "crowdburst-source-assets"))
        << "only a build folder points at the source tree";
    // The parent of the assets folder, so the searches below catch a path to anything in the
    // source tree and not just to the assets.
    const std::string source = fs::path(CROWDBURST_SOURCE_ASSETS).parent_path().string();
    if (!kSanitizerBuild) {  // the sanitizers name the source files in the program
        const std::string bytes = ReadFile(program);
        EXPECT_EQ(bytes.find(source), std::string::npos) << "the source tree's path is in " << program;
    }

    // It plays on the data installed beside it...
    const auto play = RunCommand(program + " --no-render --frames 30 --data-dir " + dir.File("data"), dir);
    ASSERT_EQ(play.exitCode, 0) << play.err;
    // `[^ ]*` stands for whatever install prefix the build was given, such as `usr` or
    // `usr/local`. Group 1 is the assets folder the program says it uses.
    const std::regex startLine("assets (" + stage + "/[^ ]*/share/games/crowdburst/assets)\n");
    // The match holds iterators into `play.err`, not copies, so `play` must stay alive and
    // unchanged up to the last use of `assets`.
    std::smatch assets;
    ASSERT_TRUE(std::regex_search(play.err, assets, startLine)) << play.err;
    EXPECT_TRUE(fs::is_directory(assets[1].str())) << assets[1];
    EXPECT_EQ(RunCommand(program + " --check-content", dir).exitCode, 0);

    // ...and with that data moved away it says where it looked instead of reaching for the source tree.
    fs::rename(fs::path(assets[1].str()).parent_path(), dir.File("moved"));
    const auto lost = RunCommand(program + " --no-render --frames 30 --data-dir " + dir.File("data"), dir);
    // The staged folder is just one of the places searched, so a copy installed on the machine may
    // still be found. The checks of the staged install have all run by now; only those of the
    // error message are skipped.
    if (lost.exitCode == 0) GTEST_SKIP() << "the game is installed on this machine as well: " << lost.err;
    EXPECT_EQ(lost.exitCode, 2) << lost.err;
    // The comma after the path requires the installed folder to come first in a list of at least
    // two places.
    EXPECT_NE(lost.err.find("crowdburst: no assets folder found (looked in " + assets[1].str() + ", "),
              std::string::npos)
        << lost.err;
    EXPECT_NE(lost.err.find("give --assets DIR"), std::string::npos) << lost.err;
    EXPECT_EQ(lost.err.find(source), std::string::npos) << lost.err;
}

// The package made once for the suite, and unpacked.
class Package : public testing::Test {
protected:
    // Runs once before the suite's first test, because building the package is slow work to
    // repeat. With a tool missing it just returns, and SetUp then skips each test with the reason.
    static void SetUpTestSuite() {
        dir_ = new testing_support::TempDir;
        if (!Have("dpkg-deb") || !Have("cpack")) return;
        made_ = RunCommand("cpack --config " + std::string(CROWDBURST_BUILD_DIR) +
                               "/CPackConfig.cmake -G DEB -B " + dir_->File("pkg"),
                           *dir_);
        for (const auto& entry : fs::directory_iterator(dir_->File("pkg")))
            if (entry.path().extension() == ".deb") deb_ = entry.path();
        // Extracting with `-x` only writes the files under Root(): it runs no install scripts and
        // needs no administrator rights.
        if (!deb_.empty()) RunCommand("dpkg-deb -x " + deb_ + " " + Root(), *dir_);
    }
    // The package and the unpacked tree live in `dir_`, so it may go only after the last test. It
    // is cleared so that no deleted pointer stays behind in the static member.
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    // Runs before each test. The tools are checked first, since without them `made_` and `deb_`
    // were never filled in. A skip or a failed ASSERT here keeps the test body from running.
    void SetUp() override {
        if (!Have("dpkg-deb"))
            GTEST_SKIP() << "dpkg-deb is not installed: there is no way to unpack a .deb here";
        if (!Have("cpack")) GTEST_SKIP() << "cpack is not installed: the package cannot be built";
        ASSERT_EQ(made_.exitCode, 0) << made_.out << made_.err;
        ASSERT_FALSE(deb_.empty()) << made_.out;
    }
    static std::string Root() { return dir_->File("root"); }
    // Found by its ending, so the tests do not depend on the rest of the name. Gives an empty
    // string if the folder has no such file, and throws if the folder itself is missing.
    static std::string Metainfo() {
        for (const auto& entry : fs::directory_iterator(Root() + "/usr/share/metainfo"))
            if (entry.path().string().ends_with(".metainfo.xml")) return entry.path();
        return {};
    }

    static inline testing_support::TempDir* dir_ = nullptr;
    static inline testing_support::ProgramResult made_;
    static inline std::string deb_;
};

TEST_F(Package, UnpacksIntoTheGamesLayoutAndPlays) {
    // Reads the field from the finished package, so the checks see the dependencies that a package
    // manager would.
    const auto depends = RunCommand("dpkg-deb -f " + deb_ + " Depends", *dir_);
    ASSERT_EQ(depends.exitCode, 0) << depends.err;
    // The versions come from the symbols the program uses (dpkg-shlibdeps).
    for (const char* library : {"libc6 (>= ", "libstdc++6 (>= ", "libsdl2-2.0-0 (>= ", "fonts-dejavu-core"})
        EXPECT_NE(depends.out.find(library), std::string::npos) << library << " in " << depends.out;
    EXPECT_EQ(depends.out.find("-dev"), std::string::npos) << "runtime packages only: " << depends.out;

    const std::string root = Root();
    for (const char* file :
         {"/usr/share/applications/crowdburst.desktop", "/usr/share/doc/crowdburst/copyright",
          "/usr/share/doc/crowdburst/changelog.gz", "/usr/share/man/man6/crowdburst.6.gz"})
        EXPECT_TRUE(fs::is_regular_file(root + file)) << file;
    EXPECT_FALSE(Metainfo().empty());
    // The folder name promises a size, so the picture's real size is compared with it; a missing
    // icon reads as 0 by 0 and fails too.
    for (int size : {48, 64, 128, 256}) {
        const std::string icon = root + "/usr/share/icons/hicolor/" + std::to_string(size) + "x" +
                                 std::to_string(size) + "/apps/crowdburst.png";
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }

    // The changelog's latest entry is this version ("crowdburst 0.1" -> "crowdburst (0.1) unstable; ...").
    std::string version = RunCommand(root + "/usr/games/crowdburst --version", *dir_).out;
    ASSERT_TRUE(version.starts_with("crowdburst ")) << version;
    // "crowdburst " is 11 characters long. For "crowdburst 0.1\n" the newline is at 14, so 3
    // characters are taken: "0.1". The ASSERT above guarantees that position 11 exists.
    version = version.substr(11, version.find('\n') - 11);
    const auto changelog = RunCommand("gzip -dc " + root + "/usr/share/doc/crowdburst/changelog.gz", *dir_);
    // The closing bracket makes the whole version count: 0.1 does not match an entry for 0.10.
    EXPECT_TRUE(changelog.out.starts_with("crowdburst (" + version + ") ")) << changelog.out;

    const std::string program = root + "/usr/games/crowdburst";
    const auto check = RunCommand(program + " --check-content", *dir_);
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    const auto play =
        RunCommand(program + " --headless --frames 300 --report --data-dir " + dir_->File("data"), *dir_);
    EXPECT_EQ(play.exitCode, 0) << play.err;
    // The assets must come from under the temporary root, which shows that the program finds its
    // data from where it was unpacked and not from a fixed /usr.
    EXPECT_NE(play.err.find("assets " + root + "/usr/share/games/crowdburst/assets"), std::string::npos)
        << play.err;
    EXPECT_NE(play.out.find("\"frames\": 300"), std::string::npos) << play.out;
}

TEST_F(Package, LintianFindsNoErrorsOrWarnings) {
    if (!Have("lintian")) GTEST_SKIP() << "lintian is not installed (scripts/setup installs it): not checked";
    if (kSanitizerBuild) GTEST_SKIP() << "a sanitizer build's package is not one to ship: not checked";
    const auto lint = RunCommand("lintian --pedantic " + deb_, *dir_);
    // Pedantic remarks carry another prefix and are not counted here. Comparing with an empty
    // string makes a failure print the offending lines themselves.
    EXPECT_EQ(LinesStartingWith(lint.out + lint.err, {"E: ", "W: "}), "") << lint.out << lint.err;
    EXPECT_EQ(lint.exitCode, 0) << lint.out << lint.err;
}

TEST_F(Package, TheDesktopEntryIsValid) {
    if (!Have("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate is not installed (desktop-file-utils): not checked";
    const auto valid =
        RunCommand("desktop-file-validate " + Root() + "/usr/share/applications/crowdburst.desktop", *dir_);
    EXPECT_EQ(valid.exitCode, 0) << valid.out << valid.err;
    // The validator can print warnings or hints and still end with 0, so silence is required as
    // well.
    EXPECT_EQ(valid.out + valid.err, "");
}

TEST_F(Package, TheMetainfoIsValid) {
    if (!Have("appstreamcli")) GTEST_SKIP() << "appstreamcli is not installed (appstream): not checked";
    // --no-net: the screenshots' addresses are not fetched.
    const auto valid = RunCommand("appstreamcli validate --no-net " + Metainfo(), *dir_);
    EXPECT_EQ(valid.exitCode, 0) << valid.out << valid.err;
    const std::string xml = ReadFile(Metainfo());
    // The space after names such as `<screenshot ` and `<release ` asks for an element with
    // attributes; the enclosing `<screenshots>` and `<releases>` do not satisfy it. The launchable
    // must name the desktop entry that the package installs.
    for (const char* element : {"<summary>", "<description>", "<screenshot ", "<content_rating ", "<release ",
                                "<launchable type=\"desktop-id\">crowdburst.desktop</launchable>"})
        EXPECT_NE(xml.find(element), std::string::npos) << element;
}

TEST_F(Package, TheManualPageDescribesEveryOptionOfHelp) {
    const auto page = RunCommand("gzip -dc " + Root() + "/usr/share/man/man6/crowdburst.6.gz", *dir_);
    ASSERT_EQ(page.exitCode, 0) << page.err;
    // The options are the tags of the page's list (the line after .TP or .TQ), written in roff with
    // escaped hyphens (\-\-frames).
    const std::string text = std::regex_replace(page.out, std::regex(R"(\\-)"), "-");
    // An option must start the line or follow a space, quote or comma, so the `-render` inside
    // `--no-render` is not taken for one. From `.B -h, --help` group 1 gives `-h` and then
    // `--help`.
    const std::regex option(R"((?:^|[ ",])(--?[a-z][-a-z]*))");
    std::set<std::string> documented;
    std::istringstream lines(text);
    // `before` is updated in the loop's step, which `continue` runs too, so it is the preceding
    // line on every pass. It starts empty, so the first line is never taken for a tag.
    for (std::string line, before; std::getline(lines, line); before = line) {
        if (before != ".TP" && before != ".TQ") continue;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), option); it != std::sregex_iterator();
             ++it)
            documented.insert((*it)[1]);
    }

    const auto help = RunCommand(Root() + "/usr/games/crowdburst --help", *dir_);
    ASSERT_EQ(help.exitCode, 0);
    const std::regex optionInHelp(R"((?:^|,)(--?[a-z][-a-z]*))");  // "-h,--help", "--autoplay{aim}"
    std::istringstream in(help.out);
    int options = 0;
    for (std::string line; std::getline(in, line);) {
        // Option lines are indented by exactly two spaces; headings and the more deeply indented
        // description lines are passed over.
        if (!line.starts_with("  -")) continue;
        // Cuts at the first space or brace: "  -h,--help  ..." gives "-h,--help", and "
        // --autoplay{aim,...}" gives "--autoplay", so the commas between choices never reach the
        // search. With neither present, the rest of the line is taken.
        const std::string names = line.substr(2, line.find_first_of(" {", 2) - 2);
        // Each spelling is checked and counted by itself, so `-h,--help` adds two. The check goes
        // one way: the page may describe options that the help does not list.
        for (auto it = std::sregex_iterator(names.begin(), names.end(), optionInHelp);
             it != std::sregex_iterator(); ++it, ++options)
            EXPECT_TRUE(documented.contains((*it)[1])) << (*it)[1] << " is not in the manual page";
    }
    // If the help's layout changed so that no line was recognised, the loop would check nothing
    // and pass; this minimum makes that a failure.
    EXPECT_GT(options, 20) << help.out;
}

}  // namespace
