// Device kinds from the screen's aspect ratio (height / width, strict single-precision bounds).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "game/core/DeviceInfo.h"

using Kind = game::DeviceInfo::DeviceType;

namespace {

TEST(DeviceInfo, ScreensAreClassifiedByTheirAspectRatio) {
    // A ratio strictly between 1.3 and 1.4 is iPad, 1.8 to 2.1 AndroidNarrow, 2.1 to 2.2 iPhoneX,
    // above 2.2 SuperNarrow, and the rest Normal: 1301 / 1000 = 1.301 is iPad, while 13 / 10 stays
    // Normal.
    const struct {
        int width, height;
        Kind kind;
    } cases[] = {
        {1536, 2048, Kind::iPad},           // 4/3
        {1080, 1920, Kind::Normal},         // 16/9
        {1080, 2160, Kind::AndroidNarrow},  // 2
        {1125, 2436, Kind::iPhoneX},        // 2.165
        {1080, 2400, Kind::SuperNarrow},    // 20/9
        {1080, 1620, Kind::Normal},         // 3/2: between the bands
        {1920, 1080, Kind::Normal},         // landscape
        {1000, 1000, Kind::Normal},         // square
        // Exactly on a bound is Normal, whichever band it closes.
        {10, 13, Kind::Normal},
        {10, 14, Kind::Normal},
        {10, 17, Kind::Normal},
        {10, 18, Kind::Normal},
        {10, 21, Kind::Normal},
        {10, 22, Kind::Normal},
        // Just inside each band.
        {1000, 1301, Kind::iPad},
        {1000, 1399, Kind::iPad},
        {1000, 1799, Kind::Normal},
        {1000, 1801, Kind::AndroidNarrow},
        {1000, 2101, Kind::iPhoneX},
        {1000, 2201, Kind::SuperNarrow},
    };
    for (const auto& c : cases) {
        // A mismatch does not stop the loop, so every failure has to name its own size.
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Width goes first although the ratio is height / width; swapped, 1536x2048 would give
        // 0.75 and come out Normal.
        EXPECT_EQ(game::DeviceInfo::Classify(c.width, c.height), c.kind);
    }
}

TEST(DeviceInfo, TheCurrentDeviceFollowsTheScreenAndTheGameIsNeverInTheEditor) {
    engine::Engine engine;
    engine::Screen::SetSize(1125, 2436);
    EXPECT_EQ(game::DeviceInfo::CurrentDevice(), Kind::iPhoneX);
    // The size changes under the same engine: 2048 / 1536 = 1.33 must now give iPad, so a kind
    // remembered from the first call would fail.
    engine::Screen::SetSize(1536, 2048);
    EXPECT_EQ(game::DeviceInfo::CurrentDevice(), Kind::iPad);
    EXPECT_FALSE(game::DeviceInfo::IsEditor());
}

}  // namespace
