// The hook a browser page uses to copy the settings file to its lasting storage after each write.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/StoredSettings.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::StoredSettings;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

TEST(StoredSettingsHook, RunsAfterEachWriteWithTheNewFileInPlace) {
    TempDir dir;
    StoredSettings settings;
    settings.Open(dir.path());
    std::vector<int> seen;  // what the file held each time: the hook comes after the whole file is in place
    settings.OnWritten([&] {
        std::ifstream in(settings.filePath());
        seen.push_back(nlohmann::json::parse(in).value("level", -1));
    });
    settings.SetInt("level", 2);
    settings.Flush();
    settings.Flush();  // nothing changed: no write, no call
    settings.SetInt("level", 3);
    settings.Flush();
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
}

TEST(StoredSettingsHook, DoesNotRunWhenNothingWasWritten) {
    TempDir dir;
    std::ofstream(dir.File("blocker")) << "a file where the data folder should be";
    int calls = 0;
    StoredSettings unwritable;
    unwritable.Open(dir.File("blocker/crowdburst"));
    unwritable.OnWritten([&] { ++calls; });
    StoredSettings inMemory;  // never opened: memory only
    inMemory.OnWritten([&] { ++calls; });
    LogCapture log;
    for (StoredSettings* settings : {&unwritable, &inMemory}) {
        settings->SetInt("money", 5);
        settings->Flush();
    }
    EXPECT_EQ(calls, 0);
}

}  // namespace
