/*
 * Drives one camera and three virtual cameras through whole engine frames, checking which one the
 * view follows and how it travels from one to the next. The fixture leaves A live and B and C
 * inactive after a first frame. Tests then change active flags, priorities or the default blend,
 * run frames, and read the resulting position, rotation and field of view from the real camera. A
 * change shows only once a frame has run, so the expectations come after Switch, Run or a direct
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

using namespace engine;

namespace {

// Divides the blend times used here into whole frames: 2 seconds are 20 steps, half of 3 seconds
// is 15.
constexpr float kStep = 0.1f;

class BrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* cam = engine.scene().CreateObject("Main Camera");
        camera = cam->AddComponent<Camera>();
        brain = cam->AddComponent<CameraBrain>();
        // A and B differ by 10 in x and by 20 degrees of view, so a half-done linear blend reads 5
        // and 50. C leaves that line in y, which makes a blend redirected midway visible.
        a = MakeVcam("A", {0, 0, 0}, 60);
        b = MakeVcam("B", {10, 0, 0}, 40);
        c = MakeVcam("C", {10, 10, 0}, 60);
        b->gameObject().SetActive(false);
        c->gameObject().SetActive(false);
        engine.Frame(kStep);  // the first live camera is taken at once
    }
    VirtualCamera* MakeVcam(const char* name, glm::vec3 p, float fov) {
        SceneObject* o = engine.scene().CreateObject(name);
        o->transform().SetPosition(p);
        auto* v = o->AddComponent<VirtualCamera>();
        v->fieldOfView = fov;
        return v;
    }
    // Switches from one camera to another by their active flags, as the camera director does, and
    // runs the frame in which the switch happens.
    void Switch(VirtualCamera* from, VirtualCamera* to) {
        // Both flags change before the frame, so the brain sees a single switch. That frame still
        // shows the old view, so the seconds given to Run afterwards count from the start of the
        // blend.
        from->gameObject().SetActive(false);
        to->gameObject().SetActive(true);
        engine.Frame(kStep);
    }
    void Run(float seconds) {
        // Rounded because 0.1 has no exact float value: a quotient just under 10 would lose a
        // frame if truncated.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) engine.Frame(kStep);
    }
    glm::vec3 CameraPosition() const { return camera->transform().position(); }

    Engine engine;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(BrainTest, FirstLiveCameraIsTakenAtOnce) {
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), glm::vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
}

TEST_F(BrainTest, LinearBlendIsHalfwayAtHalfTimeWithTheDefaultBlendSet) {
    for (float seconds : {2.0f, 3.0f, 4.0f}) {
        brain->SetDefaultBlend(BlendStyle::Linear, seconds);
        Switch(a, b);
        EXPECT_TRUE(brain->IsBlending());
        EXPECT_NEAR(CameraPosition().x, 0.0f, 1e-4f) << "the blend starts where the view was";
        Run(seconds / 2);
        EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f) << seconds;
        EXPECT_NEAR(camera->fieldOfView, 50.0f, 1e-3f) << "field of view blends too";
        EXPECT_NEAR(brain->BlendProgress(), 0.5f, 1e-4f);
        Run(seconds / 2);
        EXPECT_NEAR(CameraPosition().x, 10.0f, 1e-4f);
        EXPECT_FALSE(brain->IsBlending());
        Switch(b, a);  // back, for the next case
        // One frame more than the blend needs, so the next duration starts from a finished return
        // to A.
        Run(seconds + kStep);
        ASSERT_NEAR(CameraPosition().x, 0.0f, 1e-4f);
    }
}

TEST_F(BrainTest, EaseInOutIsSlowAtTheEndsAndHalfwayInTheMiddle) {
    brain->SetDefaultBlend(CameraBlendDefinition(BlendStyle::EaseInOut, 4.0f));
    Switch(a, b);
    Run(1.0f);
    const float quarter = CameraPosition().x;
    // Linear would give 2.5 after one of the four seconds; a slow start must stay below that.
    EXPECT_LT(quarter, 2.5f);
    EXPECT_GT(quarter, 0.0f);
    Run(1.0f);
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
    Run(1.0f);
    EXPECT_NEAR(CameraPosition().x, 10.0f - quarter, 1e-3f) << "symmetric";
}

TEST_F(BrainTest, SwitchingMidBlendBlendsOnFromTheViewOfThatMoment) {
    brain->SetDefaultBlend(BlendStyle::Linear, 2.0f);
    Switch(a, b);
    Run(1.0f);
    const glm::vec3 middle = CameraPosition();
    ASSERT_NEAR(middle.x, 5.0f, 1e-3f);

    // The new blend must start at x 5, not at B's 10. Halfway through it the view is due at (7.5,
    // 5, 0).
    Switch(b, c);
    EXPECT_EQ(brain->ActiveVirtualCamera(), c);
    EXPECT_NEAR(glm::distance(CameraPosition(), middle), 0.0f, 1e-3f) << "no jump at the switch";
    Run(1.0f);
    const glm::vec3 expected = glm::mix(middle, glm::vec3(10, 10, 0), 0.5f);
    EXPECT_NEAR(glm::distance(CameraPosition(), expected), 0.0f, 1e-3f);
    Run(1.0f);
    EXPECT_NEAR(glm::distance(CameraPosition(), glm::vec3(10, 10, 0)), 0.0f, 1e-4f);
}

TEST_F(BrainTest, PriorityDecidesBeforeActivationOrderAndCutIsImmediate) {
    // The 3 seconds must have no effect, since the style alone makes this a cut.
    brain->SetDefaultBlend(BlendStyle::Cut, 3.0f);
    a->priority = 20;
    b->gameObject().SetActive(true);  // activated later, but lower priority
    engine.Frame(kStep);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);

    b->priority = 20;  // equal: the most recently activated wins
    engine.Frame(kStep);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_EQ(CameraPosition(), glm::vec3(10, 0, 0)) << "a cut";

    brain->SetDefaultBlend(BlendStyle::Linear, 0.0f);  // a zero time is a cut as well
    b->gameObject().SetActive(false);
    engine.Frame(kStep);
    EXPECT_EQ(CameraPosition(), glm::vec3(0, 0, 0));
}

TEST_F(BrainTest, RotationsBlendAlongTheShortArc) {
    brain->SetDefaultBlend(BlendStyle::Linear, 2.0f);
    b->transform().SetEulerAngles({0, 90, 0});
    Switch(a, b);
    Run(1.0f);
    EXPECT_NEAR(camera->transform().eulerAngles().y, 45.0f, 0.05f);
}

}  // namespace
