#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;
using namespace ui_test;

namespace {

void ExpectNear(glm::vec2 a, glm::vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST(RectTransformUtility, ScreenPointToTheCanvasRectangleGivesUnitsFromTheCanvasCentre) {
    // A hand following the pointer: the canvas's own local space has the pivot (its centre) at 0.
    struct Case {
        glm::ivec2 window;
        glm::vec2 pixel;
        glm::vec2 local;
    };
    const Case cases[] = {
        {{540, 960}, {270, 480}, {0, 0}},         // centre of the window
        {{540, 960}, {0, 0}, {-540, -960}},       // bottom-left corner
        {{540, 960}, {540, 960}, {540, 960}},     // top-right corner
        {{1080, 2340}, {1080, 0}, {540, -1170}},  // a taller phone: a taller canvas
        {{768, 1024}, {0, 512}, {-720, 0}},       // 3:4: a wider canvas
    };
    for (const Case& c : cases) {
        Engine engine;
        Canvas* canvas = AddCanvas(engine.scene(), {1, 1});
        // Content may give the canvas any pivot; the window drives it back to the centre.
        canvas->rectTransform()->pivot = {0, 0};
        canvas->Refresh(c.window.x, c.window.y);
        glm::vec2 local{123, 456};
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas->rectTransform(),
                                                                             c.pixel, nullptr, local));
        ExpectNear(local, c.local);
        // The same frame as the world-to-canvas conversion of the game.
        ExpectNear(RectTransformUtility::ScreenToCanvasCentre(c.pixel, glm::vec2(c.window), canvas->size()),
                   c.local);
        ExpectNear(RectTransformUtility::CanvasCentreToScreen(c.local, glm::vec2(c.window), canvas->size()),
                   c.pixel);
    }
}

TEST(RectTransformUtility, LocalPointsUndoTheElementsPlacementRotationAndScale) {
    Engine engine;
    Canvas* canvas = AddCanvas(engine.scene(), {540, 960});  // scale 0.5
    // Bottom-left anchored, pivot at its own bottom-left, 200 x 100 units at (100, 100).
    SceneObject* o =
        AddRect(engine.scene(), canvas->gameObject(), "o", {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 100}});
    RectTransform& rt = RT(*o);
    glm::vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {50, 50}, nullptr, local));
    ExpectNear(local, {0, 0});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {100, 75}, nullptr, local));
    ExpectNear(local, {100, 50});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {100, 75}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {160, 75}));

    // Doubled and turned a quarter counter-clockwise about its pivot: a point 100 px above the pivot
    // is 100 units along its own x axis.
    rt.SetLocalScale({2, 2, 1});
    rt.SetLocalEulerAngles({0, 0, 90});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {50, 150}, nullptr, local));
    ExpectNear(local, {100, 0});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {50 - 10, 150}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {50 + 10, 150}));
}

TEST(RectTransformUtility, ConversionsFailWithoutAScreenCanvasAndLeaveTheOutputAlone) {
    Engine engine;
    SceneObject* loose = engine.scene().CreateObject("loose", nullptr, true);
    glm::vec2 local{7, 7};
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(*loose), {1, 1}, nullptr, local));
    EXPECT_EQ(local, glm::vec2(7, 7));

    Canvas* world = AddCanvas(engine.scene(), {540, 960});
    world->renderMode = RenderMode::WorldSpace;
    SceneObject* sign = AddRect(engine.scene(), world->gameObject(), "sign");
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(*sign), {1, 1}, nullptr, local));

    // A squashed element has no local space.
    Canvas* canvas = AddCanvas(engine.scene(), {540, 960});
    SceneObject* flat = AddRect(engine.scene(), canvas->gameObject(), "flat");
    RT(*flat).SetLocalScale({0, 1, 1});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(*flat), {1, 1}, nullptr, local));
    EXPECT_EQ(local, glm::vec2(7, 7));
}

TEST(RectTransformUtility, CanvasPositionsAgreeAcrossDifferentlyAnchoredParents) {
    // A coin under a centred "Coins" group flies to an icon in a top-left anchored group: placing the
    // coin at the icon's canvas position puts it exactly over the icon.
    Engine engine;
    Scene& scene = engine.scene();
    Canvas* canvas = AddCanvas(scene, {1080, 2340});
    SceneObject* hud =
        AddRect(scene, canvas->gameObject(), "hud", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    SceneObject* money = AddRect(scene, *hud, "money", {{0, 1}, {0, 1}, {0, 1}, {300, 120}, {40, -60}});
    SceneObject* icon =
        AddRect(scene, *money, "icon", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {80, 80}, {50, 0}});
    SceneObject* coins =
        AddRect(scene, *hud, "coins", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, -300}});
    RT(*coins).SetLocalScale({1.5f, 1.5f, 1});
    SceneObject* coin = AddRect(scene, *coins, "coin");

    // The icon's centre: x = 40 + 50 from the left edge, y = 60 + 60 below the top.
    const glm::vec3 iconAt = RectTransformUtility::CanvasPosition(RT(*icon));
    ExpectNear(glm::vec2(iconAt), {-540 + 90, 1170 - 120});

    RectTransformUtility::SetCanvasPosition(RT(*coin), iconAt);
    ExpectNear(glm::vec2(RectTransformUtility::CanvasPosition(RT(*coin))), glm::vec2(iconAt));
    ExpectNear(canvas->PlacementOf(RT(*coin)).Center(), canvas->PlacementOf(RT(*icon)).Center());
    // In the coins group's own units (scaled by 1.5, centred 300 below the middle).
    ExpectNear(RT(*coin).anchoredPosition(), (glm::vec2(-450, 1050) - glm::vec2(0, -300)) / 1.5f);
}

}  // namespace
