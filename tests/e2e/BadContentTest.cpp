// Bad content files, one row per fault: the checker prints the one exact line (file, JSON pointer, what
// was expected), and the game refuses to start on the same content with that line on stderr and exit
// code 2, without crashing. Most rows add one file to a small assets folder; the game scene rows edit a
// copy of the shipped assets.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// What one run of a program left behind, kept in memory so that it outlives the files it was read
// from.
struct Outcome {
    int exitCode = -1;  // -1: killed by a signal
    std::string out, err;
};

// Reads the whole file byte for byte. A file that cannot be opened gives an empty string, so
// output that was never written shows up as a failed line check.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the program through the shell with its two streams sent to files in the test's folder. A
// later run in the same folder overwrites out.txt and err.txt, so their text is copied into the
// Outcome before returning. The arguments are joined without quoting, so paths must hold no spaces
// or shell characters.
Outcome RunCommand(const std::string& program, const std::string& args, const testing_support::TempDir& dir) {
    const std::string out = dir.File("out.txt"), err = dir.File("err.txt");
    const int status = std::system((program + " " + args + " >" + out + " 2>" + err).c_str());
    // std::system gives a wait status, not the exit code: on Linux an exit with 2 comes back as
    // 512, and WEXITSTATUS takes the 2 out of it. A shell that outlives a crashed program reports
    // 128 plus the signal instead, 139 for a segmentation fault; neither that nor -1 can pass for
    // the 1 and 2 the test expects.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
}

// Matches whole lines only, so a message with extra words before or after it does not count. In
// "a\nbc\n" the line "bc" is found and "b" is not.
bool HasLine(const std::string& text, const std::string& line) {
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (l == line) return true;
    return false;
}

struct BadContent {
    // Also the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores, as GoogleTest demands.
    const char* name;
    bool shipped;  // start from a copy of the shipped assets (else: an empty boot scene only)
    // Writes the fault into the assets folder; `outside` is a folder beside it.
    std::function<void(const fs::path& assets, const fs::path& outside)> make;
    std::string line;  // the checker's line; OUTSIDE stands for the outside folder
    // When false, further problems may be reported beside the line and their number is not
    // checked.
    bool only;         // the only problem found
};

// GoogleTest finds this overload by the argument's type and shows a failing row by its name;
// without it the row would be printed as raw bytes.
void PrintTo(const BadContent& c, std::ostream* out) {
    *out << c.name;
}

// Makes the folders on the way, since an assets folder started from nothing has no templates/ or
// scenes/ yet. A file already there is replaced, which is how an edited scene takes the place of
// the copied one.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file under templates/ with `text`.
std::function<void(const fs::path&, const fs::path&)> Template(std::string text) {
    // The text is captured by value because the row is run long after Template has returned.
    return [text](const fs::path& assets, const fs::path&) { Write(assets / "templates/bad.json", text); };
}

// Edits the copy of the shipped game scene: `edit` gets each root object.
std::function<void(const fs::path&, const fs::path&)> GameScene(std::function<void(json& object)> edit) {
    // The work waits until the test calls `make`, so the scene read here is that test's own copy
    // and the shipped file stays as it is.
    return [edit](const fs::path& assets, const fs::path&) {
        json scene = json::parse(Slurp((assets / "scenes/game.json").string()));
        // The edit gets every root object and has to pick its own by name. If the name matches
        // none, the scene stays as it was and the test fails for want of the expected line.
        for (json& object : scene["objects"]) edit(object);
        // Arrays keep their order through parsing and dumping, so a pointer such as /objects/0
        // still means the same object; the keys inside an object come out sorted.
        Write(assets / "scenes/game.json", scene.dump(2));
    };
}

// "content: assets/templates/bad.json:<pointer>: <message>"
std::string Bad(const std::string& pointer, const std::string& message) {
    // Bad("/scale", "too big") gives "content: assets/templates/bad.json:/scale: too big". The
    // line starts at the assets folder's own name, although the programs are given the full path
    // to it.
    return "content: assets/templates/bad.json:" + pointer + ": " + message;
}

// The lines quote a number as it prints after parsing, not as the file spells it: 1e30 becomes
// 1e+30 and 1e23 becomes 9.999999999999999e+22, while 2147483648 keeps its digits. A pointer goes
// down to the element at fault, so size [1, 1, -2] is reported at /size/2, but a rule about the
// whole vector, such as a scale with a zero in it, stops at /scale. Limits are tried on the value
// itself where they are excluded: a field of view of 0 and one of 180 are both refused.
const BadContent kBadContent[] = {
    // Files that used to abort the checker and the game.
    {"NumberTooLargeForADouble", false,
     Template(R"({ "name": "T", "components": [ { "type": "SphereCollider", "radius": 1e400 } ] })"),
     "content: assets/templates/bad.json:/components/0/radius: not valid JSON: number 1e400 is too large (at "
     "line 1, column 74); expected a number within the range of a double, about ±1.8e308",
     true},
    {"OverrideThatIsNotAnObject", false,
     [](const fs::path& assets, const fs::path&) {
         // The base must really have a SplashFx child, so that the override's path leads somewhere
         // and the string in place of an object is the one fault.
         Write(assets / "templates/base.json",
               R"({ "name": "Base", "children": [ { "name": "SplashFx" } ] })");
         Write(assets / "templates/bad.json",
               R"({ "template": "templates/base.json", "overrides": { "SplashFx": "x" } })");
     },
     "content: assets/templates/bad.json:/overrides/SplashFx: expected an object of node keys for the object "
     "at "
     "this path (name, active, components, ...), got \"x\"",
     true},
    {"ComponentTypeThatIsANumber", false,
     [](const fs::path& assets, const fs::path&) {
         // Nothing shipped is copied for this row, so this one-object scene is the whole game
         // scene.
         Write(assets / "scenes/game.json",
               R"({ "name": "game", "objects": [ { "name": "M", "components": [ { "type": 3 } ] } ] })");
     },
     "content: assets/scenes/game.json:/objects/0/components/0/type: expected the component's type name (a "
     "string), got 3",
     false},
    // The game used to play these: a crash at the first ball, an empty sky.
    {"GameSceneWithoutItsPoolManager", true, GameScene([](json& object) {
         // Emptying the object's components, rather than removing the object, leaves its siblings
         // at their places. The rule counts over the whole scene, so the pointer names the list of
         // objects and not one of them.
         if (object["name"] == "PoolManager") object["components"] = json::array();
     }),
     "content: assets/scenes/game.json:/objects: expected exactly one PoolManager in the game scene, got 0",
     true},
    {"GameSceneCameraOfAnUnknownType", true, GameScene([](json& object) {
         // The expected pointer relies on Main Camera being the first root object of the shipped
         // scene. If another object is put before it, this row's line has to change too.
         if (object["name"] == "Main Camera") object["components"][0]["type"] = "Camrea";
     }),
     "content: assets/scenes/game.json:/objects/0/components/0/type: unknown component type 'Camrea'", false},
    // Values that make no sense.
    {"FieldOfViewZero", false, Template(R"({ "components": [ { "type": "Camera", "fieldOfView": 0 } ] })"),
     Bad("/components/0/fieldOfView", "expected a number above 0 and below 180, got 0"), true},
    {"FieldOfViewNegative", false,
     Template(R"({ "components": [ { "type": "VirtualCamera", "fieldOfView": -5 } ] })"),
     Bad("/components/0/fieldOfView", "expected a number above 0 and below 180, got -5"), true},
    {"FieldOfViewHalfATurn", false,
     Template(R"({ "components": [ { "type": "VirtualCamera", "fieldOfView": 180 } ] })"),
     Bad("/components/0/fieldOfView", "expected a number above 0 and below 180, got 180"), true},
    {"ScaleZero", false, Template(R"({ "name": "Flat", "scale": [1, 0, 1] })"),
     Bad("/scale", "expected a scale with no zero component (a negative one mirrors), got [1, 0, 1]"), true},
    {"ColliderRadiusZero", false,
     Template(R"({ "components": [ { "type": "SphereCollider", "radius": 0 } ] })"),
     Bad("/components/0/radius", "expected a number above 0, got 0"), true},
    {"ColliderSizeNegative", false,
     Template(R"({ "components": [ { "type": "BoxCollider", "size": [1, 1, -2] } ] })"),
     Bad("/components/0/size/2", "expected a number above 0, got -2"), true},
    {"MassZero", false, Template(R"({ "components": [ { "type": "Rigidbody", "mass": 0 } ] })"),
     Bad("/components/0/mass", "expected a number above 0, got 0"), true},
    {"NeedPeopleNumberNegative", false,
     Template(R"({ "components": [ { "type": "Targe", "needPeopleNumber": -1 } ] })"),
     Bad("/components/0/needPeopleNumber", "expected an integer 0 or more, got -1"), true},
    {"PeopleTypeOutOfRange", false,
     Template(R"({ "components": [ { "type": "BallBehavior", "peopleType": 3 } ] })"),
     Bad("/components/0/peopleType", "expected an enumeration value from 0 to 2, got 3"), true},
    {"RenderModeOutOfRange", false,
     Template(R"({ "rect": true, "components": [ { "type": "Canvas", "renderMode": -1 } ] })"),
     Bad("/components/0/renderMode", "expected an enumeration value from 0 to 2, got -1"), true},
    {"FillMethodOutOfRange", false,
     Template(R"({ "rect": true, "components": [ { "type": "Image", "fillMethod": 7 } ] })"),
     Bad("/components/0/fillMethod", "expected an integer from 0 to 2, got 7"), true},
    {"AlignmentOutOfRange", false,
     Template(R"({ "rect": true, "components": [ { "type": "Text", "alignment": 9 } ] })"),
     Bad("/components/0/alignment", "expected an enumeration value from 0 to 8, got 9"), true},
    {"DirectionOutOfRange", false,
     Template(R"({ "components": [ { "type": "CapsuleCollider", "direction": 3 } ] })"),
     Bad("/components/0/direction", "expected an integer from 0 to 2, got 3"), true},
    {"BlendStyleOutOfRange", false,
     Template(R"({ "components": [ { "type": "CameraBrain", "defaultBlend": { "style": 7 } } ] })"),
     Bad("/components/0/defaultBlend/style", "expected an enumeration value from 0 to 6, got 7"), true},
    {"ReferenceResolutionZero", false,
     Template(
         R"({ "rect": true, "components": [ { "type": "Canvas", "referenceResolution": [1080, 0] } ] })"),
     Bad("/components/0/referenceResolution/1", "expected a number above 0, got 0"), true},
    {"LevelListWithANull", false,
     Template(R"({ "components": [ { "type": "LevelManager", "levelPrefabContainer": [null] } ] })"),
     Bad("/components/0/levelPrefabContainer/0",
         "expected a value here, got null; name an object or asset, or remove the entry"),
     true},
    {"IntegerTooLargeForItsField", false,
     Template(R"({ "components": [ { "type": "LevelItem", "pointNumber": 9223372036854775807 } ] })"),
     Bad("/components/0/pointNumber", "expected an integer from 0 to 1000, got 9223372036854775807"), true},
    {"TemplatePathWithATrailingSlash", false,
     [](const fs::path& assets, const fs::path&) {
         // The same path without the slash names a good file, so the refusal comes from the
         // spelling and not from a missing base.
         Write(assets / "templates/base.json", R"({ "name": "Base" })");
         Write(assets / "templates/bad.json", R"({ "template": "templates/base.json/" })");
     },
     Bad("/template",
         "asset path 'templates/base.json/' ends with '/'; expected the path of a file such as "
         "'templates/ball.json'"),
     true},
    // Numbers the game used to take: a start that never ends, overflowing sums, nothing drawn.
    {"GateAddingTwoToThe31", false,
     Template(R"({ "components": [ { "type": "AddPointNumber", "addNumber": 2147483648 } ] })"),
     Bad("/components/0/addNumber", "expected an integer from -1000 to 1000, got 2147483648"), true},
    {"GateTakingTwoToThe31", false,
     Template(R"({ "components": [ { "type": "AddPointNumber", "addNumber": -2147483648 } ] })"),
     Bad("/components/0/addNumber", "expected an integer from -1000 to 1000, got -2147483648"), true},
    {"TargetTimerNegative", false, Template(R"({ "components": [ { "type": "Targe", "timer": -1 } ] })"),
     Bad("/components/0/timer", "expected a number from 0 to 3600, got -1"), true},
    {"TargetTimerHuge", false, Template(R"({ "components": [ { "type": "Targe", "timer": 1e30 } ] })"),
     Bad("/components/0/timer", "expected a number from 0 to 3600, got 1e+30"), true},
    {"ObstacleAngleHuge", false,
     Template(R"({ "components": [ { "type": "obstacleRotation", "angle": 1e30 } ] })"),
     Bad("/components/0/angle", "expected a number from -3600 to 3600, got 1e+30"), true},
    {"MovesAMillion", false,
     Template(R"({ "components": [ { "type": "LevelItem", "pointNumber": 1000000 } ] })"),
     Bad("/components/0/pointNumber", "expected an integer from 0 to 1000, got 1000000"), true},
    {"ColliderSizeHuge", false,
     Template(R"({ "components": [ { "type": "BoxCollider", "size": [1, 1e23, 1] } ] })"),
     Bad("/components/0/size/1",
         "expected a number from -1000000 to 1000000 (nothing in the game is larger), got "
         "9.999999999999999e+22"),
     true},
    {"ScaleHuge", false, Template(R"({ "name": "Huge", "scale": [1.8e19, 1, 1] })"),
     Bad("/scale/0", "expected a number from -10000 to 10000, got 1.8e+19"), true},
    {"LifetimeOfTwoToThe64", false,
     Template(R"({ "components": [ { "type": "ParticleSystem", "lifetime": 18446744073709551615 } ] })"),
     Bad("/components/0/lifetime", "expected a number from 0 to 3600, got 18446744073709551615"), true},
    {"FillOriginNegative", false,
     Template(R"({ "rect": true, "components": [ { "type": "Image", "fillOrigin": -1 } ] })"),
     Bad("/components/0/fillOrigin", "expected an integer from 0 to 3, got -1"), true},
    {"PieceFarAway", false, Template(R"({ "name": "Far", "position": [0, 0, 2147483648] })"),
     Bad("/position/2", "expected a number from -10000 to 10000, got 2147483648"), true},
    {"RotationHuge", false, Template(R"({ "name": "Turned", "rotation": [0, 1e30, 0] })"),
     Bad("/rotation/1", "expected a number from -360 to 360, got 1e+30"), true},
    {"ColourAboveOne", false,
     Template(R"({ "rect": true, "components": [ { "type": "Image", "color": [2, 0, 0, 1] } ] })"),
     Bad("/components/0/color/0", "expected a number from 0 to 1, got 2"), true},
    {"ColourNegative", false,
     Template(R"({ "components": [ { "type": "MeshRenderer", "color": [0.5, 0.5, 0.5, -1] } ] })"),
     Bad("/components/0/color/3", "expected a number from 0 to 1, got -1"), true},
    {"SizeDeltaHuge", false, Template(R"({ "rect": true, "sizeDelta": [1e30, 10] })"),
     Bad("/sizeDelta/0", "expected a number from -10000 to 10000, got 1e+30"), true},
    {"OutlineHuge", false,
     Template(R"({ "rect": true, "components": [ { "type": "Text", "outline": 1e30 } ] })"),
     Bad("/components/0/outline", "expected a number from 0 to 0.5, got 1e+30"), true},
    // Messages that lost the file.
    {"PathHoldingANul", false, Template(R"({ "template": "templates/a\u0000b.json" })"),
     Bad("/template",
         "asset path 'templates/a\\u0000b.json' holds a control character; asset paths are plain "
         "file names"),
     true},
    {"LinkLeadingOutOfTheAssets", false,
     [](const fs::path& assets, const fs::path& outside) {
         // The file behind the link is well-formed, so that only its place outside the assets
         // folder is at fault. Writing it also creates the outside folder, which the test needs
         // later to fill in OUTSIDE.
         Write(outside / "elsewhere.json", R"({ "name": "Elsewhere" })");
         fs::create_directories(assets / "links");
         // The target comes first and the link second. The links folder has to be there already,
         // as create_symlink makes no folders.
         fs::create_symlink(outside / "elsewhere.json", assets / "links/elsewhere.json");
         Write(assets / "templates/bad.json",
               R"({ "children": [ { "template": "links/elsewhere.json" } ] })");
     },
     Bad("/children/0/template",
         "asset 'links/elsewhere.json' is a link to 'OUTSIDE/elsewhere.json', outside the assets folder; "
         "copy the "
         "file into the folder instead"),
     true},
};

class BadContentFile : public ::testing::TestWithParam<BadContent> {};

// Breaks the content in a fresh folder, then gives the same files to the checker and to the game,
// so both must report the same line. The checks are EXPECT rather than ASSERT, so the game is
// still tried when the checker's half fails.
TEST_P(BadContentFile, TheCheckerSaysWhereAndTheGameRefusesToStart) {
    const BadContent& c = GetParam();
    testing_support::TempDir dir;
    const fs::path assets = fs::path(dir.path()) / "assets", outside = fs::path(dir.path()) / "outside";
    // The folder is filled before `make` runs, because the GameScene rows parse a scene that must
    // already be there.
    if (c.shipped)
        fs::copy(CROWDBURST_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    else
        Write(assets / "scenes/boot.json", R"({ "name": "boot", "objects": [ { "name": "Empty" } ] })");
    c.make(assets, outside);
    std::string line = c.line;
    // The temp folder's name is not known until the test runs, so the placeholder, 7 letters long,
    // is replaced here. canonical resolves any links in the path and throws when the folder does
    // not exist, so this has to come after `make`.
    if (const size_t at = line.find("OUTSIDE"); at != std::string::npos)
        line.replace(at, 7, fs::canonical(outside).string());

    // The checker reports on stdout and exits with 1 when it finds problems; the game below uses
    // stderr and 2.
    const Outcome check = RunCommand(CROWDBURST_CHECK_CONTENT, "--assets " + assets.string(), dir);
    EXPECT_EQ(check.exitCode, 1) << check.out << check.err;
    EXPECT_TRUE(HasLine(check.out, line)) << check.out;
    if (c.only) {
        // The comma and the line end pin the count to exactly one: neither ", 11 problems" nor ",
        // 2 problems" contains this text.
        EXPECT_NE(check.out.find(", 1 problem\n"), std::string::npos) << check.out;
    }

    // The frame limit ends the run should the game accept the content after all, so the test fails
    // on the exit code instead of hanging. The data folder lies in the temp folder, so no earlier
    // save plays a part.
    const Outcome game = RunCommand(
        CROWDBURST_BINARY,
        "--assets " + assets.string() + " --no-render --frames 300 --data-dir " + dir.File("data"), dir);
    EXPECT_EQ(game.exitCode, 2) << game.err;
    EXPECT_TRUE(HasLine(game.err, line)) << game.err;
    // The leading line break means the summary must follow at least one other line. The text stops
    // before the number, so rows with several problems match as well.
    EXPECT_NE(game.err.find("\ncrowdburst: the content in " + assets.string() + " has "), std::string::npos)
        << game.err;
    // AddressSanitizer writes its name into its report on stderr, so in a build that has it on, a
    // memory error during the refusal fails here. A build without it has nothing to match.
    EXPECT_EQ(game.err.find("Sanitizer"), std::string::npos) << game.err;
}

// The row's name ends the test's name, as in
// Faults/BadContentFile.TheCheckerSaysWhereAndTheGameRefusesToStart/ScaleZero, so a single row can
// be run with a filter.
INSTANTIATE_TEST_SUITE_P(Faults, BadContentFile, ::testing::ValuesIn(kBadContent),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
