/*
 * Checks the UI's way to the screen in two stages. ForEachUiDrawItem walks the canvases and
 * reports each drawn graphic in pixels measured from the bottom-left corner; AppendUiToDrawList
 * produces the rectangles and texts of the render list, measured from the top-left. The canvases
 * come out at 0.5 pixels per unit for the 540 by 960 window, so expected sizes are half the layout
 * values. Scenes are built in code and the results compared as plain data, with a null device
 * given to the render service.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "UiTestScene.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderService.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;
using namespace ui_test;

namespace {

// Records the visiting order as object names, which makes a wrong order or a stray item readable
// in a failure.
std::vector<std::string> DrawnNames(const Scene& scene, glm::ivec2 screen) {
    std::vector<std::string> names;
    ForEachUiDrawItem(scene, screen,
                      [&](const UiDrawItem& item) { names.push_back(item.graphic->gameObject().name()); });
    return names;
}

TEST(UiDraw, WalksActiveCanvasesInDrawOrder) {
    Engine engine;
    Scene& scene = engine.scene();
    // Created first but with the higher sorting order, so creation order alone would put its popup
    // first.
    Canvas* top = AddCanvas(scene, {540, 960}, 2, "top");
    Canvas* main = AddCanvas(scene, {540, 960}, 0, "main");
    AddRect(scene, top->gameObject(), "popup")->AddComponent<Image>();
    SceneObject* panel = AddRect(scene, main->gameObject(), "panel");
    panel->AddComponent<Image>();
    AddRect(scene, *panel, "title")->AddComponent<Text>();
    SceneObject* hidden = AddRect(scene, *panel, "hidden");
    hidden->AddComponent<Image>();
    // Two ways to drop out are covered: this object is inactive as a whole, while "off" below
    // stays active with its image disabled.
    hidden->SetActive(false);
    AddRect(scene, *panel, "off")->AddComponent<Image>()->SetEnabled(false);
    AddRect(scene, main->gameObject(), "last")->AddComponent<Image>();
    // No rectangle, no drawing.
    scene.CreateObject("plain", &panel->transform(), false)->AddComponent<Image>();

    // Parents come before their children and siblings in creation order, so later items cover
    // earlier ones; the canvas with order 2 follows the one with order 0.
    EXPECT_EQ(DrawnNames(scene, {540, 960}), (std::vector<std::string>{"panel", "title", "last", "popup"}));
}

TEST(UiDraw, ItemsCarryPixelsAndTheButtonTint) {
    Engine engine;
    Scene& scene = engine.scene();
    Canvas* canvas = AddCanvas(scene, {540, 960});
    Button* b = AddButton(scene, canvas->gameObject(), "b", {100, 200}, {200, 100});
    Image* image = b->gameObject().GetComponent<Image>();
    image->color = {1, 0.5f, 1, 0.8f};
    b->interactable = false;
    // A button that is not interactable tints with this colour, multiplied per channel: 0.5 * 0.5
    // gives 0.25 for green and 0.8 * 0.5 gives 0.4 for alpha.
    b->disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};

    std::vector<UiDrawItem> items;
    ForEachUiDrawItem(scene, {540, 960}, [&](const UiDrawItem& item) { items.push_back(item); });
    ASSERT_EQ(items.size(), 1u);
    const UiDrawItem& item = items[0];
    EXPECT_EQ(item.kind, UiDrawItem::Kind::Image);
    EXPECT_EQ(item.image, image);
    // The canvas centre is (270, 480), and the offset (100, 200) halves to (50, 100), giving (320,
    // 580) with y pointing up.
    EXPECT_NEAR(item.center.x, 270 + 50, 1e-3f);
    EXPECT_NEAR(item.center.y, 480 + 100, 1e-3f);
    EXPECT_NEAR(item.size.x, 100, 1e-3f);
    EXPECT_NEAR(item.size.y, 50, 1e-3f);
    // The first corner is the bottom-left: the centre less half of 100 by 50 pixels, so 320 - 50
    // and 580 - 25.
    EXPECT_NEAR(item.corners[0].x, 270, 1e-3f);
    EXPECT_NEAR(item.corners[0].y, 555, 1e-3f);
    EXPECT_EQ(item.color, glm::vec4(0.5f, 0.25f, 0.5f, 0.4f));
    // The image's own colour is untouched by the tint.
    EXPECT_EQ(image->color, glm::vec4(1, 0.5f, 1, 0.8f));
}

TEST(UiRenderer, FillsTheRenderListInTopLeftPixels) {
    Engine engine;
    Scene& scene = engine.scene();
    RenderService render(engine, nullptr);
    Canvas* canvas = AddCanvas(scene, {540, 960});
    // A loading bar at the bottom, half full.
    SceneObject* bar =
        AddRect(scene, canvas->gameObject(), "bar", {{0, 0}, {0, 0}, {0, 0}, {400, 40}, {0, 0}});
    Image* image = bar->AddComponent<Image>();
    image->type = ImageType::Filled;
    image->SetFillAmount(1.7f);  // past the end: clamped
    EXPECT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(0.5f);
    // A label in the top-right corner, turned, with its font scaled with the canvas.
    SceneObject* label =
        AddRect(scene, canvas->gameObject(), "label", {{1, 1}, {1, 1}, {1, 1}, {300, 100}, {0, 0}});
    Text* text = label->AddComponent<Text>();
    text->text = "LEVEL 3";
    text->fontSize = 60;
    text->alignment = TextAnchor::UpperRight;
    // An invisible image and an empty text draw nothing.
    AddRect(scene, canvas->gameObject(), "clear")->AddComponent<Image>()->color.a = 0;
    AddRect(scene, canvas->gameObject(), "empty")->AddComponent<Text>();

    DrawList list;
    AppendUiToDrawList(scene, render, list, 540, 960);
    // Four graphics were added, but the transparent image and the empty text leave no entry, so
    // the indexes below count drawn items.
    ASSERT_EQ(list.ui.size(), 2u);
    const auto& rect = std::get<UiRect>(list.ui[0]);
    EXPECT_NEAR(rect.position.x, 0, 1e-3f);
    // The bar is 40 units, or 20 pixels, tall and sits on the bottom edge, so its top edge is at
    // 940 when y runs down.
    EXPECT_NEAR(rect.position.y, 960 - 20, 1e-3f);
    EXPECT_NEAR(rect.size.x, 200, 1e-3f);
    EXPECT_NEAR(rect.size.y, 20, 1e-3f);
    EXPECT_EQ(rect.fill, 0.5f);
    EXPECT_EQ(rect.fillMode, FillMode::Horizontal);
    EXPECT_FALSE(rect.sprite);

    const auto& t = std::get<UiText>(list.ui[1]);
    EXPECT_EQ(t.text, "LEVEL 3");
    // The position is the top-left of the label's rectangle even for right-aligned text: 300 units
    // are 150 pixels, back from the right edge at 540.
    EXPECT_NEAR(t.position.x, 540 - 150, 1e-3f);
    EXPECT_NEAR(t.position.y, 0, 1e-3f);
    EXPECT_NEAR(t.pixelSize, 30, 1e-3f);
    // The single anchor UpperRight is split into a horizontal and a vertical alignment.
    EXPECT_EQ(t.align, TextAlign::Right);
    EXPECT_EQ(t.valign, TextVAlign::Top);

    // A turn of 30 degrees counter-clockwise on the canvas is 30 degrees anticlockwise in the list.
    RT(*bar).SetLocalEulerAngles({0, 0, 30});
    // Appending keeps what the list already holds; without this, index 0 would still be the
    // unturned bar.
    list.ui.clear();
    AppendUiToDrawList(scene, render, list, 540, 960);
    // The sign flips because y points up on the canvas and down in the list.
    EXPECT_NEAR(std::get<UiRect>(list.ui[0]).rotation, -30.0f, 1e-3f);
}

}  // namespace

namespace {

TEST(UiRenderer, SlicedSpritesKeepTheirCornersAndTextsCarryTheirShadow) {
    Engine engine;
    Scene& scene = engine.scene();
    RenderService render(engine, nullptr);
    Canvas* canvas = AddCanvas(scene, {540, 960});  // 0.5 pixels per unit
    // A 128 by 128 sprite with a border of 34 on each side. The images keep a pointer to it, so it
    // has to outlive the drawing below.
    const Sprite panel(ImageData(128, 128), glm::vec4(34));
    SceneObject* big =
        AddRect(scene, canvas->gameObject(), "big", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 400}});
    big->AddComponent<Image>()->sprite = &panel;
    // Smaller than its two borders: the corners shrink to fit (20 px tall for 68 sprite pixels).
    SceneObject* small =
        AddRect(scene, canvas->gameObject(), "small", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 40}});
    small->AddComponent<Image>()->sprite = &panel;
    SceneObject* label = AddRect(scene, canvas->gameObject(), "label");
    Text* text = label->AddComponent<Text>();
    text->text = "20";
    text->shadowColor = {0, 0, 0.4f, 0.5f};
    text->shadowOffset = {2, -6};

    DrawList list;
    AppendUiToDrawList(scene, render, list, 540, 960);
    ASSERT_EQ(list.ui.size(), 3u);
    const auto& bigRect = std::get<UiRect>(list.ui[0]);
    EXPECT_EQ(bigRect.slice, glm::vec4(34));
    // With room to spare the borders follow the canvas scale: 34 sprite pixels become 17 on
    // screen.
    EXPECT_NEAR(bigRect.sliceScale, 0.5f, 1e-5f);
    EXPECT_TRUE(bigRect.sprite);
    // At 0.5 the two borders would need 34 pixels of a 20 pixel height, so the scale drops to 20 /
    // 68, about 0.29.
    EXPECT_NEAR(std::get<UiRect>(list.ui[1]).sliceScale, 20.0f / 68.0f, 1e-5f);
    const auto& t = std::get<UiText>(list.ui[2]);
    EXPECT_EQ(t.shadowColor, glm::vec4(0, 0, 0.4f, 0.5f));
    // The offset (2, -6) is halved to (1, -3), then its y changes sign for the list.
    EXPECT_NEAR(t.shadowOffset.x, 1.0f, 1e-5f);
    EXPECT_NEAR(t.shadowOffset.y, 3.0f, 1e-5f);  // down the screen
}

}  // namespace
