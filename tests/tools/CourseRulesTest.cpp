// The course rules of the content check, one broken level per rule: a small two-stage course built from
// the shipped course templates passes clean, and each row breaks exactly one rule of it and gets exactly
// one problem line naming the file, the JSON pointer and what was expected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/Runtime.h"
#include "game/GameComponents.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "tools/contentcheck/ContentCheck.h"

using nlohmann::json;

namespace {

namespace fs = std::filesystem;

// Two stages: the first ends at a target with its move gate 5 m ahead; the last stretch runs through a
// dye door to the reward box, and people walk to a point 2 m inside the box. The cameras are the
// shipped levels' stage poses, and the gate's sign hangs low as theirs does.
const char* const kCourse = R"({
  "name": "Level",
  "components": [ { "type": "LevelItem", "pointNumber": 2,
    "cameraContainer": ["Cameras/Stage0", "Cameras/Stage1", "Cameras/Overview"],
    "targeContainer": ["Targets/End"], "GroundContainer": ["Grounds/Ground0", "Grounds/Ground1"] } ],
  "children": [
    { "name": "Cameras", "children": [
      { "name": "Stage0", "active": false, "position": [0, 15, -4], "rotation": [50, 0, 0],
        "components": [ { "type": "VirtualCamera", "fieldOfView": 60 } ] },
      { "name": "Stage1", "active": false, "position": [0, 17, 22], "rotation": [37, 0, 0],
        "components": [ { "type": "VirtualCamera", "fieldOfView": 60 } ] },
      { "name": "Overview", "active": false, "position": [0, 46.5, -18], "rotation": [58, 0, 0],
        "components": [ { "type": "VirtualCamera", "fieldOfView": 60 } ] } ] },
    { "name": "Grounds", "children": [
      { "name": "Ground0", "template": "templates/course/ground.json", "position": [0, 0, 1], "scale": [1, 1, 18] },
      { "name": "Ground1", "template": "templates/course/ground.json", "position": [0, 0, 27], "scale": [1, 1, 14],
        "components": [ { "type": "BoxCollider", "enabled": false } ] } ] },
    { "name": "Course", "children": [
      { "name": "Target0", "template": "templates/course/target.json", "position": [0, 0, 13],
        "components": [ { "type": "Targe", "needPeopleNumber": 8 } ] },
      { "name": "Gate0", "template": "templates/course/gate.json", "position": [0, 0, 18],
        "components": [ { "type": "AddPointNumber", "addNumber": 3 } ],
        "overrides": { "Sign": { "position": [0, 2, 0] } } },
      { "name": "DyeDoor", "template": "templates/course/dye_door.json", "position": [0, 0, 36] },
      { "name": "RewardBox", "template": "templates/course/reward_box.json", "position": [0, 0, 60] } ] },
    { "name": "Targets", "children": [ { "name": "End", "position": [0, 0, 62] } ] } ]
})";

// Relative to the assets root; used both to write the level and to build the expected lines, so
// the two agree.
const std::string kFile = "levels/level_01.json";

// The child of `node` named `name`.
json& Child(json& node, const std::string& name) {
    // The first child of that name wins. The reference points into the level itself, so a change
    // through it edits the course.
    for (json& child : node["children"])
        if (child.value("name", "") == name) return child;
    // A misspelt name stops the test here instead of leaving the course unbroken.
    throw std::runtime_error("no child named " + name);
}

// The node at a path of names from the level's root ("Course/Gate0").
json& At(json& level, const std::string& path) {
    json* node = &level;
    // "Course/Gate0" has 12 characters: the first turn takes 0 to 6 and the next starts at 7. No
    // further slash is found, so the end is clamped to 12, and from becomes 13, which ends the
    // loop.
    for (size_t from = 0; from <= path.size();) {
        const size_t to = std::min(path.find('/', from), path.size());
        node = &Child(*node, path.substr(from, to - from));
        from = to + 1;
    }
    return *node;
}

// Its children are, in order, Target0, Gate0, DyeDoor and RewardBox. It is the root's third child,
// hence /children/2 in the expected pointers.
json& Course(json& level) {
    return Child(level, "Course");
}

// The LevelItem entry, /components/0 in the expected pointers.
json& Item(json& level) {
    return level["components"][0];
}

// Erases the first entry that equals the value or is an object of that name, so it serves lists of
// paths and lists of children alike. Later entries move down one place, and their pointers with
// them: without DyeDoor the reward box is reported at /children/2/children/2, not 3.
void Remove(json& list, const json& value) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == value || (it->is_object() && it->value("name", "") == value)) {
            // Erasing invalidates the iterator, so the loop has to end here.
            list.erase(it);
            return;
        }
    throw std::runtime_error("nothing to remove: " + value.dump());
}

// A hazard patch of the shipped template, `scale` times its 1.6 m square, at (x, 0, z).
json Hazard(const std::string& name, float x, float z, float scaleX) {
    // Only the width follows scaleX: 4.6 gives 1.6 * 4.6 = 7.36 across, 3.68 to each side. On a
    // lane from x -3.8 to 3.8 that leaves the gap of 0.12 which HazardAcrossTheLane expects.
    return {{"name", name},
            {"template", "templates/course/hazard.json"},
            {"position", {x, 0, z}},
            {"scale", {scaleX, 1, 1}}};
}

// A block of the shipped wall template, `width` by `length`, centred at (x, 0, z).
json Wall(const std::string& name, float x, float z, float width, float length) {
    // The division takes the template as 0.5 wide and 1 long, so a width of 2.5 becomes a scale of
    // 5 while the length is used as it is.
    return {{"name", name},
            {"template", "templates/course/wall.json"},
            {"position", {x, 0, z}},
            {"scale", {width / 0.5f, 1, length}}};
}

// An assets folder with the shipped templates and one level, the course.
class CourseAssets {
public:
    // Writes the level as it stands now, so a test must finish editing its JSON first.
    explicit CourseAssets(const json& level) {
        fs::copy(fs::path(CROWDBURST_SOURCE_ASSETS) / "templates", dir_.File("templates"),
                 fs::copy_options::recursive);
        // An output stream does not create missing folders.
        fs::create_directories(dir_.File("levels"));
        // The stream is a temporary, so the file is flushed and closed by the end of the
        // statement, before the check reads it.
        std::ofstream(dir_.File(kFile)) << level.dump(2);
    }
    const std::string& path() const { return dir_.path(); }
    // Adds or replaces a file in the temporary copy only; the shipped assets stay as they are.
    void Write(const std::string& file, const json& content) const {
        std::ofstream(dir_.File(file)) << content.dump(2);
    }

private:
    // The folder is deleted with this object, which therefore has to outlive the check that reads
    // it.
    testing_support::TempDir dir_;
};

// What the content check finds in the assets folder, as the game's start-up check runs it.
std::vector<std::string> Check(const CourseAssets& assets) {
    engine::RuntimeOptions options;
    options.assetRoot = assets.path();
    options.headless = options.noRender = true;
    options.hapticDevice = false;
    std::string error;
    auto runtime = engine::Runtime::Create(options, game::RegisterGameComponents, &error);
    // A failed start is returned like a problem line, so the test's comparison fails and prints
    // the reason.
    if (!runtime) return {"no runtime: " + error};
    return tools::CheckAllContent(runtime->content(), runtime->engine().scene(), assets.path()).problems;
}

// A problem line; an empty pointer is the whole file.
std::string Problem(const std::string& pointer, const std::string& expected) {
    // A pointer of /components/0/pointNumber gives "content:
    // assets/levels/level_01.json:/components/0/pointNumber: " and then the expectation; an empty
    // one drops its colon too.
    return "content: assets/" + kFile + (pointer.empty() ? "" : ":" + pointer) + ": " + expected;
}

// One row of the table: a change to a freshly parsed course and the full line it must lead to. The
// name becomes part of a test name, so it must be unique and made of letters and digits.
struct BrokenRule {
    const char* name;
    std::function<void(json&)> breakIt;
    std::string problem;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in BrokenRule's
// namespace; failures then show the row's name instead of its bytes.
void PrintTo(const BrokenRule& rule, std::ostream* out) {
    *out << rule.name;
}

class CourseRule : public ::testing::TestWithParam<BrokenRule> {};

// The baseline for the rows: since the unbroken course gives no problem, the one a row gets comes
// from its own change.
TEST(CourseRules, TheCoursePassesClean) {
    EXPECT_EQ(Check(CourseAssets(json::parse(kCourse))), std::vector<std::string>{});
}

// Parsing anew keeps one row's change out of the next. The whole list is compared, so an extra
// problem fails the test just as a missing one does.
TEST_P(CourseRule, IsOneProblemWithFilePointerAndWhatWasExpected) {
    json level = json::parse(kCourse);
    GetParam().breakIt(level);
    EXPECT_EQ(Check(CourseAssets(level)), std::vector<std::string>{GetParam().problem});
}

// Shared by the rows where the gate is gone and where it lies behind the target; both are reported
// at the target.
const std::string kNoGate =
    "expected a move gate ahead of target 'Target0' within 30 units of its drive (its moves and its stop)";
// Shared by the rows where the door is gone and where it lies behind the box; both are reported at
// the box.
const std::string kNoDoor =
    "expected a dye door between the last target and the reward box: the box counts only people dyed there";

// Ends in a separator because each row appends which part is out of view.
const std::string kOverview =
    "expected the last camera, the overview 'Overview', to show the whole course at 1080x1920; ";

const std::string kHandOver =
    "expected the hazards after target 'Target0' beyond the reach of the crowd that walks on from it while "
    "input is off (6 s at 4 units a second from z 14.33: z 38.83); ";

const std::string kUnderTheHud = "expected label 'Label' (\"10\") clear of the HUD's ";

const BrokenRule kBrokenRules[] = {
    {"StageCameraMissing", [](json& l) { Remove(Item(l)["cameraContainer"], "Cameras/Stage1"); },
     Problem("/components/0/cameraContainer",
             "expected 3 cameras (one for each of the 2 stages, then the overview), got 2")},
    {"OverviewShortOfTheBox",
     [](json& l) {
         At(l, "Cameras/Overview")["position"] = {0, 25, -10};
     },
     Problem("/components/0/cameraContainer/2", kOverview + "the reward box is off the screen")},
    {"OverviewPastTheStart",
     [](json& l) {
         At(l, "Cameras/Overview")["position"] = {0, 46.5, 10};
     },
     Problem("/components/0/cameraContainer/2", kOverview + "the near end of 'Ground0' is off the screen")},
    {"GroundMissing", [](json& l) { Remove(Item(l)["GroundContainer"], "Grounds/Ground1"); },
     Problem("/components/0/GroundContainer", "expected a ground for each of the 2 stages, got 1")},
    {"GroundTooMany",
     [](json& l) {
         Child(l, "Grounds")["children"].push_back(
             {{"name", "Ground2"}, {"template", "templates/course/ground.json"}, {"position", {0, 0, 50}}});
         Item(l)["GroundContainer"].push_back("Grounds/Ground2");
     },
     Problem("/components/0/GroundContainer",
             "expected one ground for each of the 2 stages (the last stretch is one), got 3")},
    {"GateMissing", [](json& l) { Remove(Course(l)["children"], "Gate0"); },
     Problem("/children/2/children/0", kNoGate)},
    {"GateBehindTheTarget",
     [](json& l) {
         At(l, "Course/Gate0")["position"] = {0, 0, 9};
     },
     Problem("/children/2/children/0", kNoGate)},
    {"RewardBoxMissing", [](json& l) { Remove(Course(l)["children"], "RewardBox"); },
     Problem("", "expected a reward box (BoxReward) after the last stage: only the box completes a level")},
    {"RewardBoxBeforeTheLastTarget",
     [](json& l) {
         At(l, "Course/RewardBox")["position"] = {0, 0, 8};
     },
     Problem("/children/2/children/3", "expected the reward box beyond the last target (z 13), got z 8")},
    {"DyeDoorMissing", [](json& l) { Remove(Course(l)["children"], "DyeDoor"); },
     Problem("/children/2/children/2", kNoDoor)},
    {"DyeDoorBehindTheBox",
     [](json& l) {
         At(l, "Course/DyeDoor")["position"] = {0, 0, 64};
     },
     Problem("/children/2/children/3", kNoDoor)},
    {"EndPointShortOfTheBoxFront",
     [](json& l) {
         At(l, "Targets/End")["position"] = {0, 0, 58};
     },
     Problem("/components/0/targeContainer/0",
             "expected the last target point beyond the reward box's front (z 58.4) so people walk into the "
             "box, got z 58")},
    {"EndPointBesideTheBox",
     [](json& l) {
         At(l, "Targets/End")["position"] = {2, 0, 62};
     },
     Problem(
         "/components/0/targeContainer/0",
         "expected the last target point within the reward box's width (x -1.6 to 1.6) so people walk into "
         "the box, got x 2")},
    {"RewardBoxBesideTheLane",
     [](json& l) {
         At(l, "Course/RewardBox")["position"] = {6, 0, 60};
         At(l, "Targets/End")["position"] = {6, 0, 62};
     },
     Problem("/children/2/children/3", "expected the reward box on the lane (x -3.8 to 3.8), got x 6")},
    {"NoMovesAtTheStart", [](json& l) { Item(l)["pointNumber"] = 0; },
     Problem("/components/0/pointNumber", "expected at least one move at the start, got 0")},
    {"NobodyNeeded", [](json& l) { At(l, "Course/Target0")["components"][0]["needPeopleNumber"] = 0; },
     Problem("/children/2/children/0/components/0/needPeopleNumber",
             "expected at least one person needed, got 0")},
    {"NeedBeyondTheMoves", [](json& l) { At(l, "Course/Target0")["components"][0]["needPeopleNumber"] = 93; },
     Problem("/children/2/children/0/components/0/needPeopleNumber",
             "expected a need the moves can meet: 2 moves release at most 92 people, got 93")},
    // Target0's front is 4.3 units short of its gate's trigger; 40 arrivals may creep it 4.68. A target
    // that stands in its gate's trigger has the room until its back leaves the trigger's far side.
    {"NeedCreepsIntoTheGate",
     [](json& l) { At(l, "Course/Target0")["components"][0]["needPeopleNumber"] = 40; },
     Problem(
         "/children/2/children/0/components/0/needPeopleNumber",
         "expected a need that target 'Target0' takes in before it creeps beyond the reach of its move gate "
         "'Gate0' (4.3 units of room): at most 36 people, got 40, which may creep it 4.68 units")},
    {"NeedCreepsOutOfTheGateItStandsIn",
     [](json& l) {
         At(l, "Course/Gate0")["position"] = {0, 0, 13.5};
         At(l, "Course/Target0")["components"][0]["needPeopleNumber"] = 12;
     },
     Problem(
         "/children/2/children/0/components/0/needPeopleNumber",
         "expected a need that target 'Target0' takes in before it creeps beyond the reach of its move gate "
         "'Gate0' (1.2 units of room): at most 10 people, got 12, which may creep it 1.42 units")},
    {"HazardAcrossTheLane", [](json& l) { Course(l)["children"].push_back(Hazard("Spikes", 0, 6, 4.6f)); },
     Problem("/children/2/children/4",
             "expected hazards to leave a way through the lane (0.8 wide); at z 6 the widest gap is 0.12")},
    {"HazardFillsTheNarrowedLane",
     [](json& l) {
         for (const float side : {-1.0f, 1.0f})
             Course(l)["children"].push_back(
                 Wall(side < 0 ? "BlockLeft" : "BlockRight", side * 2.55f, 6, 2.5f, 6));
         Course(l)["children"].push_back(Hazard("Spikes", 0, 6, 1));
     },
     Problem("/children/2/children/6",
             "expected hazards to leave a way through the lane (0.8 wide); at z 6 the widest gap is 0.5")},
    // Target0's front stands at 14.33 once 8 arrivals have crept it on; in the 6 s before input is back
    // the crowd walks 24 units beyond, and a person reaches half a unit ahead: 38.83. A spinning bar is
    // reckoned by the disc it sweeps.
    {"HazardInTheCrowdsWalkWhileInputIsOff",
     [](json& l) { Course(l)["children"].push_back(Hazard("Spikes", 0, 30, 1)); },
     Problem("/children/2/children/4", kHandOver + "hazard 'Spikes' reaches back to z 29.2")},
    {"SpinnerSweepsIntoTheCrowdsWalk",
     [](json& l) {
         Course(l)["children"].push_back({{"name", "Spinner"},
                                          {"template", "templates/course/spinner.json"},
                                          {"position", {0, 0, 40.5}}});
     },
     Problem("/children/2/children/4", kHandOver + "hazard 'Spinner' reaches back to z 38.79")},
    // Looked down on from straight above, a person at Target0 is a few pixels tall on a 540x960 phone,
    // while the target's number, facing the camera, stays big.
    {"PersonTooSmallAtItsTarget",
     [](json& l) {
         At(l, "Cameras/Stage0")["position"] = {0, 24, 9};
         At(l, "Cameras/Stage0")["rotation"] = {85, 0, 0};
     },
     Problem("/components/0/cameraContainer/0",
             "expected a person at least 12 px tall at target 'Target0' in camera 'Stage0' at 540x960, got "
             "5.9 px: bring the camera closer or narrow its view")},
    {"TargetDigitsTooSmall",
     [](json& l) {
         At(l,
            "Course/Target0")["overrides"]["Label"]["components"] = {{{"type", "TextMesh"}, {"size", 0.8}}};
     },
     Problem("/children/2/children/0",
             "expected the digits of target 'Target0' in camera 'Stage0' at 540x960 at least 24 px tall, got "
             "23.5 "
             "px: a bigger label or a closer camera")},
    {"LabelInTheTopBand",
     [](json& l) {
         At(l, "Course/Target0")["overrides"]["Label"]["position"] = {0, 7, 0};
     },
     Problem("/children/2/children/0", kUnderTheHud +
                                           "'LevelBackground' in camera 'Stage0' at 540x960; it sits at "
                                           "222..318 x 57..135 px from the top left")},
    {"LabelOverTheUpgradeRow",
     [](json& l) {
         At(l, "Cameras/Stage0")["position"] = {0, 15, 8};
     },
     Problem("/children/2/children/0", kUnderTheHud + "'SpeedUp' in camera 'Stage0' at 540x960; it sits at "
                                                      "206..334 x 707..810 px from the top left")},
    // An overview that looks a little higher shows the reward box's label under the BALLS pill.
    {"LabelUnderTheBallsPillInTheOverview",
     [](json& l) {
         At(l, "Cameras/Overview")["rotation"] = {53, 0, 0};
     },
     Problem(
         "/children/2/children/3",
         "expected label 'Label' (\"BONUS\") clear of the HUD's 'Move' in camera 'Overview' at 540x960; it "
         "sits at 256..284 x 102..111 px from the top left")},
};

INSTANTIATE_TEST_SUITE_P(Rules, CourseRule, ::testing::ValuesIn(kBrokenRules),
                         [](const auto& info) { return std::string(info.param.name); });

// A need that comes from a target's template is reported at the target, the field being nowhere in
// the level's file.
TEST(CourseRules, ANeedFromTheTemplateIsReportedAtTheTarget) {
    json level = json::parse(kCourse);
    json& target = At(level, "Course/Target0");
    target["template"] = "templates/course/crowded_target.json";
    // These components hold the need of 8; without them the level's file states no need and the
    // template's is the only one.
    target.erase("components");
    const CourseAssets assets(level);
    json crowded =
        json::parse(std::ifstream(std::string(CROWDBURST_SOURCE_ASSETS) + "/templates/course/target.json"));
    // 100 is above the 92 people that the course's 2 moves can release.
    for (json& component : crowded["components"])
        if (component["type"] == "Targe") component["needPeopleNumber"] = 100;
    // The level already names this template, so the file has to be in place before the check runs.
    assets.Write("templates/course/crowded_target.json", crowded);
    EXPECT_EQ(Check(assets),
              std::vector<std::string>{
                  Problem("/children/2/children/0",
                          "expected a need the moves can meet: 2 moves release at most 92 people, got 100")});
}

// Moves at the top of an integer's range are refused at their field; the needs check does not overflow
// on them and blame the target with a negative figure.
TEST(CourseRules, HugeMovesAreBlamedAtTheirFieldNotAtTheNeeds) {
    json level = json::parse(kCourse);
    Item(level)["pointNumber"] = 2147483647;
    const std::vector<std::string> problems = Check(CourseAssets(level));
    for (const std::string& p : problems) EXPECT_EQ(p.find("needPeopleNumber"), std::string::npos) << p;
    EXPECT_EQ(problems,
              std::vector<std::string>{Problem("/components/0/pointNumber",
                                               "expected an integer from 0 to 1000, got 2147483647")});
}

// The check_content program prints the same line for a broken course, and its exit code says so.
TEST(CourseRules, TheProgramPrintsTheProblemAndFails) {
    json level = json::parse(kCourse);
    At(level, "Course/Target0")["components"][0]["needPeopleNumber"] = 93;
    const CourseAssets assets(level);
    // A folder of its own for the captured output, which keeps those files out of the assets being
    // checked.
    const testing_support::TempDir dir;
    const auto run = testing_support::RunCommand(
        std::string(CROWDBURST_CHECK_CONTENT) + " --assets " + assets.path(), dir);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const std::string problem =
        Problem("/children/2/children/0/components/0/needPeopleNumber",
                "expected a need the moves can meet: 2 moves release at most 92 people, got 93");
    // The first line with its newline. If there is no newline at all, npos + 1 wraps to 0 and the
    // empty string fails the comparison.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), problem + "\n");
    // The problem line and the summary, nothing else.
    EXPECT_EQ(testing_support::LineCount(run.out), 2) << run.out;
    // The number of files is left open, so adding a template does not break the test; the newline
    // right after "problem" rules out a plural.
    EXPECT_NE(run.out.find(" files, 1 problem\n"), std::string::npos) << run.out;
}

}  // namespace
