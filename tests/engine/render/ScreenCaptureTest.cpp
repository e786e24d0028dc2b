/*
 * Checks when the render service draws and saves pictures: on request, at a fixed interval, at
 * exit, and not at all without a drawing backend. A capture is only requested by the call and is
 * carried out by the next engine.Frame, so the tests step frames and then look at the files, the
 * log and framesDrawn. That counter shows whether frames without a capture were really left
 * undrawn. Tests that need a picture are skipped where there is no offscreen device.
 */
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

// Offscreen drawing at width x height; the service's device is null where this machine has no GL.
RenderService* InstallOffscreen(Engine& engine, int width, int height) {
    RenderOptions options;
    options.backend = RenderBackend::Offscreen;
    options.width = width;
    options.height = height;
    // Has to come before RenderService::Get, which hands back the service installed here.
    InstallRender(engine, options);
    return RenderService::Get();
}

TEST(ScreenCapture, SavesTheFrameAtTheEndOfTheFrameIntoANewFolder) {
    testing_support::LogCapture log;
    testing_support::TempDir dir;
    Engine engine;
    RenderService* render = InstallOffscreen(engine, 90, 160);
    ASSERT_NE(render, nullptr);
    if (!render->device()) GTEST_SKIP() << "no offscreen GL on this machine";

    SceneObject* cam = engine.scene().CreateObject("Main Camera");
    cam->transform().SetPosition({0, 2, -6});
    cam->AddComponent<Camera>();
    Mesh box(Primitives::Box());
    auto* r = engine.scene().CreateObject("box")->AddComponent<MeshRenderer>();
    r->SetMesh(&box);
    r->color = {1, 0, 0, 1};

    // Neither shots nor 90x160 exists yet, so saving has to create both folders.
    const std::string path = dir.File("shots/90x160/a.png");
    ScreenCapture::CaptureScreenshot(path);
    EXPECT_FALSE(std::filesystem::exists(path)) << "written at the end of the frame, not at once";
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(log.Contains("render: screenshot " + path));
    EXPECT_EQ(render->device()->Width(), 90);

    // A headless run that changes the screen size gets pictures of that size.
    Screen::SetSize(120, 200);
    // The device takes on the new size while running a frame, so its width and height are checked
    // only afterwards.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(render->device()->Width(), 120);
    EXPECT_EQ(render->device()->Height(), 200);
}

TEST(ScreenCapture, DrawingOnlyForCapturesDrawsJustTheFramesThatAreSaved) {
    testing_support::LogCapture log;
    testing_support::TempDir dir;
    Engine engine;
    RenderService* render = InstallOffscreen(engine, 64, 64);
    if (!render->device()) GTEST_SKIP() << "no offscreen GL on this machine";
    engine.scene().CreateObject("Main Camera")->AddComponent<Camera>();
    // From here a frame still steps the engine but is drawn only when a capture is due, so the
    // five plain frames below leave framesDrawn at 0.
    render->SetDrawOnlyForCaptures(true);

    for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60);
    EXPECT_EQ(render->framesDrawn(), 0);

    ScreenCapture::CaptureScreenshot(dir.File("one.png"));
    engine.Frame(1.0f / 60);
    EXPECT_EQ(render->framesDrawn(), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.File("one.png")));

    // Every 0.1 s of a 1/60 s run: frames 0, 6, 12 (about) are drawn and saved, no others.
    render->CaptureEvery(0.1f, dir.File("every"));
    for (int i = 0; i < 13; ++i) engine.Frame(1.0f / 60);
    const int saved = static_cast<int>(std::distance(std::filesystem::directory_iterator(dir.File("every")),
                                                     std::filesystem::directory_iterator{}));
    // 13 frames cover about 0.217 s, with pictures due near 0, 0.1 and 0.2 s. Rounding in the
    // summed steps can push the third past the last frame, so two are accepted as well.
    EXPECT_GE(saved, 2);
    EXPECT_LE(saved, 3);
    // The 1 is the frame drawn for one.png; beyond that, the number of drawn frames must equal the
    // number of files.
    EXPECT_EQ(render->framesDrawn(), 1 + saved);
    // An interval of 0 ends the series, so the next frame stays undrawn, as the exit case needs.
    render->CaptureEvery(0.0f, "");

    // At exit: the last frame was not drawn, so saving draws the scene as it is now.
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(render->SaveLastFrame(dir.File("exit.png")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("exit.png")));
}

TEST(ScreenCapture, ALongFrameDoesNotMakeEveryLaterFrameACapture) {
    testing_support::TempDir dir;
    Engine engine;
    RenderService* render = InstallOffscreen(engine, 32, 32);
    if (!render->device()) GTEST_SKIP() << "no offscreen GL on this machine";
    engine.scene().CreateObject("Main Camera")->AddComponent<Camera>();
    render->SetDrawOnlyForCaptures(true);
    render->CaptureEvery(0.1f, dir.File("every"));
    engine.Frame(1.0f / 60);  // the first picture
    engine.Frame(5.0f);       // a stall: one picture for it, not one per interval it covered
    // The stall spans 5.0 / 0.1 = 50 intervals but adds one drawn frame to the first. The missed
    // intervals must not stay owed, or each short frame below would draw another picture.
    const int afterStall = render->framesDrawn();
    EXPECT_EQ(afterStall, 2);
    for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60);  // 0.083 s: less than one interval
    EXPECT_EQ(render->framesDrawn(), afterStall);
}

TEST(ScreenCapture, WithoutDrawingNothingIsSavedAndTheLogSaysWhy) {
    testing_support::LogCapture log;
    testing_support::TempDir dir;
    Engine engine;
    RenderOptions options;
    options.backend = RenderBackend::None;
    InstallRender(engine, options);
    ScreenCapture::CaptureScreenshot(dir.File("x.png"));
    // The pending request is taken up here; with no backend it ends in a log line and leaves no
    // file behind.
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.png")));
    EXPECT_TRUE(log.Contains("render: no screenshot"));
    // The options name no size, so this is the width the screen reports by default, even with
    // nothing drawn.
    EXPECT_EQ(Screen::width(), 540);
}

}  // namespace
