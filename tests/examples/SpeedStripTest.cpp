// The example course piece of docs/how-to/add-a-course-piece.md on the real game scene: people who
// walk into a speed strip walk on at its multiple of their speed, and a strip whose multiplier is out
// of its range is refused with a precise content error, by the game and by the content check.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "examples/course_piece/ExampleComponents.h"
#include "game/balls/CourseWorld.h"
#include "game/crowd/PeopleMove.h"
#include "tools/contentcheck/ContentCheck.h"

using nlohmann::json;
using testing_support::Course;
using testing_support::CourseWorld;
using testing_support::HarnessOptions;

namespace {

constexpr const char* kTemplatePath = "templates/course/speed_strip.json";

json StripTemplate(json multiplier) {
    json strip = json::parse(std::ifstream(CROWDBURST_EXAMPLES "/course_piece/speed_strip.json"));
    strip["components"][1]["speedMultiplier"] = std::move(multiplier);
    return strip;
}

// A straight course with a speed strip across it at z = 4.
Course StripCourse(json multiplier) {
    Course course =
        Course().Ground(-6, 40).End({0, 0, 40}).Template(kTemplatePath, StripTemplate(multiplier));
    course.Add("Strip", "speed_strip", {0, 0, 4});
    return course;
}

HarnessOptions WithExamples() {
    HarnessOptions options;
    options.components = examples::RegisterExampleComponents;
    return options;
}

}  // namespace

class SpeedStripWalk : public ::testing::TestWithParam<float> {};

TEST_P(SpeedStripWalk, PeopleWalkOnAtTheStripsMultipleOfTheirSpeed) {
    const float multiplier = GetParam();
    CourseWorld world(StripCourse(multiplier), WithExamples());
    game::PeopleBehavior* person = world.Spawn({0, 0, 0});
    ASSERT_NE(person, nullptr);
    auto* move = person->gameObject().GetComponent<game::PeopleMove>();
    auto z = [&] { return person->transform().position().z; };

    const float before = z();
    world.Hold(0.5f);  // not yet at the strip: the usual walk
    EXPECT_NEAR((z() - before) / 0.5f, game::PeopleMove::kWalkSpeed, 0.3f);

    ASSERT_TRUE(world.game().StepUntil([&] { return z() > 5.0f; }, 3.0f));  // through the strip
    EXPECT_FLOAT_EQ(move->speed, game::PeopleMove::kWalkSpeed * multiplier);
    const float after = z();
    world.Hold(1.0f);
    EXPECT_NEAR(z() - after, game::PeopleMove::kWalkSpeed * multiplier, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Multipliers, SpeedStripWalk, ::testing::Values(0.5f, 2.0f));

struct BadStrip {
    const char* name;
    json multiplier;
    const char* problem;  // the end of the content error
};

class SpeedStripBadValue : public ::testing::TestWithParam<BadStrip> {};

TEST_P(SpeedStripBadValue, IsAPreciseContentError) {
    const BadStrip& row = GetParam();
    const std::string expected =
        std::string("content: assets/templates/course/speed_strip.json:/components/1/speedMultiplier: ") +
        row.problem;
    testing_support::CourseAssets assets({StripCourse(row.multiplier)});

    // The content check names the file, the field and what it expects, and finds nothing else.
    engine::RuntimeOptions options;
    options.assetRoot = assets.path();
    options.headless = options.noRender = true;
    options.hapticDevice = false;
    std::string error;
    auto runtime = engine::Runtime::Create(options, examples::RegisterExampleComponents, &error);
    ASSERT_TRUE(runtime) << error;
    const tools::ContentReport report =
        tools::CheckAllContent(runtime->content(), runtime->engine().scene(), assets.path());
    ASSERT_EQ(report.problems.size(), 1u) << ::testing::PrintToString(report.problems);
    EXPECT_EQ(report.problems, std::vector<std::string>{expected});

    // The game says the same when it comes to the level, and does not build it.
    HarnessOptions game = WithExamples();
    game.assets = assets.path();
    testing_support::GameHarness harness(game);
    harness.Frames(2);
    EXPECT_EQ(harness.log().Count(expected), 1);
    EXPECT_TRUE(harness.log().Contains("content: template 'levels/level_01.json' was not instantiated"));
}

const BadStrip kBadStrips[] = {
    {"Zero", 0, "expected a number above 0 and 4 or less, got 0"},
    {"Negative", -1.5, "expected a number above 0 and 4 or less, got -1.5"},
    {"TooFast", 10, "expected a number above 0 and 4 or less, got 10"},
    {"NotANumber", "slow", "expected a number, got \"slow\""},
};

INSTANTIATE_TEST_SUITE_P(Values, SpeedStripBadValue, ::testing::ValuesIn(kBadStrips),
                         [](const auto& info) { return std::string(info.param.name); });
