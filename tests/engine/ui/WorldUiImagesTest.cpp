#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;

namespace {

// A render service without a device, with the UI layer's drawer attached, as the UI module does.
class WorldUiImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        render = &engine.AddService(std::make_unique<RenderService>(engine, nullptr));
        AttachUiDrawer(*render);
        SceneObject* cam = engine.scene().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 12, -14});
        cam->transform().SetEulerAngles({35, 0, 0});
        cam->AddComponent<Camera>()->fieldOfView = 50;
    }

    Engine engine;
    RenderService* render = nullptr;
    DrawList list;
};

TEST_F(WorldUiImagesTest, ImagesOffTheScreenCanvasesAreDrawnInTheWorld) {
    // A person's splash: an image below the person, on no canvas, with a 2 x 1 rectangle.
    SceneObject* person = engine.scene().CreateObject("person");
    person->transform().SetPosition({3, 0, 4});
    SceneObject* splash = engine.scene().CreateObject("splash", &person->transform(), true);
    static_cast<RectTransform&>(splash->transform()).sizeDelta = {2, 1};
    auto* image = splash->AddComponent<Image>();
    image->color = {1, 0, 0, 0.5f};

    // A HUD image on a screen canvas is the UI's, not the world's.
    SceneObject* canvas = engine.scene().CreateObject("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    engine.scene().CreateObject("icon", &canvas->transform(), true)->AddComponent<Image>();

    render->BuildDrawList(engine.scene(), list);
    ASSERT_EQ(list.images.size(), 1u);
    EXPECT_EQ(list.images[0].color, image->color);
    const glm::vec4 corner = list.images[0].world * glm::vec4(0.5f, 0.5f, 0, 1);
    EXPECT_NEAR(corner.x, 4.0f, 1e-5f) << "the quad spans the image's rectangle around the person";
    EXPECT_NEAR(corner.y, 0.5f, 1e-5f);

    image->color.a = 0;  // faded out
    render->BuildDrawList(engine.scene(), list);
    EXPECT_TRUE(list.images.empty());
    image->color.a = 1;
    splash->SetActive(false);
    render->BuildDrawList(engine.scene(), list);
    EXPECT_TRUE(list.images.empty());

    // Images created later are found too.
    SceneObject* other = engine.scene().CreateObject("splash2", &person->transform(), true);
    other->AddComponent<Image>();
    render->BuildDrawList(engine.scene(), list);
    EXPECT_EQ(list.images.size(), 1u);
}

}  // namespace
