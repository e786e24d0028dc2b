/*
 * Draws a crowded scene offscreen and holds the captured picture to three promises: the same list
 * gives the same bytes, a PNG round trip loses nothing, and a whole frame leaves the log empty.
 * The fixture builds the draw list; each device test renders it first, then reads or saves the
 * frame. The device is shared by the suite, so leftover state from an earlier frame is what the
 * byte comparison would catch. The PNG failure test at the end uses no device and so runs even
 * where no OpenGL is available.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Png.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralSprites.h"
#include "support/TempDir.h"
#include "tests/engine/render/gl/GlTestDevice.h"

namespace {

using namespace engine;
using gltest::GlDeviceTest;

class CaptureTest : public GlDeviceTest {
protected:
    // A list with every kind of element, moving parts included.
    DrawList Scene() {
        // GoogleTest makes a new fixture for each test, so the handles start unset; a second call
        // within a test reuses them, and both lists then name the same resources.
        if (!ball_) {
            ball_ = device().CreateMesh(Primitives::IcoSphere(0.5f, 3));
            ground_ = device().CreateMesh(Primitives::Plane(10, 10, 4, 4));
            splash_ = device().CreateTexture(ProceduralSprites::SplashBlob(128, 7));
        }
        DrawList list;
        list.camera.position = glm::vec3(0, 4, -6);
        list.camera.rotation = glm::quat(glm::radians(glm::vec3(30, 0, 0)));
        list.sky.fogStart = 5;
        list.sky.fogEnd = 30;
        MeshInstance ground;
        ground.mesh = ground_;
        ground.wobble = WobbleKind::Ripple;
        ground.ripple.phase = 1.3f;
        ground.ripple.axis = glm::vec3(0, 1, 0);
        list.meshes.push_back(ground);
        // Places the balls at x = -2 to 2 with noise phases 0 to 10, so no two are deformed alike.
        for (int i = 0; i < 5; ++i) {
            MeshInstance ball;
            ball.mesh = ball_;
            ball.world = glm::translate(glm::mat4(1.0f), glm::vec3(i - 2.0f, 0.6f, 0));
            ball.color = glm::vec4(0.3f + 0.1f * i, 0.5f, 1.0f, 1);
            ball.wobble = WobbleKind::Noise;
            ball.noise.phase = 2.5f * i;
            ball.fillLevel = 0.5f;
            list.meshes.push_back(ball);
            list.shadows.push_back({glm::vec3(i - 2.0f, 0, 0), 0.5f, 0.4f});
            Particle p;
            p.position = glm::vec3(i - 2.0f, 1.5f, -0.5f);
            p.rotation = 20.0f * i;
            list.particles.push_back(p);
        }
        WorldImage image;
        image.sprite = splash_;
        image.world = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
        list.images.push_back(image);
        TextLabel3D label;
        label.position = glm::vec3(0, 2, 0);
        label.text = "7";
        label.outline = 0.1f;
        label.outlineColor = glm::vec4(0, 0, 0, 1);
        list.labels.push_back(label);
        UiText text;
        text.size = {kWidth, 40};
        text.text = "LEVEL 1";
        text.bold = true;
        list.ui.push_back(text);
        UiRect bar;
        bar.position = {10, 200};
        bar.size = {140, 20};
        bar.fill = 0.3f;
        bar.fillMode = FillMode::Radial;
        list.ui.push_back(bar);
        return list;
    }

    // A file that cannot be opened gives an empty string, so callers must check for that: two
    // missing files would compare equal.
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    MeshId ball_, ground_;
    TextureId splash_;
};

TEST_F(CaptureTest, TheSameListGivesTheSameBytes) {
    testing_support::TempDir dir;
    const DrawList scene = Scene();
    device().Render(scene);
    const ImageData first = device().ReadPixels();
    ASSERT_TRUE(device().SavePng(dir.File("a.png")));

    // Something else in between must leave no trace.
    DrawList other = Scene();
    other.camera.position.x += 1.0f;
    other.ui.push_back(UiText{{0, 100}, {100, 50}, "other text ÄÖ", 50.0f});
    device().Render(other);
    // Proves the frame in between really differed; otherwise the next comparison would say nothing
    // about leftovers.
    EXPECT_NE(device().ReadPixels().pixels, first.pixels);

    device().Render(scene);
    EXPECT_EQ(device().ReadPixels().pixels, first.pixels);
    ASSERT_TRUE(device().SavePng(dir.File("b.png")));
    const std::string a = Bytes(dir.File("a.png"));
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, Bytes(dir.File("b.png")));
}

TEST_F(CaptureTest, PngRoundTripKeepsEveryPixel) {
    testing_support::TempDir dir;
    device().Render(Scene());
    const ImageData frame = device().ReadPixels();
    ASSERT_TRUE(device().SavePng(dir.File("frame.png")));
    const ImageData back = LoadPng(dir.File("frame.png"));
    // The sizes are compared too, because equal pixel bytes alone would not tell 160 x 240 from
    // 240 x 160.
    EXPECT_EQ(back.width, frame.width);
    EXPECT_EQ(back.height, frame.height);
    EXPECT_EQ(back.pixels, frame.pixels);

    // Top row first: the sky's top colour at the top, the HUD text near it.
    EXPECT_NE(gltest::PixelAt(back, 5, 5), gltest::PixelAt(back, 5, kHeight - 5));
}

TEST_F(CaptureTest, AFullFrameRaisesNoOpenGlError) {
    // The suite's device logs into Reason(); a clean frame adds nothing.
    Reason().clear();
    device().Render(Scene());
    // Read back before the log is checked, so that an error raised by reading counts as well.
    device().ReadPixels();
    EXPECT_EQ(Reason(), "");
}

TEST(Png, MissingFilesAndFoldersFailCleanly) {
    testing_support::TempDir dir;
    EXPECT_TRUE(LoadPng(dir.File("none.png")).Empty());
    { std::ofstream(dir.File("bad.png")) << "not a picture"; }
    // The temporary stream above closes at the end of its statement, so the text is on disk before
    // the load.
    EXPECT_TRUE(LoadPng(dir.File("bad.png")).Empty());
    ImageData tiny(3, 2);
    // The last pixel of the 3 x 2 picture, with partial alpha: premultiplying on the way would
    // turn 200 into about 100 and fail the comparison.
    tiny.At(2, 1)[0] = 200;
    tiny.At(2, 1)[3] = 128;
    EXPECT_FALSE(SavePng(tiny, dir.File("no/such/folder/x.png")));
    ASSERT_TRUE(SavePng(tiny, dir.File("tiny.png")));
    const ImageData back = LoadPng(dir.File("tiny.png"));
    EXPECT_EQ(back.pixels, tiny.pixels);
}

}  // namespace
