/*
 * Pins down how a Canvas turns a window size into a scale factor and a size in units, and how
 * anchors, pivot, position and parents then give an element its pixels. The tests that need a
 * scene build their own Engine and add a Canvas for a chosen window, so no layout state passes
 * between them. Elements go in under the canvas or another element and are read back through
 * PixelRect or PlacementOf, with pixel y growing upwards. The last test covers which canvases
 * count as screen canvases and in what order.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/UiPlacement.h"

using namespace engine;
using namespace ui_test;

namespace {

struct ScaleCase {
    const char* name;
    glm::ivec2 window;
    float scale;       // pixels per canvas unit
    glm::vec2 canvas;  // canvas size in units
};

TEST(Canvas, ScalesTheReferenceLayoutToTheWindowKeepingAllOfItVisible) {
    const ScaleCase cases[] = {
        {"9:16 at reference size", {1080, 1920}, 1.0f, {1080, 1920}},
        {"9:16 half size", {540, 960}, 0.5f, {1080, 1920}},
        {"9:19.5 phone: taller canvas", {1080, 2340}, 1.0f, {1080, 2340}},
        {"9:19.5 small", {720, 1560}, 720.0f / 1080.0f, {1080, 2340}},
        {"3:4 tablet: wider canvas", {1536, 2048}, 2048.0f / 1920.0f, {1440, 1920}},
        {"3:4 small", {768, 1024}, 1024.0f / 1920.0f, {1440, 1920}},
        {"no window yet", {0, 0}, 1.0f, {1080, 1920}},
    };
    for (const ScaleCase& c : cases) {
        // All rows share the same checks, so a failure message needs the row's name to be
        // traceable.
        SCOPED_TRACE(c.name);
        Engine engine;
        Canvas* canvas = AddCanvas(engine.scene(), c.window);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->size().x, c.canvas.x, 0.05f);
        EXPECT_NEAR(canvas->size().y, c.canvas.y, 0.05f);
        // The canvas rectangle itself carries the size, so code that reads it sees the visible area.
        const Rect r = canvas->rectTransform()->rect();
        EXPECT_NEAR(r.width, c.canvas.x, 0.05f);
        EXPECT_NEAR(r.height, c.canvas.y, 0.05f);
    }
}

TEST(Canvas, OtherMatchModes) {
    const glm::vec2 ref = Canvas::kReferenceResolution;
    // A 3:4 window: width ratio 1.4222, height ratio 1.0667.
    const glm::vec2 tablet{1536, 2048};
    // Shrink takes the larger ratio, 1.4222, which leaves a canvas of 1080 x 1440 units, shorter
    // than the 1920-unit reference.
    EXPECT_NEAR(Canvas::ScaleFactorFor(tablet, ref, ScreenMatchMode::Shrink, 0), 1536.0f / 1080.0f, 1e-4f);
    EXPECT_NEAR(Canvas::ScaleFactorFor(tablet, ref, ScreenMatchMode::MatchWidthOrHeight, 0),
                1536.0f / 1080.0f, 1e-4f);
    // The last argument weighs the two ratios: 0 uses the width alone, 1 the height alone.
    EXPECT_NEAR(Canvas::ScaleFactorFor(tablet, ref, ScreenMatchMode::MatchWidthOrHeight, 1),
                2048.0f / 1920.0f, 1e-4f);
    // Halfway is the geometric mean of the two.
    EXPECT_NEAR(Canvas::ScaleFactorFor(tablet, ref, ScreenMatchMode::MatchWidthOrHeight, 0.5f),
                std::sqrt(1536.0f / 1080.0f * 2048.0f / 1920.0f), 1e-4f);
}

TEST(Canvas, AResizedWindowKeepsEdgeAnchoredElementsOnTheirEdge) {
    Engine engine;
    Canvas* canvas = AddCanvas(engine.scene(), {1080, 1920});
    // 100 units in from the top-right corner.
    SceneObject* badge = AddRect(engine.scene(), canvas->gameObject(), "badge",
                                 {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-100, -100}});
    // Anchors and pivot all sit at the top-right, so the position places that corner: 1080 - 100 =
    // 980 and 1920 - 100 = 1820.
    Rect px = canvas->PixelRect(RT(*badge));
    EXPECT_NEAR(px.x + px.width, 980.0f, 1e-3f);
    EXPECT_NEAR(px.y + px.height, 1820.0f, 1e-3f);

    canvas->Refresh(1080, 2340);  // a taller phone: the badge stays 100 units below the top
    px = canvas->PixelRect(RT(*badge));
    EXPECT_NEAR(px.x + px.width, 980.0f, 1e-3f);
    EXPECT_NEAR(px.y + px.height, 2240.0f, 1e-3f);
    // The move comes from resolving the anchors against the new canvas size; the stored position
    // must not be rewritten.
    EXPECT_EQ(RT(*badge).anchoredPosition(), glm::vec2(-100, -100));
}

struct PlacementCase {
    const char* name;
    // The size adds to the span between the anchors, so it is the full size when they coincide and
    // a difference when they stretch.
    RectLayout layout;
    Rect pixels;  // expected pixel rectangle (bottom-left origin) on a 540 x 960 window (scale 0.5)
};

// At scale 0.5 the canvas is 1080 x 1920 units. For "centred, moved" the pivot lands at (540 +
// 100, 960 - 200) = (640, 760); taking off half the size gives (540, 710) units, or (270, 355)
// pixels.
TEST(Canvas, AnchorsPivotAndPositionGiveThePixelRectangle) {
    const PlacementCase cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}}, {220, 455, 100, 50}},
        {"centred, moved",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {100, -200}},
         {270, 355, 100, 50}},
        {"bottom-left corner, pivot at its own corner",
         {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {20, 40}},
         {10, 20, 100, 50}},
        {"top-left corner, pivot top-left", {{0, 1}, {0, 1}, {0, 1}, {200, 100}, {0, 0}}, {0, 910, 100, 50}},
        {"stretched over the whole canvas", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0, 0, 540, 960}},
        {"stretched with a 50-unit margin",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {0, 0}},
         {25, 25, 490, 910}},
        {"top strip", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, 0}}, {0, 860, 540, 100}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Canvas* canvas = AddCanvas(engine.scene(), {540, 960});
        SceneObject* o = AddRect(engine.scene(), canvas->gameObject(), "o", c.layout);
        const Rect px = canvas->PixelRect(RT(*o));
        EXPECT_NEAR(px.x, c.pixels.x, 1e-3f);
        EXPECT_NEAR(px.y, c.pixels.y, 1e-3f);
        EXPECT_NEAR(px.width, c.pixels.width, 1e-3f);
        EXPECT_NEAR(px.height, c.pixels.height, 1e-3f);
    }
}

TEST(Canvas, NestedElementsFollowTheirParentsScaleAndRotation) {
    Engine engine;
    Canvas* canvas = AddCanvas(engine.scene(), {1080, 1920});
    SceneObject* group = AddRect(engine.scene(), canvas->gameObject(), "group",
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 0}});
    RT(*group).SetLocalScale({2, 2, 1});
    // A child in the group's top-right corner.
    SceneObject* child = AddRect(engine.scene(), *group, "child", {{1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0}});
    Rect px = canvas->PixelRect(RT(*child));
    // The doubled group reaches 400 pixels from its centre, and the child's 50 units cover 100
    // pixels, so its left edge is 100 short of the group's right edge.
    EXPECT_NEAR(px.x, 540 + 400 - 100, 1e-3f);
    EXPECT_NEAR(px.y, 960 + 400 - 100, 1e-3f);
    EXPECT_NEAR(px.width, 100, 1e-3f);

    // Turning the group a quarter counter-clockwise carries the corner to the top-left.
    RT(*group).SetLocalEulerAngles({0, 0, 90});
    const UiPlacement p = canvas->PlacementOf(RT(*child));
    // The origin checked here is where the child's pivot, its top-right corner, lands: the offset
    // (400, 400) from the group's centre turns into (-400, 400).
    EXPECT_NEAR(p.origin.x, 540 - 400, 1e-2f);
    EXPECT_NEAR(p.origin.y, 960 + 400, 1e-2f);
    EXPECT_NEAR(p.RotationDegrees(), 90.0f, 1e-3f);
}

TEST(Canvas, ScreenCanvasesAreActiveRootsInSortingOrder) {
    Engine engine;
    // Added before the canvas that sorts below it, so creation order alone cannot give the
    // expected result.
    Canvas* top = AddCanvas(engine.scene(), {540, 960}, 5, "top");
    Canvas* bottom = AddCanvas(engine.scene(), {540, 960}, 0, "bottom");
    Canvas* world = AddCanvas(engine.scene(), {540, 960}, 9, "world");
    world->renderMode = RenderMode::WorldSpace;
    Canvas* hidden = AddCanvas(engine.scene(), {540, 960}, 1, "hidden");
    hidden->gameObject().SetActive(false);
    // A canvas inside another draws as part of its parent.
    SceneObject* inner = AddRect(engine.scene(), bottom->gameObject(), "inner");
    inner->AddComponent<Canvas>();

    const std::vector<Canvas*> order = Canvas::ScreenCanvases(engine.scene());
    // Lowest sorting order comes first, so drawing in list order puts the highest on top.
    EXPECT_EQ(order, (std::vector<Canvas*>{bottom, top}));
}

}  // namespace
