/*
 * Renders small scenes offscreen and judges them by their pixels: meshes, shadows, deformers,
 * world images, particles, labels, and the rects and text of the UI. A typical test builds a draw
 * list, draws it, and compares chosen pixels or a count of changed pixels with a reference frame,
 * often the bare sky or the same list before one change. World points are projected through the
 * list's own camera to find the pixel to inspect, while UI tests use pixel coordinates directly,
 * with y running down. Thresholds leave room for shading and smoothed edges; exact equality is
 * kept for places that must not change or must be one plain colour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Primitives.h"
#include "engine/render/ProceduralSprites.h"
#include "tests/engine/render/gl/GlTestDevice.h"

namespace {

using namespace engine;
using gltest::CountDifferent;
using gltest::GlDeviceTest;
using gltest::PixelAt;

class DrawingTest : public GlDeviceTest {
protected:
    // Returns the frame as a separate picture, so earlier results stay valid for comparison after
    // later draws.
    ImageData Draw(const DrawList& list) {
        device().Render(list);
        return device().ReadPixels();
    }
    // An empty list has the default camera, so this is a fair reference only for lists that leave
    // their camera alone.
    ImageData Sky() { return Draw(DrawList{}); }
    // Cuts the projected position down to whole pixels and does not clamp it, so the point must
    // lie inside the view before the result goes to PixelAt.
    glm::ivec2 ScreenOf(const DrawList& list, glm::vec3 world) {
        const glm::vec3 s = WorldToScreen(list.camera, world, kWidth, kHeight);
        return {static_cast<int>(s.x), static_cast<int>(s.y)};
    }
};

TEST_F(DrawingTest, ALitBoxCoversItsPlaceAndLeavesTheSkyElsewhere) {
    DrawList list;
    MeshInstance box;
    box.mesh = device().CreateMesh(Primitives::Box(glm::vec3(2.0f)));
    box.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0));
    box.color = glm::vec4(0.9f, 0.3f, 0.3f, 1.0f);
    list.meshes.push_back(box);
    const ImageData sky = Sky();
    const ImageData frame = Draw(list);

    const glm::ivec2 centre = ScreenOf(list, glm::vec3(0, 1, -1));  // the face towards the camera
    const glm::ivec4 face = PixelAt(frame, centre.x, centre.y);
    // The distance adds up the differences of red, green and blue, so it runs from 0 to 765; 100
    // is far more than rounding could cause.
    EXPECT_GT(gltest::ColourDistance(face, PixelAt(sky, centre.x, centre.y)), 100);
    EXPECT_GT(face.r, face.g + 40) << "the box keeps its red";
    EXPECT_LE(gltest::ColourDistance(PixelAt(frame, 2, 2), PixelAt(sky, 2, 2)), 3);
    EXPECT_LE(gltest::ColourDistance(PixelAt(frame, kWidth - 3, kHeight - 3),
                                     PixelAt(sky, kWidth - 3, kHeight - 3)),
              3);

    // The light comes from above: seen from above, the top is brighter than the side in shade.
    list.camera.position = glm::vec3(-4, 5, -4);
    // From this corner the camera sees the top and the two sides facing -x and -z. The points
    // below are the middle of the top, at y = 2, and one on the -x side.
    list.camera.rotation = glm::quat(glm::radians(glm::vec3(40, 45, 0)));
    const ImageData above = Draw(list);
    const glm::ivec2 top = ScreenOf(list, glm::vec3(0, 2, 0));
    const glm::ivec2 side = ScreenOf(list, glm::vec3(-1, 1, 0.3f));
    const glm::ivec4 topColour = PixelAt(above, top.x, top.y), sideColour = PixelAt(above, side.x, side.y);
    EXPECT_GT(topColour.r + topColour.g + topColour.b, sideColour.r + sideColour.g + sideColour.b + 30);
}

TEST_F(DrawingTest, AMirroredMeshLooksLikeItsTwin) {
    // A mirror image of a symmetric box is the same box: same faces shown, same light.
    const MeshId box = device().CreateMesh(Primitives::Box(glm::vec3(2.0f)));
    DrawList list;
    list.camera.position = glm::vec3(-4, 4, -6);
    list.camera.rotation = glm::quat(glm::radians(glm::vec3(30, 35, 0)));
    MeshInstance m;
    m.mesh = box;
    m.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0));
    list.meshes.push_back(m);
    const ImageData plain = Draw(list);
    // A scale of -1 reverses the winding of every triangle. If the renderer did not allow for
    // that, culling would drop the near faces and show the far ones from inside. The box is
    // symmetric in x, so its outline stays put.
    list.meshes[0].world = glm::scale(m.world, glm::vec3(-1, 1, 1));
    const ImageData mirrored = Draw(list);
    // Fewer than 20 of the 38400 pixels may differ by more than 6, which leaves room for rounding
    // along the edges.
    EXPECT_LT(gltest::CountDifferent(mirrored, plain, 0, 0, kWidth, kHeight, 6), 20);
    EXPECT_EQ(device().Stats().drawCalls, 2) << "sky and one batch";
}

TEST_F(DrawingTest, ATextureMultipliesTheMeshColour) {
    ImageData green(2, 2);
    // Pixels are four bytes each, so this sets green and alpha: for i = 3, bytes 13 and 15.
    for (int i = 0; i < 4; ++i) green.pixels[i * 4 + 1] = green.pixels[i * 4 + 3] = 255;
    DrawList list;
    MeshInstance quad;
    quad.mesh = device().CreateMesh(Primitives::Quad(4, 4));
    quad.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0));
    quad.texture = device().CreateTexture(green);
    list.meshes.push_back(quad);
    const ImageData frame = Draw(list);
    const glm::ivec2 c = ScreenOf(list, glm::vec3(0, 1, 0));
    const glm::ivec4 p = PixelAt(frame, c.x, c.y);
    EXPECT_GT(p.g, 100);
    EXPECT_LT(p.r, 40);
    EXPECT_LT(p.b, 40);
}

TEST_F(DrawingTest, ATransparentMeshShowsWhatIsBehindIt) {
    DrawList list;
    MeshInstance wall;
    wall.mesh = device().CreateMesh(Primitives::Quad(3, 3));
    wall.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0));
    wall.color = glm::vec4(0, 0, 1, 1);
    list.meshes.push_back(wall);
    // The copy shares the wall's mesh. The wall spans x = -1.5 to 1.5 and the curtain -0.75 to
    // 2.25, nearer the camera, so part of the curtain has wall behind it and part only sky.
    MeshInstance curtain = wall;
    curtain.world = glm::translate(glm::mat4(1.0f), glm::vec3(0.75f, 1, -2));
    curtain.color = glm::vec4(1, 0, 0, 0.5f);
    curtain.transparent = true;
    list.meshes.push_back(curtain);
    const ImageData frame = Draw(list);
    // Taking the curtain off again gives the reference, with the same camera and wall, so the same
    // pixels can be compared in both frames.
    list.meshes.pop_back();
    const ImageData bare = Draw(list);

    // Over the blue wall the curtain mixes half red with the blue behind it.
    const glm::ivec2 c = ScreenOf(list, glm::vec3(0.5f, 1, 0));
    const glm::ivec4 mixed = PixelAt(frame, c.x, c.y), behind = PixelAt(bare, c.x, c.y);
    EXPECT_GT(mixed.r, behind.r + 40);
    EXPECT_GT(mixed.b, 40) << "what is behind still shows";
    // At half opacity the red curtain adds no blue and lets about half of the wall's through, so
    // blue must drop clearly without vanishing.
    EXPECT_LT(mixed.b, behind.b - 40);
    // Over the light sky it turns the sky reddish.
    const glm::ivec2 s = ScreenOf(list, glm::vec3(1.9f, 1, 0));
    const glm::ivec4 tinted = PixelAt(frame, s.x, s.y), sky = PixelAt(bare, s.x, s.y);
    EXPECT_LT(tinted.g, sky.g - 40);
    EXPECT_GT(tinted.r, tinted.g + 40);
}

TEST_F(DrawingTest, ABlobShadowDarkensTheGroundUnderItOnly) {
    DrawList list;
    list.camera.position = glm::vec3(0, 6, -4);
    list.camera.rotation = glm::quat(glm::radians(glm::vec3(55, 0, 0)));
    MeshInstance ground;
    ground.mesh = device().CreateMesh(Primitives::Plane(20, 20));
    list.meshes.push_back(ground);
    const ImageData bare = Draw(list);
    // Added only after the bare frame was drawn, so the shadow is the sole difference between the
    // two pictures.
    list.shadows.push_back({glm::vec3(0, 0, 0), 1.0f, 0.5f});
    const ImageData shaded = Draw(list);

    const glm::ivec2 under = ScreenOf(list, glm::vec3(0));
    const glm::ivec4 a = PixelAt(bare, under.x, under.y), b = PixelAt(shaded, under.x, under.y);
    EXPECT_LT(b.r + b.g + b.b, a.r + a.g + a.b - 60);
    const glm::ivec2 away = ScreenOf(list, glm::vec3(2.5f, 0, 0));
    // Exact equality: beyond its reach the shadow may not change a pixel even slightly.
    EXPECT_EQ(PixelAt(bare, away.x, away.y), PixelAt(shaded, away.x, away.y));
    // Soft: half way out it is lighter than at the centre but still darker than bare ground.
    const glm::ivec2 half = ScreenOf(list, glm::vec3(0.6f, 0, 0));
    const glm::ivec4 h = PixelAt(shaded, half.x, half.y), hb = PixelAt(bare, half.x, half.y);
    EXPECT_GT(h.r + h.g + h.b, b.r + b.g + b.b);
    EXPECT_LT(h.r + h.g + h.b, hb.r + hb.g + hb.b);
}

TEST_F(DrawingTest, DeformersMoveTheSurfaceAndKeepMoving) {
    const MeshId sphere = device().CreateMesh(Primitives::IcoSphere(1.0f, 3));
    // Fills in the settings of both deformers, so one helper serves each kind and the calls differ
    // only in kind and phase.
    auto render = [&](WobbleKind kind, float phase) {
        DrawList list;
        MeshInstance m;
        m.mesh = sphere;
        m.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, -5));
        m.wobble = kind;
        m.noise.frequency = 1.5f;
        m.noise.strength = glm::vec3(0.25f);
        m.noise.phase = phase;
        m.ripple.amplitude = 0.2f;
        m.ripple.radius = 0.8f;
        m.ripple.phase = phase;
        m.ripple.axis = glm::vec3(0, 0, 1);
        list.meshes.push_back(m);
        return Draw(list);
    };
    // The undeformed sphere is the reference that shows whether a deformer moves the surface at
    // all.
    const ImageData still = render(WobbleKind::None, 0.0f);
    for (WobbleKind kind : {WobbleKind::Noise, WobbleKind::Ripple}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const ImageData a = render(kind, 0.0f);
        // Ripples repeat every whole unit of phase; noise never does.
        const ImageData b = render(kind, kind == WobbleKind::Ripple ? 0.25f : 5.0f);
        // The first count compares with the still sphere, the second compares two phases. A
        // deformer that ignored its phase would pass the first and fail the second.
        EXPECT_GT(CountDifferent(a, still, 0, 0, kWidth, kHeight), 100);
        EXPECT_GT(CountDifferent(a, b, 0, 0, kWidth, kHeight), 100);
    }
}

TEST_F(DrawingTest, WorldImagesAndParticlesBlendOverTheScene) {
    DrawList list;
    WorldImage image;
    // The scale applies before the translation, so the image grows about its own centre and stays
    // at x = -1.5.
    image.world = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(-1.5f, 1, 0)), glm::vec3(2.0f));
    image.sprite = device().CreateTexture(ProceduralSprites::SoftCircle(64, 0.9f));
    image.color = glm::vec4(1, 0, 0, 0.5f);
    list.images.push_back(image);
    Particle particle;
    particle.position = glm::vec3(1.5f, 1, 0);
    particle.size = 1.0f;
    particle.color = glm::vec4(0, 0, 1, 1);
    list.particles.push_back(particle);
    const ImageData sky = Sky();
    const ImageData frame = Draw(list);

    const glm::ivec2 ic = ScreenOf(list, glm::vec3(-1.5f, 1, 0));
    const glm::ivec4 half = PixelAt(frame, ic.x, ic.y), behind = PixelAt(sky, ic.x, ic.y);
    // Half of the image's colour plus half of the sky's: over a sky with red 100 and green 150
    // this expects about 177 and 75.
    EXPECT_NEAR(half.r, (255 + behind.r) / 2, 6) << "half transparent red over the sky";
    EXPECT_NEAR(half.g, behind.g / 2, 6);
    const glm::ivec2 pc = ScreenOf(list, glm::vec3(1.5f, 1, 0));
    const glm::ivec4 dot = PixelAt(frame, pc.x, pc.y);
    EXPECT_GT(dot.b, 200);
    EXPECT_LT(dot.r, 40);
}

TEST_F(DrawingTest, LabelsFaceTheCameraAndCanBeTurned) {
    DrawList list;
    TextLabel3D label;
    label.position = glm::vec3(0, 1, 0);
    label.text = "88";
    label.size = 2.0f;
    label.color = glm::vec4(1, 1, 0, 1);
    list.labels.push_back(label);
    const ImageData sky = Sky();
    const glm::ivec2 c = ScreenOf(list, label.position);
    // Counts the changed pixels in a 60 x 60 window round the label's centre; the count is also
    // the yardstick for the turned label below.
    const int facing = CountDifferent(Draw(list), sky, c.x - 30, c.y - 30, c.x + 30, c.y + 30);
    EXPECT_GT(facing, 200);
    EXPECT_EQ(CountDifferent(Draw(list), sky, 0, 0, kWidth, c.y - 40), 0) << "nothing far from the label";

    // Turned edge-on to the camera a sign all but vanishes.
    list.labels[0].faceCamera = false;
    list.labels[0].rotation = glm::quat(glm::radians(glm::vec3(0, 90, 0)));
    // Relative to the first count: with 1000 pixels facing the camera, fewer than 200 may remain
    // edge-on.
    EXPECT_LT(CountDifferent(Draw(list), sky, c.x - 30, c.y - 30, c.x + 30, c.y + 30), facing / 5);
}

// One row of the fill table. The fill may lie outside 0 to 1, and then the expected share is that
// of the nearest limit.
struct FillCase {
    FillMode mode;
    float fill;
    float expected;  // share of the rect covered
};
// The enum value is the index, so the names must keep the order of FillMode, and a new mode needs
// its name here before it is used in a case.
const char* FillModeName(FillMode mode) {
    static const char* kModes[] = {"Horizontal", "Vertical", "Radial"};
    return kModes[static_cast<int>(mode)];
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FillCase; without it a failing case would be printed as raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << FillModeName(c.mode) << " fill " << c.fill << ", covers " << c.expected;
}

// Takes the drawing helpers from DrawingTest but counts as a suite of its own, so the device is
// created again for it.
class UiFillTest : public DrawingTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiFillTest, FillAmountCoversItsShareOfTheRect) {
    const FillCase c = GetParam();
    DrawList list;
    UiRect rect;
    rect.position = {20, 40};
    rect.size = {100, 80};
    rect.color = glm::vec4(1, 0, 0, 1);
    rect.fill = c.fill;
    rect.fillMode = c.mode;
    list.ui.push_back(rect);
    const ImageData sky = Sky();
    const ImageData frame = Draw(list);
    // The rect covers x 20 to 119 and y 40 to 119, which is 8000 pixels. The tolerance of 0.02
    // below is thus 160 pixels: a quarter fill may count roughly 1840 to 2160.
    const int covered = CountDifferent(frame, sky, 20, 40, 120, 120, 60);
    EXPECT_NEAR(covered / 8000.0f, c.expected, 0.02f);
    // Stops two rows above the rect's top edge at y = 40.
    EXPECT_EQ(CountDifferent(frame, sky, 0, 0, kWidth, 38), 0) << "nothing outside the rect";

    // The share alone cannot tell which side was filled, so pixels on either side of the boundary
    // at x = 70 are checked. Comparing floats with == works because 0.5 and 0.25 are exact and
    // come straight from the table.
    if (c.mode == FillMode::Horizontal && c.fill == 0.5f) {  // the left half
        EXPECT_NE(PixelAt(frame, 30, 80), PixelAt(sky, 30, 80));
        EXPECT_EQ(PixelAt(frame, 110, 80), PixelAt(sky, 110, 80));
    }
    // The boundary is at y = 80; since y runs down, 110 is in the lower half.
    if (c.mode == FillMode::Vertical && c.fill == 0.5f) {  // the bottom half
        EXPECT_NE(PixelAt(frame, 70, 110), PixelAt(sky, 70, 110));
        EXPECT_EQ(PixelAt(frame, 70, 50), PixelAt(sky, 70, 50));
    }
    // The centre is (70, 80), so the three points lie in the top-right, top-left and bottom-right
    // quarters. A sweep that ran the other way or began elsewhere would fail.
    if (c.mode == FillMode::Radial && c.fill == 0.25f) {  // 12 to 3 o'clock: the top-right quarter
        EXPECT_NE(PixelAt(frame, 100, 55), PixelAt(sky, 100, 55));
        EXPECT_EQ(PixelAt(frame, 40, 55), PixelAt(sky, 40, 55));
        EXPECT_EQ(PixelAt(frame, 100, 105), PixelAt(sky, 100, 105));
    }
}

// Test names may hold only letters, digits and underscores, so a minus sign is spelled out: Radial
// with -0.3 becomes RadialMinus30, and Horizontal with 1.7 becomes Horizontal170. Names must also
// be unique, so two cases may not share both mode and percentage.
std::string FillCaseName(const ::testing::TestParamInfo<FillCase>& info) {
    const int percent = static_cast<int>(std::lround(info.param.fill * 100.0f));
    return std::string(FillModeName(info.param.mode)) +
           (percent < 0 ? "Minus" + std::to_string(-percent) : std::to_string(percent));
}

// The fills of 1.7 and -0.3 check the clamping at both ends, and the radial 0.9 checks a sweep
// that reaches into the last quarter.
INSTANTIATE_TEST_SUITE_P(
    Modes, UiFillTest,
    ::testing::Values(FillCase{FillMode::Horizontal, 0.5f, 0.5f}, FillCase{FillMode::Vertical, 0.5f, 0.5f},
                      FillCase{FillMode::Radial, 0.25f, 0.25f}, FillCase{FillMode::Radial, 0.5f, 0.5f},
                      FillCase{FillMode::Radial, 0.9f, 0.9f}, FillCase{FillMode::Horizontal, 1.0f, 1.0f},
                      FillCase{FillMode::Horizontal, 1.7f, 1.0f}, FillCase{FillMode::Vertical, 0.0f, 0.0f},
                      FillCase{FillMode::Radial, -0.3f, 0.0f}),
    FillCaseName);

TEST_F(DrawingTest, UiElementsDrawInTheirOrderWithTint) {
    DrawList list;
    UiRect below, above;
    below.position = {10, 10};
    below.size = {60, 60};
    below.color = glm::vec4(1, 0, 0, 1);
    above.position = {40, 40};
    above.size = {60, 60};
    above.sprite = device().CreateTexture(ProceduralSprites::RoundedRect(64, 64, 8));
    above.color = glm::vec4(0, 0, 1, 1);
    // The rects overlap from 40 to 70 on both axes. (20, 20) lies only in the first and (60, 60)
    // in both, so blue there means the later element was drawn on top.
    list.ui = {below, above};
    const ImageData frame = Draw(list);
    // Exact colours, unlike for meshes: light and fog must not touch the UI.
    EXPECT_EQ(PixelAt(frame, 20, 20), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(frame, 60, 60), glm::ivec4(0, 0, 255, 255));
}

TEST_F(DrawingTest, TextDrawsGlyphsBoldHeavierAndSkipsWhatCannotBeShown) {
    // Measures how much text shows, as the number of pixels that differ from the sky by more than
    // 60; faint edge pixels fall below that and are left out.
    auto ink = [&](const std::string& text, bool bold) {
        DrawList list;
        UiText t;
        t.position = {0, 80};
        t.size = {kWidth, 60};
        t.text = text;
        t.pixelSize = 28;
        t.bold = bold;
        t.color = glm::vec4(0, 0, 0, 1);
        t.align = TextAlign::Center;
        list.ui.push_back(t);
        return CountDifferent(Draw(list), Sky(), 0, 0, kWidth, kHeight, 60);
    };
    const int regular = ink("Crowd 42", false);
    const int bold = ink("Crowd 42", true);
    EXPECT_GT(regular, 150);
    // Bold must add more than a tenth: if the regular text covers 1000 pixels, bold needs over
    // 1100.
    EXPECT_GT(bold, regular + regular / 10);
    EXPECT_EQ(ink("", false), 0);
    // Spaces and line breaks take up room but must leave no mark.
    EXPECT_EQ(ink("   \n ", true), 0);
    EXPECT_EQ(ink("\xff\xfe", false), 0) << "bytes that are not UTF-8 are skipped";
    EXPECT_GT(ink("Größe €", false), 100);

    const glm::vec2 one = device().MeasureText("Crowd", 32.0f);
    const glm::vec2 two = device().MeasureText("Crowd\nCrowd", 32.0f);
    EXPECT_GT(one.x, 32.0f);
    // The width is that of the widest line, so repeating the line leaves it alone and doubles only
    // the height.
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_NEAR(two.y, 2.0f * one.y, 0.01f);
    EXPECT_GT(device().MeasureText("Crowd", 32.0f, true).x, one.x);
}

TEST_F(DrawingTest, TextDropShadowSitsBelowAndBehind) {
    DrawList list;
    UiText t;
    t.position = {0, 80};
    t.size = {kWidth, 60};
    t.text = "IIII";
    t.pixelSize = 40;
    t.bold = true;
    t.color = glm::vec4(1, 1, 1, 1);
    t.align = TextAlign::Center;
    list.ui.push_back(t);
    const ImageData plain = Draw(list);
    // The UI list holds rects and texts as a variant; std::get would throw if the first element
    // were not the text added above.
    std::get<UiText>(list.ui[0]).shadowColor = glm::vec4(0, 0, 0, 1);
    std::get<UiText>(list.ui[0]).shadowOffset = {0, 6};
    const ImageData shadowed = Draw(list);
    // The white text is untouched where it is; black shows just under its lower edge only.
    int white = 0, stillWhite = 0, black = 0, blackInside = 0;
    // One pass over both frames counts the pixels that were white without the shadow, how many of
    // them still are, and the nearly black ones the shadow brought in.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const glm::ivec4 p = PixelAt(plain, x, y), q = PixelAt(shadowed, x, y);
            const bool wasWhite = p.r > 250 && p.g > 250 && p.b > 250;
            white += wasWhite;
            stillWhite += wasWhite && q.r > 250 && q.g > 250 && q.b > 250;
            if (q.r < 20 && q.g < 20 && q.b < 20) {
                ++black;
                // The layout rect runs from y = 80 to 140, so its middle is at 110.
                blackInside += y < 80 + 30;  // the upper half of the layout rect
            }
        }
    EXPECT_GT(white, 100);
    // Allows a tenth to change, for glyph edges that blend with the shadow: of 200 white pixels
    // more than 180 must stay white.
    EXPECT_GT(stillWhite, white * 9 / 10);
    EXPECT_GT(black, 20);
    EXPECT_LT(blackInside, black / 4) << "the shadow hangs below the glyphs";
}

TEST_F(DrawingTest, TextOutlineWidensTheInk) {
    // Both calls use the same text and outline colour and differ only in the width, so any extra
    // ink comes from the outline.
    auto ink = [&](float outline) {
        DrawList list;
        UiText t;
        t.position = {0, 80};
        t.size = {kWidth, 60};
        t.text = "12";
        t.pixelSize = 40;
        t.color = glm::vec4(1, 1, 1, 1);
        t.outlineColor = glm::vec4(0, 0, 0, 1);
        t.outline = outline;
        t.align = TextAlign::Center;
        list.ui.push_back(t);
        return CountDifferent(Draw(list), Sky(), 0, 0, kWidth, kHeight, 60);
    };
    // The outline must add more than half again: 400 pixels without it call for over 600 with it.
    EXPECT_GT(ink(0.1f), ink(0.0f) * 3 / 2);
}

}  // namespace

namespace {

using namespace engine;

class UiRotationTest : public gltest::GlDeviceTest {};

TEST_F(UiRotationTest, ARotatedRectTurnsAboutItsCentre) {
    DrawList list;
    UiRect bar;
    bar.position = {40, 100};
    bar.size = {80, 20};  // centre (80, 110)
    bar.color = glm::vec4(0, 1, 0, 1);
    bar.rotation = 90.0f;
    list.ui.push_back(bar);
    device().Render(list);
    const ImageData frame = device().ReadPixels();
    // A quarter turn about (80, 110) makes the bar cover x 70 to 90 and y 70 to 150. The first two
    // points lie outside the unturned bar and the third only inside it, so turning about a corner
    // would fail as well.
    EXPECT_EQ(gltest::PixelAt(frame, 80, 80), glm::ivec4(0, 255, 0, 255)) << "now standing upright";
    EXPECT_EQ(gltest::PixelAt(frame, 80, 140), glm::ivec4(0, 255, 0, 255));
    EXPECT_NE(gltest::PixelAt(frame, 50, 110), glm::ivec4(0, 255, 0, 255));
}

}  // namespace

namespace {

using namespace engine;

class UiSliceTest : public gltest::GlDeviceTest {
protected:
    ImageData DrawPanel(glm::vec4 slice, float fill = 1.0f) {
        // Created on the first call and reused, so the pictures compared within a test come from
        // the same sprite. Its corner radius of 16 matches the slice the test passes.
        if (!panel_) panel_ = device().CreateTexture(ProceduralSprites::RoundedRect(64, 64, 16));
        DrawList list;
        UiRect rect;
        rect.position = {10, 50};
        rect.size = {140, 60};
        rect.sprite = panel_;
        rect.color = glm::vec4(1, 0, 0, 1);
        rect.slice = slice;
        rect.fill = fill;
        list.ui.push_back(rect);
        device().Render(list);
        return device().ReadPixels();
    }
    // Accepts nearly pure red only, so a smoothed edge pixel that lets much of the sky through
    // does not count as filled.
    bool Red(const ImageData& image, int x, int y) {
        const glm::ivec4 p = gltest::PixelAt(image, x, y);
        return p.r > 200 && p.g < 60 && p.b < 60;
    }
    TextureId panel_;
};

TEST_F(UiSliceTest, SlicedCornersKeepTheirSizeWhileTheMiddleStretches) {
    const ImageData stretched = DrawPanel(glm::vec4(0));
    const ImageData sliced = DrawPanel(glm::vec4(16));
    // Just past a 16-pixel corner along the top edge: inside the sliced panel, but still in the
    // corner's curve when the whole sprite is stretched more than twice as wide.
    EXPECT_TRUE(Red(sliced, 10 + 18, 50 + 1));
    // The sprite is stretched by 140 / 64, about 2.2, so its 16-pixel corner becomes 35 wide. A
    // point 18 in from the left and 1 down is then still outside the curve, while with slices the
    // corner ends at 16.
    EXPECT_FALSE(Red(stretched, 10 + 18, 50 + 1));
    for (const ImageData* image : {&sliced, &stretched}) {
        EXPECT_FALSE(Red(*image, 10, 50)) << "the very corner stays round";
        EXPECT_TRUE(Red(*image, 80, 80)) << "the middle is filled";
    }
    // Half of the 140-pixel width puts the cut at x = 80, between the two points checked.
    const ImageData clipped = DrawPanel(glm::vec4(16), 0.5f);
    EXPECT_TRUE(Red(clipped, 60, 80));
    EXPECT_FALSE(Red(clipped, 100, 80)) << "a horizontal fill clips the sliced picture";
}

}  // namespace
