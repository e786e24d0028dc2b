/*
 * Builds UI objects from JSON text through the content system and compares the resulting
 * components with the values written there. Build wraps the JSON in a Template and hands it to
 * Content, which turns numbers into enum values and names into sprite or component pointers. Input
 * that cannot be used yields a null root plus log lines, so those tests read both the return value
 * and a log capture. The engine, its content service and one registered sprite are shared by the
 * steps of a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Members initialise in declaration order, and each later one leans on an earlier one: the
// database takes the folder's path, the content service takes the database, and the sprite is
// registered in it.
class UiContentTest : public ::testing::Test {
protected:
    testing_support::TempDir folder;
    Engine engine;
    std::shared_ptr<AssetDatabase> db = std::make_shared<AssetDatabase>(folder.path());
    Content& content = engine.AddService(std::make_unique<Content>(db));
    // Kept so that a test can compare pointers: an image naming "sprites/coin" must hold this very
    // sprite.
    const Sprite* coin = db->Register<Sprite>("sprites/coin", std::make_unique<Sprite>(ImageData(4, 2)));

    // The UI types must be in the registry before Build is called, since the JSON refers to them
    // by name.
    UiContentTest() { RegisterUiComponents(content.registry()); }

    // The template's name is the path that error lines quote; with a null parent the result is a
    // root object.
    SceneObject* Build(nlohmann::json root) {
        Template tmpl("templates/ui_test.json", std::move(root));
        return content.Instantiate(tmpl, nullptr);
    }
};

TEST_F(UiContentTest, ContentFilesSetEveryUiField) {
    SceneObject* root = Build(nlohmann::json::parse(R"({
        "name": "Canvas", "rect": true,
        "components": [{"type": "Canvas", "renderMode": 1, "sortingOrder": 3, "screenMatchMode": 2,
                        "matchWidthOrHeight": 0.5, "referenceResolution": [720, 1280]}],
        "children": [
          {"name": "Bar", "sizeDelta": [400, 40],
           "components": [{"type": "Image", "sprite": "sprites/coin", "color": [1, 0.5, 0, 0.5],
                           "fillMethod": 2, "fillAmount": 0.25, "raycastTarget": false,
                           "preserveAspect": true}]},
          {"name": "Plain", "components": [{"type": "Image", "fillAmount": 0.5, "imageType": 0}]},
          {"name": "Label", "components": [{"type": "Text", "text": "LEVEL 1", "fontSize": 72, "bold": true,
                                            "alignment": 5, "outline": 0.1, "outlineColor": [0, 0, 0, 1]}]},
          {"name": "Go", "components": [{"type": "Image"},
                                        {"type": "Button", "interactable": false, "targetGraphic": "Go",
                                         "pressedColor": [0.5, 0.5, 0.5, 1]}]}
        ]})"));
    ASSERT_NE(root, nullptr);

    // The file stores enums as integers: render mode 1 reads back as ScreenSpaceCamera and match
    // mode 2 as MatchWidthOrHeight.
    const Canvas* canvas = root->GetComponent<Canvas>();
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_EQ(canvas->screenMatchMode, ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_EQ(canvas->referenceResolution, glm::vec2(720, 1280));

    const Image* bar = root->transform().Find("Bar")->gameObject().GetComponent<Image>();
    EXPECT_EQ(bar->sprite, coin);
    EXPECT_EQ(bar->color, glm::vec4(1, 0.5f, 0, 0.5f));
    EXPECT_EQ(bar->type, ImageType::Filled);  // a fill set in content means a filled image
    EXPECT_EQ(bar->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(bar->fillAmount(), 0.25f);
    EXPECT_FALSE(bar->raycastTarget);
    EXPECT_TRUE(bar->preserveAspect);
    const Image* plain = root->transform().Find("Plain")->gameObject().GetComponent<Image>();
    EXPECT_EQ(plain->type, ImageType::Simple);
    // An explicit imageType of 0 wins over the fill: the type stays Simple, so the image shows
    // whole (1.0) despite its fillAmount of 0.5.
    EXPECT_EQ(plain->shownFill(), 1.0f);

    const Text* label = root->transform().Find("Label")->gameObject().GetComponent<Text>();
    EXPECT_EQ(label->text, "LEVEL 1");
    EXPECT_EQ(label->fontSize, 72);
    EXPECT_TRUE(label->bold);
    EXPECT_EQ(label->alignment, TextAnchor::MiddleRight);
    EXPECT_EQ(label->outline, 0.1f);

    SceneObject& go = root->transform().Find("Go")->gameObject();
    const Button* button = go.GetComponent<Button>();
    EXPECT_FALSE(button->interactable);
    // The target graphic is given by object name, here the button's own object, and resolves to
    // the Image on it.
    EXPECT_EQ(button->graphic(), go.GetComponent<Image>());
    EXPECT_EQ(button->pressedColor, glm::vec4(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(UiContentTest, BadUiContentIsRefusedWithAClearLine) {
    testing_support::LogCapture log;
    // One bad child refuses the whole tree: the root is null although only the nested sprite name
    // is unknown.
    EXPECT_EQ(Build(nlohmann::json::parse(R"({"name": "Canvas", "rect": true,
        "children": [{"name": "Icon", "components": [{"type": "Image", "sprite": "sprites/missing"}]}]})")),
              nullptr);
    EXPECT_TRUE(log.Contains("templates/ui_test.json"));
    EXPECT_TRUE(log.Contains("sprites/missing"));

    // Emptied so that the checks below can match only what the second build logs.
    log.Clear();
    EXPECT_EQ(Build(nlohmann::json::parse(R"({"name": "Label", "rect": true,
        "components": [{"type": "Text", "fontSize": "big"}]})")),
              nullptr);
    // The field is located by a path from the template's root, with components counted from 0.
    EXPECT_TRUE(log.Contains("/components/0/fontSize"));
    EXPECT_TRUE(log.Contains("expected a number"));
}

TEST_F(UiContentTest, ACanvasWithoutARectangleSaysHowToFixIt) {
    testing_support::LogCapture log;
    SceneObject* root =
        Build(nlohmann::json::parse(R"({"name": "Flat", "components": [{"type": "Canvas"}]})"));
    // Unlike a bad value, a missing rectangle does not refuse the content: the object is built, a
    // line is logged, and the canvas is left out of the screen canvases.
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Contains("ui: canvas 'Flat' has no rectangle transform"));
    EXPECT_TRUE(Canvas::ScreenCanvases(engine.scene()).empty());
}

}  // namespace
