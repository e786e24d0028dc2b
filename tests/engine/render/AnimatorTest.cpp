#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Animator.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A person like the templates': a root with the named parts below it (the arms one level deeper,
// under the body, to show that parts are found anywhere below the animator).
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine.scene().CreateObject("person");
        body = Part("body", &root->transform(), {0, 0.55f, 0});
        armL = Part("arm_l", body, {-0.26f, 0.23f, 0});
        legR = Part("leg_r", &root->transform(), {0.1f, 0.38f, 0});
        animator = root->AddComponent<Animator>();
        animator->defaultClip = "walk";
        animator->states = {{"Push", "push"}, {"Move", "run"}};
    }
    Transform* Part(const char* name, Transform* parent, glm::vec3 p) {
        SceneObject* o = engine.scene().CreateObject(name, parent);
        o->transform().SetLocalPosition(p);
        return &o->transform();
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) engine.Frame(kDt);
    }

    Engine engine;
    SceneObject* root = nullptr;
    Transform *body = nullptr, *armL = nullptr, *legR = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, BoolParametersPickTheClipInStateOrder) {
    EXPECT_FALSE(animator->GetBool("Push")) << "a parameter never set reads false";
    EXPECT_EQ(animator->currentClip(), "walk");

    animator->SetBool("Move", true);
    Run(0.1f);
    EXPECT_TRUE(animator->GetBool("Move"));
    EXPECT_EQ(animator->currentClip(), "run");

    animator->SetBool("Push", true);  // earlier in the list: wins while both are true
    Run(0.1f);
    EXPECT_EQ(animator->currentClip(), "push");

    animator->SetBool("Push", false);
    animator->SetBool("Move", false);
    Run(0.1f);
    EXPECT_EQ(animator->currentClip(), "walk");
    EXPECT_FALSE(animator->GetBool("Push"));
}

TEST_F(AnimatorTest, ClipsMoveTheNamedPartsAroundTheirRestPose) {
    Run(0.13f);  // a quarter of a walk stride or so: limbs are out of their rest pose
    EXPECT_GT(std::abs(armL->localEulerAngles().x - (armL->localEulerAngles().x > 180 ? 360.0f : 0.0f)),
              5.0f);
    EXPECT_NEAR(armL->localPosition().x, -0.26f, 1e-6f) << "rest position kept";

    animator->SetBool("Push", true);
    Run(1.0f);
    // Pushing holds the arms forward: the arm's down axis points towards +z.
    const glm::vec3 down = armL->localRotation() * glm::vec3(0, -1, 0);
    EXPECT_GT(down.z, 0.9f);
}

TEST_F(AnimatorTest, AHeadBelowTheBodyMovesOnlyWithIt) {
    SceneObject* person = engine.scene().CreateObject("person2");
    Transform* torso = Part("body", &person->transform(), {0, 0.36f, 0});
    Transform* head = Part("head", torso, {0, 0.43f, 0});
    person->AddComponent<Animator>()->defaultClip = "walk";
    for (int i = 0; i < 20; ++i) {
        engine.Frame(kDt);
        EXPECT_EQ(head->localPosition(), glm::vec3(0, 0.43f, 0));
    }
    EXPECT_NE(torso->localPosition(), glm::vec3(0, 0.36f, 0)) << "the body bobs";
}

TEST_F(AnimatorTest, APartDestroyedOnItsOwnIsLeftOutWhileTheRestMoveOn) {
    Run(0.1f);
    Destroy(&armL->gameObject());  // removed at the end of this frame
    armL = nullptr;
    Run(0.1f);
    const glm::quat leg = legR->localRotation();
    Run(0.2f);
    EXPECT_NE(legR->localRotation(), leg) << "the other parts still walk";
    EXPECT_EQ(engine.scene().Find("arm_l"), nullptr);
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesThePartsWhereTheyAre) {
    Run(0.2f);
    const glm::quat arm = armL->localRotation();
    const glm::vec3 bodyPos = body->localPosition();
    animator->SetEnabled(false);
    Run(0.5f);
    EXPECT_EQ(armL->localRotation(), arm);
    EXPECT_EQ(body->localPosition(), bodyPos);
    EXPECT_FALSE(animator->enabled());
}

TEST_F(AnimatorTest, EnablingAnOpenAnimatorSwingsTheLidOpenOnce) {
    SceneObject* box = engine.scene().CreateObject("box");
    Transform* lid = Part("lid", &box->transform(), {0, 1, -0.5f});
    auto* open = box->AddComponent<Animator>();
    open->defaultClip = "open";
    open->SetEnabled(false);  // as the reward box template has it
    Run(1.0f);
    EXPECT_EQ(lid->localRotation(), glm::quat(1, 0, 0, 0)) << "closed while disabled";

    open->SetEnabled(true);
    EXPECT_NEAR(open->clipTime(), 0.0f, 1e-6f) << "enabling starts the clip from the beginning";
    Run(2.0f);
    // Open: the lid's far edge (+z) now points up.
    const glm::vec3 edge = lid->localRotation() * glm::vec3(0, 0, 1);
    EXPECT_GT(edge.y, 0.9f);
    const glm::quat settled = lid->localRotation();
    Run(1.0f);
    EXPECT_NEAR(glm::dot(settled, lid->localRotation()), 1.0f, 1e-6f) << "stays open";
}

}  // namespace
