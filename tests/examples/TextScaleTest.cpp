// The example setting of docs/how-to/add-a-stored-setting.md: absent it is the default, a written
// value survives a reopen, and a stored value the game cannot use is clamped with one log line.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "examples/setting/TextScale.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using examples::TextScale;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

nlohmann::json ReadFile(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

}  // namespace

TEST(TextScaleExample, AbsentIsTheDefaultAndAWrittenValueSurvivesAReopen) {
    TempDir dir;
    {
        engine::Engine engine;
        engine.settings().Open(dir.path());
        EXPECT_EQ(TextScale::Get(), TextScale::kDefault);
        TextScale::Set(120);
        engine.Frame(1.0f / 60.0f);  // the frame's end writes the file
    }
    EXPECT_EQ(ReadFile(dir.File("settings.json"))["TextScale"], 120);
    engine::Engine engine;
    engine.settings().Open(dir.path());
    EXPECT_EQ(TextScale::Get(), 120);
    TextScale::Set(1000);  // what the game stores is always in range
    EXPECT_EQ(engine.settings().GetInt(TextScale::key), TextScale::kMax);
}

struct StoredText {
    const char* name;
    const char* file;     // settings.json as found
    int value;            // what the game plays with
    const char* line;     // the one warning
    nlohmann::json kept;  // the value in the file after the next save
};

class TextScaleFromFile : public ::testing::TestWithParam<StoredText> {};

TEST_P(TextScaleFromFile, IsClampedWithOneLineAndStoredClamped) {
    const StoredText& row = GetParam();
    TempDir dir;
    std::ofstream(dir.File("settings.json")) << row.file;
    LogCapture log;
    engine::Engine engine;
    engine.settings().Open(dir.path());
    EXPECT_EQ(TextScale::Get(), row.value);
    EXPECT_EQ(TextScale::Get(), row.value);
    engine.Frame(1.0f / 60.0f);
    ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.lines());
    EXPECT_NE(log.lines()[0].find(row.line), std::string::npos) << log.lines()[0];
    const nlohmann::json saved = ReadFile(dir.File("settings.json"));
    EXPECT_EQ(saved["TextScale"], row.kept);
    EXPECT_EQ(saved["VibratorEnable"], 0);  // the rest of the file is kept
}

const StoredText kStoredTexts[] = {
    {"AboveTheRange", R"({"TextScale": 300, "VibratorEnable": 0})", 150,
     "settings: \"TextScale\" is 300, outside 80 to 150; using 150", 150},
    {"BelowTheRange", R"({"TextScale": -5, "VibratorEnable": 0})", 80,
     "settings: \"TextScale\" is -5, outside 80 to 150; using 80", 80},
    // A value that is not a number is the store's to report: the game plays with the default and
    // the file keeps what it had.
    {"NotANumber", R"({"TextScale": "big", "VibratorEnable": 0})", 100,
     "the value of \"TextScale\" is not an integer (got \"big\"); it is not used, and kept in the file as "
     "it is",
     "big"},
};

INSTANTIATE_TEST_SUITE_P(Files, TextScaleFromFile, ::testing::ValuesIn(kStoredTexts),
                         [](const auto& info) { return std::string(info.param.name); });
