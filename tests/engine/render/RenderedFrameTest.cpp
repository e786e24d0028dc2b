/*
 * Draws small scenes through the offscreen device and checks the result by reading pixels and draw
 * statistics back. The fixture installs rendering, places a tagged main camera and owns the box
 * mesh and two materials that the tests share. A test adds boxes, runs engine.Frame, and only then
 * reads the picture or the counters, since both describe what has been drawn. Without an offscreen
 * device the tests are skipped.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderService.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Real frames through the offscreen device: what the camera maths says must be where the picture
// shows it, and a bigger crowd must not cost more draw calls.
class RenderedFrame : public ::testing::Test {
protected:
    void SetUp() override {
        RenderOptions options;
        options.backend = RenderBackend::Offscreen;
        options.width = 120;
        options.height = 200;
        // One sample per pixel, so box edges are not blended into the pixels read back.
        options.msaa = 1;
        InstallRender(engine, options);
        render = RenderService::Get();
        // Skipping in SetUp also keeps the test body from running, so the tests can use render and
        // camera without checking them.
        if (!render || !render->device()) GTEST_SKIP() << "no offscreen GL on this machine";
        SceneObject* cam = engine.scene().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 6, -8});
        // Looking 30 degrees down from height 6, the view centre meets the ground about 10.4
        // ahead, near z = 2.4, close to the boxes at z = 2.
        cam->transform().SetEulerAngles({30, 0, 0});
        camera = cam->AddComponent<Camera>();
    }
    MeshRenderer* Box(glm::vec3 p, Material* m, float size = 1.0f) {
        SceneObject* o = engine.scene().CreateObject("box");
        o->transform().SetPosition(p);
        o->transform().SetLocalScale(glm::vec3(size));
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetMesh(&box);
        r->SetSharedMaterial(m);
        return r;
    }
    glm::vec4 PixelAt(const ImageData& image, glm::vec3 screen) const {
        // Screen points have their origin at the bottom-left; picture rows run from the top.
        const int x = static_cast<int>(screen.x);
        // With 200 rows, screen y 0 is row 199 and y 199 is row 0. Nothing is clamped, so the
        // point must lie inside the picture.
        const int y = image.height - 1 - static_cast<int>(screen.y);
        const std::uint8_t* p = image.At(x, y);
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    }

    testing_support::LogCapture log;
    Engine engine;
    RenderService* render = nullptr;
    Camera* camera = nullptr;
    Mesh box{Primitives::Box()};
    Material red{glm::vec4(1, 0, 0, 1)}, blue{glm::vec4(0, 0, 1, 1)};
};

TEST_F(RenderedFrame, ObjectsAppearWhereTheCameraProjectsThem) {
    Box({-2.5f, 0.5f, 2}, &red);
    Box({2.5f, 0.5f, 2}, &blue);
    engine.Frame(1.0f / 60);
    const ImageData picture = render->device()->ReadPixels();
    ASSERT_EQ(picture.width, 120);
    ASSERT_EQ(picture.height, 200);

    const glm::vec3 left = camera->WorldToScreenPoint({-2.5f, 0.5f, 2});
    const glm::vec3 right = camera->WorldToScreenPoint({2.5f, 0.5f, 2});
    ASSERT_LT(left.x, 60.0f);
    const glm::vec4 l = PixelAt(picture, left);
    const glm::vec4 r = PixelAt(picture, right);
    // Compares channels with a margin instead of asking for pure red, so shading may change the
    // brightness.
    EXPECT_GT(l.r, l.b + 0.3f) << "the red box on the left";
    EXPECT_GT(r.b, r.r + 0.3f) << "the blue box on the right";
    const glm::vec4 sky = PixelAt(picture, {60, 195, 0});
    EXPECT_GT(sky.b, 0.8f) << "sky at the top";
}

TEST_F(RenderedFrame, DrawCallsDoNotGrowWithTheCrowd) {
    // Rows of 20, spaced 0.3 apart: box 25 lands at x = 5 * 0.3 - 3 = -1.5, z = 0.3. Odd boxes are
    // red and even ones blue, so the first 20 already use both materials and the later ones bring
    // no new mesh or material.
    auto crowd = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            Box({(i % 20) * 0.3f - 3.0f, 0.2f, (i / 20) * 0.3f}, i % 2 ? &red : &blue, 0.2f);
    };
    crowd(0, 20);
    engine.Frame(1.0f / 60);
    const int small = render->device()->Stats().drawCalls;
    crowd(20, 800);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(render->device()->Stats().drawCalls, small);
    EXPECT_GE(render->device()->Stats().instances, 800);
    EXPECT_EQ(render->framesDrawn(), 2);
}

}  // namespace
