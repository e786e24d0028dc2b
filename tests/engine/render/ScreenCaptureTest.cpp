#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderService.h"
#include "engine/render/ScreenCapture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

TEST(ScreenCapture, SavesTheFrameAtTheEndOfTheFrameIntoANewFolder) {
    testing_support::LogCapture log;
    testing_support::TempDir dir;
    Engine engine;
    RenderOptions options;
    options.backend = RenderBackend::Offscreen;
    options.width = 90;
    options.height = 160;
    InstallRender(engine, options);
    RenderService* render = RenderService::Get();
    ASSERT_NE(render, nullptr);
    if (!render->device()) GTEST_SKIP() << "no offscreen GL on this machine";

    SceneObject* cam = engine.scene().CreateObject("Main Camera");
    cam->transform().SetPosition({0, 2, -6});
    cam->AddComponent<Camera>();
    Mesh box(Primitives::Box());
    auto* r = engine.scene().CreateObject("box")->AddComponent<MeshRenderer>();
    r->SetMesh(&box);
    r->color = {1, 0, 0, 1};

    const std::string path = dir.File("shots/90x160/a.png");
    ScreenCapture::CaptureScreenshot(path);
    EXPECT_FALSE(std::filesystem::exists(path)) << "written at the end of the frame, not at once";
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(log.Contains("render: screenshot " + path));
    EXPECT_EQ(render->device()->Width(), 90);

    // A headless run that changes the screen size gets pictures of that size.
    Screen::SetSize(120, 200);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(render->device()->Width(), 120);
    EXPECT_EQ(render->device()->Height(), 200);
}

TEST(ScreenCapture, WithoutDrawingNothingIsSavedAndTheLogSaysWhy) {
    testing_support::LogCapture log;
    testing_support::TempDir dir;
    Engine engine;
    RenderOptions options;
    options.backend = RenderBackend::None;
    InstallRender(engine, options);
    ScreenCapture::CaptureScreenshot(dir.File("x.png"));
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.png")));
    EXPECT_TRUE(log.Contains("render: no screenshot"));
    EXPECT_EQ(Screen::width(), 540);
}

}  // namespace
