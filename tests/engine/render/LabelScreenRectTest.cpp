// A 3-D label's screen rectangle: centred where the label projects, as tall as its line and as wide
// as its text at that depth, scaled with its object, the same for a sign turned away from the camera,
// and none for a label that shows nothing or stands behind the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LabelScreenRect.h"
#include "engine/render/TextMesh.h"

using namespace engine;

TEST(LabelScreenRect, CoversTheLabelsTextWhereItProjects) {
    Screen::SetSize(540, 960);
    Engine engine;
    SceneObject* eye = engine.scene().CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<Camera>();
    eye->transform().SetPosition({0, 1, -10});
    // Metres at depth 10 to pixels (60 degrees up the 960 pixels); without fonts a glyph is 0.55 em
    // wide and a line 1.2 em tall.
    const float pixelsPerMetre = 960.0f / (2.0f * 10.0f * std::tan(glm::radians(30.0f)));

    struct Case {
        const char* what;
        const char* text;
        bool faceCamera;
        float yaw;    // of a sign, degrees
        float scale;  // of the label's object
        bool shows;
        float width, height;  // metres
    };
    const Case cases[] = {
        {"two digits", "88", true, 0, 1, true, 1.1f, 1.2f},
        {"four digits are twice as wide", "8888", true, 0, 1, true, 2.2f, 1.2f},
        {"a label on a half-size object", "88", true, 0, 0.5f, true, 0.55f, 0.6f},
        {"a sign turned away from the camera", "88", false, 180, 1, true, 1.1f, 1.2f},
        {"an empty label", "", true, 0, 1, false, 0, 0},
        {"a label scaled to nothing", "88", true, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* object = engine.scene().CreateObject("Label");
        object->transform().SetPosition({0, 1, 0});
        object->transform().SetLocalEulerAngles({0, c.yaw, 0});
        object->transform().SetLocalScale(glm::vec3(c.scale));
        auto* label = object->AddComponent<TextMesh>();
        label->text = c.text;
        label->faceCamera = c.faceCamera;
        const auto rect = LabelScreenRect(*camera, *label);
        ASSERT_EQ(rect.has_value(), c.shows);
        if (rect) {
            EXPECT_NEAR(rect->centre().x, 270.0f, 0.5f);
            EXPECT_NEAR(rect->centre().y, 480.0f, 0.5f);
            EXPECT_NEAR(rect->max.x - rect->min.x, c.width * pixelsPerMetre, 1.0f);
            EXPECT_NEAR(rect->max.y - rect->min.y, c.height * pixelsPerMetre, 1.0f);
        }
    }

    SceneObject* behind = engine.scene().CreateObject("Behind");
    behind->transform().SetPosition({0, 1, -20});
    auto* label = behind->AddComponent<TextMesh>();
    label->text = "8";
    EXPECT_FALSE(LabelScreenRect(*camera, *label)) << "behind the camera";
    EXPECT_TRUE(LabelScreenRectAt(*camera, *label, {0, 1, 0})) << "the same label moved in front";
}

TEST(LabelScreenRect, RectanglesThatOnlyTouchDoNotOverlap) {
    const ScreenRect a{{0, 0}, {10, 10}};
    EXPECT_TRUE(a.Overlaps({{5, 5}, {15, 15}}));
    EXPECT_FLOAT_EQ(a.OverlapArea({{5, 5}, {15, 15}}), 25.0f);
    EXPECT_FALSE(a.Overlaps({{10, 0}, {20, 10}}));
    EXPECT_FLOAT_EQ(a.OverlapArea({{10, 0}, {20, 10}}), 0.0f);
    EXPECT_FALSE(a.Overlaps({{0, 11}, {10, 20}}));
}
