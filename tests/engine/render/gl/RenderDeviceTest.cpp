/*
 * Exercises the render device through its public calls: surface size, draw statistics, handle
 * lifetimes, the null device, and OpenGL ES output against desktop OpenGL. The fixture tests use
 * the device supplied by GlDeviceTest; they fill a DrawList, pass it to Render and then look at
 * Stats or ReadPixels, which describe the frame just drawn. The null-device and ES tests create
 * devices of their own from RenderDeviceOptions. The ES comparison is skipped, not failed, where a
 * device of either kind cannot be created.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Primitives.h"
#include "tests/engine/render/gl/GlTestDevice.h"

namespace {

using namespace engine;
using gltest::GlDeviceTest;

class RenderDeviceTest : public GlDeviceTest {};

TEST_F(RenderDeviceTest, OpensAnOffscreenSurfaceOfTheAskedSize) {
    EXPECT_TRUE(device().Available());
    EXPECT_FALSE(device().IsNull());
    EXPECT_NE(device().Window(), nullptr);
    EXPECT_EQ(device().Width(), kWidth);
    EXPECT_EQ(device().Height(), kHeight);
    EXPECT_NE(device().Describe().find("OpenGL"), std::string::npos) << device().Describe();

    // An empty list still has to give a whole frame, full size and with an opaque corner pixel.
    device().Render(DrawList{});
    const ImageData frame = device().ReadPixels();
    EXPECT_EQ(frame.width, kWidth);
    EXPECT_EQ(frame.height, kHeight);
    EXPECT_EQ(gltest::PixelAt(frame, 0, 0).a, 255);
}

TEST_F(RenderDeviceTest, ResizeFollowsAndIgnoresEmptySizes) {
    device().Resize(100, 50);
    device().Render(DrawList{});
    EXPECT_EQ(device().Width(), 100);
    EXPECT_EQ(device().Height(), 50);
    const ImageData frame = device().ReadPixels();
    EXPECT_EQ(frame.width, 100);
    EXPECT_EQ(frame.height, 50);

    // ReadPixels follows the size set last, not the size of the last frame, so the middle pixel
    // must show nothing of the 100 x 50 picture.
    device().Resize(120, 60);
    const ImageData unrendered = device().ReadPixels();  // nothing drawn at this size yet: black
    ASSERT_EQ(unrendered.width, 120);
    EXPECT_EQ(gltest::PixelAt(unrendered, 60, 30), glm::ivec4(0, 0, 0, 255));
    device().Resize(100, 50);

    device().Resize(100000, 40);  // absurd sizes are capped, not allocated
    // The exact cap is left open: it lies above 1000 and no higher than 8192. The sides are capped
    // apart, so the height stays 40 and the aspect ratio is not kept.
    EXPECT_LE(device().Width(), 8192);
    EXPECT_GT(device().Width(), 1000);
    EXPECT_EQ(device().Height(), 40);
    device().Render(DrawList{});
    EXPECT_EQ(device().ReadPixels().width, device().Width());
    // Sets a known size, so that the refused calls below have something to leave unchanged.
    device().Resize(100, 50);

    device().Resize(0, 0);  // a minimised window
    // One side that is not positive refuses the whole call: the usable height of 20 is not taken
    // over either.
    device().Resize(-5, 20);
    EXPECT_EQ(device().Width(), 100);
    EXPECT_EQ(device().Height(), 50);
}

// Draws 10 and then 1000 instances of the same mix: the number of draw calls may depend on the
// kinds of things in the list, but not on how many there are.
TEST_F(RenderDeviceTest, DrawCallsDoNotGrowWithTheNumberOfInstances) {
    const MeshId box = device().CreateMesh(Primitives::Box());
    const MeshId ball = device().CreateMesh(Primitives::IcoSphere(0.5f, 2));
    ASSERT_TRUE(box);
    ASSERT_TRUE(ball);
    auto renderCrowd = [&](int count) {
        DrawList list;
        for (int i = 0; i < count; ++i) {
            MeshInstance m;
            // Odd i takes the box and even i the ball, and i % 4 == 1 is always odd, so the
            // wobbling ones are all boxes. Both crowds therefore hold the same three mixes: plain
            // ball, plain box and wobbling box.
            m.mesh = i % 2 ? box : ball;
            // Rows of 40, spaced 0.3 apart: i = 85 gives column 5 and row 2, so x = -4.5 and y =
            // 0.6. The row relies on integer division before the multiplication.
            m.world =
                glm::translate(glm::mat4(1.0f), glm::vec3((i % 40) * 0.3f - 6.0f, (i / 40) * 0.3f, 5.0f));
            m.wobble = i % 4 == 1 ? WobbleKind::Noise : WobbleKind::None;
            list.meshes.push_back(m);
            // Column 3 of a glm matrix is its translation, so the shadow and the particle sit at
            // the mesh's origin.
            list.shadows.push_back({glm::vec3(m.world[3]), 0.3f, 0.4f});
            Particle p;
            p.position = glm::vec3(m.world[3]);
            list.particles.push_back(p);
        }
        device().Render(list);
        return device().Stats();
    };
    const RenderStats ten = renderCrowd(10);
    const RenderStats thousand = renderCrowd(1000);
    EXPECT_EQ(ten.drawCalls, thousand.drawCalls);
    EXPECT_EQ(ten.instances, 30);  // meshes + shadows + particles
    EXPECT_EQ(thousand.instances, 3000);
    // Both counts are even, so the crowds hold 5 balls and 5 boxes against 500 and 500, and the
    // triangles grow by exactly 100.
    EXPECT_EQ(thousand.triangles, 100 * ten.triangles);
}

TEST_F(RenderDeviceTest, MissingAndStaleHandlesAreSkipped) {
    const MeshId box = device().CreateMesh(Primitives::Box());
    device().DestroyMesh(box);
    device().DestroyMesh(box);  // twice is harmless
    const TextureId texture = device().CreateTexture(ImageData(4, 4));
    device().DestroyTexture(texture);
    // Empty data creates no resource, and the caller learns of it from a handle that tests false.
    EXPECT_FALSE(device().CreateMesh(MeshData{}));
    EXPECT_FALSE(device().CreateTexture(ImageData{}));

    // Three items go in and one may be drawn: both meshes are dropped, while the rect survives the
    // loss of its texture.
    DrawList list;
    MeshInstance stale;
    stale.mesh = box;
    list.meshes.push_back(stale);
    MeshInstance unknown;
    unknown.mesh = MeshId{999999};
    list.meshes.push_back(unknown);
    UiRect rect;
    rect.size = {20, 20};
    rect.sprite = texture;  // drawn plain
    list.ui.push_back(rect);
    device().Render(list);
    EXPECT_EQ(device().Stats().instances, 1);

    // If the old id came back, a stale handle kept elsewhere would silently draw the new mesh.
    const MeshId again = device().CreateMesh(Primitives::Box());
    EXPECT_NE(again, box);  // ids are never reused
}

// The null device keeps up what callers depend on, such as distinct handles, a size and text
// measuring, but issues no draw calls and holds no pixels.
TEST(NullRenderDevice, AcceptsEverythingAndDrawsNothing) {
    RenderDeviceOptions options;
    options.width = 320;
    options.height = 480;
    const auto device = RenderDevice::CreateNull(options);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsNull());
    EXPECT_FALSE(device->Available());
    EXPECT_EQ(device->Window(), nullptr);

    const MeshId a = device->CreateMesh(Primitives::Box());
    const MeshId b = device->CreateMesh(Primitives::Box());
    const TextureId t = device->CreateTexture(ImageData(2, 2));
    EXPECT_TRUE(a && b && t);
    EXPECT_NE(a, b);
    EXPECT_FALSE(device->CreateMesh(MeshData{}));

    DrawList list;
    MeshInstance m;
    m.mesh = a;
    list.meshes.push_back(m);
    device->Render(list);
    device->Present();
    EXPECT_EQ(device->Stats().drawCalls, 0);
    // Reading back gives an empty image, not a black one of the device's size.
    EXPECT_TRUE(device->ReadPixels().Empty());
    EXPECT_FALSE(device->SavePng("/nonexistent/never.png"));
    device->Resize(100, 200);
    EXPECT_EQ(device->Width(), 100);
    EXPECT_EQ(device->Height(), 200);
    EXPECT_GT(device->MeasureText("abc", 20.0f).x, 0.0f);
}

}  // namespace

namespace {

// The OpenGL ES path draws the same kind of picture as desktop OpenGL.
TEST(GlesRenderDevice, DrawsLikeTheDesktopPath) {
    using namespace engine;
    // Renders one box and a short text on a fresh 64 x 64 offscreen device. When none can be
    // created it returns an empty image, with the last log line in `reason` for the skip message.
    auto render = [](bool gles, std::string& reason) -> ImageData {
        RenderDeviceOptions options;
        options.headless = true;
        options.width = 64;
        options.height = 64;
        options.forceGles = gles;
        options.log = [&](std::string_view line) { reason = std::string(line); };
        const auto device = RenderDevice::Create(options);
        if (!device) return {};
        DrawList list;
        MeshInstance box;
        box.mesh = device->CreateMesh(Primitives::Box(glm::vec3(3.0f)));
        box.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0));
        list.meshes.push_back(box);
        UiText text;
        text.size = {64, 20};
        text.text = "Hi";
        list.ui.push_back(text);
        device->Render(list);
        // `reason` starts out empty, so a line logged at any point since Create would show up
        // here, not just one from the Render call.
        EXPECT_EQ(reason, "") << "no OpenGL error in the frame";
        if (gles) {
            EXPECT_NE(device->Describe().find("OpenGL ES"), std::string::npos) << device->Describe();
        }
        return device->ReadPixels();
    };
    std::string reason;
    const ImageData desktop = render(false, reason);
    if (desktop.Empty()) GTEST_SKIP() << "no offscreen OpenGL: " << reason;
    const ImageData es = render(true, reason);
    if (es.Empty()) GTEST_SKIP() << "no OpenGL ES 3.0 here: " << reason;
    ASSERT_EQ(es.width, desktop.width);
    // Fewer than 4096 / 50 = 81 pixels may count as different, just under 2 %, because two OpenGL
    // implementations need not rasterise edges alike.
    EXPECT_LT(gltest::CountDifferent(es, desktop, 0, 0, 64, 64, 12), 64 * 64 / 50);
}

}  // namespace
