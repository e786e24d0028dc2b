// check_content on small asset folders: good content passes, each broken level rule is one line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

// The fixture writes small JSON files into one temporary folder, runs the checker on it through
// the shell, and hands back the exit code with all the text printed. Level builds the JSON of a
// valid level from a few numbers, and the tests break one rule at a time by changing those numbers
// or the LevelItem fields. Files stay in place between two checks in the same test, so a test that
// checks twice overwrites the file it wants to change.
struct Checked {
    int exitCode = -1;
    std::string out;
};

class CheckContentTest : public ::testing::Test {
protected:
    // `path` is relative to the assets folder. An existing file is replaced, and the stream is
    // closed on return, so Check sees the full text.
    void Write(const std::string& path, const std::string& text) {
        const auto full = std::filesystem::path(assets.path()) / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full) << text;
    }
    // Sends stderr to the same file as stdout, so an exact comparison of `out` also catches stray
    // error output. The 2>&1 must stay after the redirection, or stderr would still go to the
    // terminal.
    Checked Check() {
        const std::string out = dir.File("out.txt");
        const std::string command =
            std::string(CROWDBURST_CHECK_CONTENT) + " --assets " + assets.path() + " >" + out + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(out);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())};
    }
    // A level with `stages` stage cameras plus the overview, `grounds` grounds and the given LevelItem
    // fields replacing the defaults: a target with its move gate for each stage but the last, whose dye
    // door and reward box end the course.
    static std::string Level(int stages, int grounds, const std::string& itemFields = "") {
        std::string cameras, cameraList, groundNodes, groundList, course;
        // Runs to `stages` inclusive, which gives one camera more than there are stages: Level(3,
        // 3) lists Stage0, Stage1, Stage2 and Overview, while Level(0, 0) lists only Overview.
        for (int i = 0; i <= stages; ++i) {
            const std::string name = i == stages ? "Overview" : "Stage" + std::to_string(i);
            // The overview looks down on the whole course from behind its start.
            const std::string pose =
                i == stages ? R"("position": [0, 30, -20], "rotation": [45, 0, 0], )" : "";
            // The comma goes before every entry but the first, so the joined text is a valid JSON
            // array for any count.
            cameras += std::string(i ? "," : "") + R"({ "name": ")" + name + R"(", "active": false, )" +
                       pose + R"("components": [ { "type": "VirtualCamera" } ] })";
            // The entries are paths from the level's root, so "Cameras/" and "Grounds/" must match
            // the names of the child nodes put together at the end.
            cameraList += std::string(i ? "," : "") + "\"Cameras/" + name + "\"";
        }
        // Counted apart from the stages, so that a test can ask for a level with too few grounds.
        for (int i = 0; i < grounds; ++i) {
            groundNodes += std::string(i ? "," : "") + R"({ "name": "G)" + std::to_string(i) +
                           R"(", "components": [ { "type": "BoxCollider" } ] })";
            groundList += std::string(i ? "," : "") + "\"Grounds/G" + std::to_string(i) + "\"";
        }
        // Makes one pair fewer than there are stages, and none for a single stage. With 3 stages
        // the targets stand at z 20 and 40, and the door at 60.
        for (int i = 0; i + 1 < stages; ++i) {
            // Kept as whole-number text because the gate's position appends ".5" to it: "20"
            // becomes 20.5, just behind the target at 20.
            const std::string z = std::to_string(20 * (i + 1));
            course +=
                R"({ "name": "T)" + std::to_string(i) + R"(", "position": [0, 0, )" + z +
                R"(], "components": [ { "type": "BoxCollider" }, { "type": "Targe" } ] },
                        { "name": "Gate)" +
                std::to_string(i) + R"(", "position": [0, 0, )" + z +
                R"(.5], "components": [ { "type": "BoxCollider", "isTrigger": true }, { "type": "AddPointNumber" } ] },)";
        }
        const std::string end = std::to_string(20 * stages);
        // Each target and gate pair ends with a comma, and this last piece has none, so the door
        // and the box must stay at the end of the list. For 3 stages the door is at z 60, the box
        // at 60.5 and the End point at 60.9.
        course +=
            R"({ "name": "Door", "position": [0, 0, )" + end +
            R"(], "components": [ { "type": "BoxCollider", "isTrigger": true }, { "type": "DyeDoor" } ] },
                    { "name": "Box", "position": [0, 0, )" +
            end + R"(.5], "components": [ { "type": "BoxCollider" }, { "type": "BoxReward" } ] })";
        // Replaces both default fields at once, so a caller that changes one has to supply the
        // other as well, or the level breaks two rules.
        const std::string fields =
            itemFields.empty() ? R"("pointNumber": 5, "targeContainer": ["Targets/End"])" : itemFields;
        return R"({ "name": "Level", "components": [ { "type": "LevelItem", "cameraContainer": [)" +
               cameraList + R"(], "GroundContainer": [)" + groundList + "], " + fields +
               R"( } ], "children": [ { "name": "Cameras", "children": [)" + cameras +
               R"(] }, { "name": "Grounds", "children": [)" + groundNodes +
               R"(] }, { "name": "Course", "children": [)" + course +
               R"(] }, { "name": "Targets", "children": [ { "name": "End", "position": [0, 0, )" + end +
               R"(.9] } ] } ] })";
    }

    testing_support::TempDir assets;
    // Holds the captured output, apart from the assets, so that out.txt never lies in the folder
    // being checked.
    testing_support::TempDir dir;
};

TEST_F(CheckContentTest, GoodContentPasses) {
    // The smallest valid level: one stage, hence two cameras, one ground, and a course with just
    // the door and the box.
    Write("levels/level_01.json", Level(1, 1));
    Write("levels/level_02.json", Level(3, 3));
    Write("templates/ball.json",
          R"({ "name": "Ball", "components": [ { "type": "SphereCollider", "radius": 0.5 } ] })");
    Write("scenes/boot.json", R"({ "name": "boot", "objects": [ { "template": "templates/ball.json" } ] })");
    const Checked r = Check();
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // The count covers the two levels, the template and the boot scene.
    EXPECT_NE(r.out.find("check_content: 4 files, 0 problems"), std::string::npos) << r.out;
}

TEST_F(CheckContentTest, EachBrokenLevelRuleIsOneLine) {
    struct Case {
        std::string level;
        std::string line;
    };
    // Each level breaks a single rule, because the test expects exactly one problem. The number of
    // stages is the number of cameras less one: Level(3, 2) has 4 cameras, so 3 stages, but only 2
    // grounds. Level(0, 0) has no stages and no grounds, so only its camera count is wrong.
    const Case cases[] = {
        {Level(0, 0),
         "content: assets/levels/level_01.json:/components/0/cameraContainer: expected at least two "
         "cameras (the first stage's, then the overview), got 1"},
        {Level(3, 2),
         "content: assets/levels/level_01.json:/components/0/GroundContainer: expected a ground for each "
         "of the 3 stages, got 2"},
        {Level(1, 1, R"("pointNumber": 5, "targeContainer": [])"),
         "content: assets/levels/level_01.json:/components/0/targeContainer: expected at least one target "
         "point (people walk to the last)"},
        {Level(1, 1, R"("pointNumber": 0, "targeContainer": ["Targets/End"])"),
         "content: assets/levels/level_01.json:/components/0/pointNumber: expected at least one move at the "
         "start, "
         "got 0"},
        {Level(1, 1, R"("pointNumber": 5, "targeContainer": [null])"),
         "content: assets/levels/level_01.json:/components/0/targeContainer/0: expected a target point, got "
         "null"},
        {R"({ "name": "Level", "children": [] })",
         "content: assets/levels/level_01.json: expected a LevelItem on the level's root object"},
        {R"({ "name": "Level", "components": [ { "type": "LevelItem", "pointNumber": 3, "targeContainer": ["."],
              "GroundContainer": ["G"], "cameraContainer": ["A", "B"] } ],
              "children": [ { "name": "A" }, { "name": "B", "components": [ { "type": "VirtualCamera" } ] },
                            { "name": "G", "components": [ { "type": "BoxCollider" } ] } ] })",
         "content: assets/levels/level_01.json:/components/0/cameraContainer/0: expected a virtual camera; "
         "'A' has no "
         "VirtualCamera"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Overwrites the same file in each round, so the folder holds one file and the summary
        // reads "1 file".
        Write("levels/level_01.json", c.level);
        const Checked r = Check();
        EXPECT_EQ(r.exitCode, 1);
        // Compares the whole output, so a second problem or any extra line fails the case.
        EXPECT_EQ(r.out, c.line + "\ncheck_content: 1 file, 1 problem\n");
    }
}

TEST_F(CheckContentTest, LoaderErrorsAreReportedOncePerLine) {
    Write("templates/person.json",
          R"({ "name": "Person", "components": [ { "type": "SphereCollider", "radius": "big" } ] })");
    // The broken template is met on its own and twice more through this one, yet its line must
    // appear once.
    Write("templates/crowd.json", R"({ "name": "Crowd", "children": [ { "template": "templates/person.json" },
                                                                     { "template": "templates/person.json" } ] })");
    const Checked r = Check();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out,
              "content: assets/templates/person.json:/components/0/radius: expected a number, got \"big\"\n"
              "check_content: 2 files, 1 problem\n");
}

}  // namespace

namespace {

// The levels folder is absent here, so the template can only be held to the level rules through
// the LevelManager's list.
TEST_F(CheckContentTest, TheGameScenesLevelListMustNameLevels) {
    // A template the LevelManager plays is held to the level rules wherever it lives.
    Write("templates/not_a_level.json", R"({ "name": "Prop" })");
    Write("scenes/game.json", R"({ "name": "game", "objects": [
        { "name": "LevelManager", "components": [ { "type": "LevelManager",
          "levelPrefabContainer": ["templates/not_a_level.json"] } ] } ] })");
    Checked r = Check();
    EXPECT_EQ(r.exitCode, 1);
    // Searches for the line and does not compare the whole output, which leaves room for other
    // problems in so bare a game scene. The newline at the end makes sure the message stops there.
    EXPECT_NE(
        r.out.find(
            "content: assets/templates/not_a_level.json: expected a LevelItem on the level's root object\n"),
        std::string::npos)
        << r.out;

    // Replaces the scene, so the template is still in the folder but no list names it any more.
    Write("scenes/game.json", R"({ "name": "game", "objects": [
        { "name": "LevelManager", "components": [ { "type": "LevelManager", "levelPrefabContainer": [] } ] } ] })");
    r = Check();
    EXPECT_NE(
        r.out.find(
            "content: assets/scenes/game.json:/objects/0/components/0/levelPrefabContainer: expected at "
            "least one level template\n"),
        std::string::npos)
        << r.out;
}

}  // namespace
