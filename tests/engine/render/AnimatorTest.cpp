/*
 * Runs animators on small figures made of named parts and checks how the parts move. Bool
 * parameters choose the clip: the first entry in the state list whose parameter is true wins, and
 * defaultClip plays when none is. The fixture tests cover that choice, parts that are destroyed or
 * moved elsewhere, and disabling and enabling. The last test compares whole poses with a stored
 * table, bit for bit. In all of them time passes only through engine.Frame with a fixed step, so a
 * given number of frames gives the same pose on each run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Animator.h"

using namespace engine;

namespace {

// Run and the pose table both count in steps of this length. Changing it would move each stored
// pose to another clip time.
constexpr float kDt = 1.0f / 60.0f;

// A person like the templates': a root with the named parts below it (the arms one level deeper,
// under the body, to show that parts are found anywhere below the animator).
class AnimatorTest : public ::testing::Test {
protected:
    // The positions given here are the rest pose that the clips move around, so the tests compare
    // with the same numbers, such as -0.26 for the arm's x.
    void SetUp() override {
        root = engine.scene().CreateObject("person");
        body = Part("body", &root->transform(), {0, 0.55f, 0});
        armL = Part("arm_l", body, {-0.26f, 0.23f, 0});
        legR = Part("leg_r", &root->transform(), {0.1f, 0.38f, 0});
        animator = root->AddComponent<Animator>();
        animator->defaultClip = "walk";
        // Pairs of parameter and clip. The order carries meaning: Push stands before Move and wins
        // when both are true.
        animator->states = {{"Push", "push"}, {"Move", "run"}};
    }
    // The position is relative to the parent, and the name is what the animator finds the part by.
    Transform* Part(const char* name, Transform* parent, glm::vec3 p) {
        SceneObject* o = engine.scene().CreateObject(name, parent);
        o->transform().SetLocalPosition(p);
        return &o->transform();
    }
    // Rounds to the nearest whole number of frames: 0.13 s is 7.8 steps and becomes 8. Plain
    // truncation could also lose a frame where the division lands just below a whole number.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) engine.Frame(kDt);
    }

    Engine engine;
    // Raw pointers into the scene, which the tests never delete themselves. After Destroy and the
    // end of that frame such a pointer must not be used again.
    SceneObject* root = nullptr;
    Transform *body = nullptr, *armL = nullptr, *legR = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, BoolParametersPickTheClipInStateOrder) {
    EXPECT_FALSE(animator->GetBool("Push")) << "a parameter never set reads false";
    EXPECT_EQ(animator->currentClip(), "walk");

    animator->SetBool("Move", true);
    // The choice of clip is looked at after some frames, since the animator acts on a changed
    // parameter when it is stepped.
    Run(0.1f);
    EXPECT_TRUE(animator->GetBool("Move"));
    EXPECT_EQ(animator->currentClip(), "run");

    animator->SetBool("Push", true);  // earlier in the list: wins while both are true
    Run(0.1f);
    EXPECT_EQ(animator->currentClip(), "push");

    // Both are cleared together, so no state matches and the default clip has to come back.
    animator->SetBool("Push", false);
    animator->SetBool("Move", false);
    Run(0.1f);
    EXPECT_EQ(animator->currentClip(), "walk");
    EXPECT_FALSE(animator->GetBool("Push"));
}

TEST_F(AnimatorTest, ClipsMoveTheNamedPartsAroundTheirRestPose) {
    Run(0.13f);  // a quarter of a walk stride or so: limbs are out of their rest pose
    // Angles above 180 are read as negative ones before taking the size: 330 counts as 30 and 359
    // as 1. Without this a limb that hardly moved backwards would pass as a large swing.
    EXPECT_GT(std::abs(armL->localEulerAngles().x - (armL->localEulerAngles().x > 180 ? 360.0f : 0.0f)),
              5.0f);
    EXPECT_NEAR(armL->localPosition().x, -0.26f, 1e-6f) << "rest position kept";

    animator->SetBool("Push", true);
    // Long enough for the change from walking to pushing to be over. A few frames after the switch
    // the arms would still be somewhere between the two clips.
    Run(1.0f);
    // Pushing holds the arms forward: the arm's down axis points towards +z.
    const glm::vec3 down = armL->localRotation() * glm::vec3(0, -1, 0);
    // The axis has length 1, so 0.9 means that the arm points within about 26 degrees of straight
    // ahead.
    EXPECT_GT(down.z, 0.9f);
}

// The head has no motion of its own in the walk: its local position must stay untouched while its
// parent moves, and so it follows the body.
TEST_F(AnimatorTest, AHeadBelowTheBodyMovesOnlyWithIt) {
    SceneObject* person = engine.scene().CreateObject("person2");
    Transform* torso = Part("body", &person->transform(), {0, 0.36f, 0});
    Transform* head = Part("head", torso, {0, 0.43f, 0});
    person->AddComponent<Animator>()->defaultClip = "walk";
    for (int i = 0; i < 20; ++i) {
        engine.Frame(kDt);
        // Compared exactly and after each frame, so that a brief shift which is undone by the end
        // would be noticed too.
        EXPECT_EQ(head->localPosition(), glm::vec3(0, 0.43f, 0));
    }
    EXPECT_NE(torso->localPosition(), glm::vec3(0, 0.36f, 0)) << "the body bobs";
}

TEST_F(AnimatorTest, APartDestroyedOnItsOwnIsLeftOutWhileTheRestMoveOn) {
    Run(0.1f);
    Destroy(&armL->gameObject());  // removed at the end of this frame
    // The object is gone after the next frame, so the pointer is cleared before a test or TearDown
    // could follow it.
    armL = nullptr;
    Run(0.1f);
    // Taken after the arm has gone, so the change seen below comes from frames in which the
    // animator works without that part.
    const glm::quat leg = legR->localRotation();
    Run(0.2f);
    EXPECT_NE(legR->localRotation(), leg) << "the other parts still walk";
    EXPECT_EQ(engine.scene().Find("arm_l"), nullptr);
}

TEST_F(AnimatorTest, APartMovedOutFromBelowIsLeftAloneFromThenOn) {
    Run(0.1f);
    SceneObject* elsewhere = engine.scene().CreateObject("elsewhere");
    legR->SetParent(&elsewhere->transform(), false);
    // Read after the move to the new parent, so whatever SetParent itself does to the local
    // rotation is not mistaken for the animator's work.
    const glm::quat leg = legR->localRotation();
    const glm::quat arm = armL->localRotation();
    Run(0.2f);
    EXPECT_EQ(legR->localRotation(), leg) << "no longer the animator's";
    EXPECT_NE(armL->localRotation(), arm) << "the other parts still walk";
    Destroy(elsewhere);  // and it may go away with its new parent
    // There is nothing to compare here. The leg is destroyed along with its new parent, and these
    // frames would touch freed memory if the animator still wrote to it.
    Run(0.2f);
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesThePartsWhereTheyAre) {
    Run(0.2f);
    const glm::quat arm = armL->localRotation();
    const glm::vec3 bodyPos = body->localPosition();
    animator->SetEnabled(false);
    Run(0.5f);
    // Exact equality is right because a disabled animator must write nothing at all; it neither
    // goes on with the clip nor returns the parts to rest.
    EXPECT_EQ(armL->localRotation(), arm);
    EXPECT_EQ(body->localPosition(), bodyPos);
    EXPECT_FALSE(animator->enabled());
}

TEST_F(AnimatorTest, EnablingAnOpenAnimatorSwingsTheLidOpenOnce) {
    SceneObject* box = engine.scene().CreateObject("box");
    Transform* lid = Part("lid", &box->transform(), {0, 1, -0.5f});
    auto* open = box->AddComponent<Animator>();
    open->defaultClip = "open";
    // Disabled before the first frame, so the clip has had no chance to move the lid.
    open->SetEnabled(false);  // as the reward box template has it
    Run(1.0f);
    EXPECT_EQ(lid->localRotation(), glm::quat(1, 0, 0, 0)) << "closed while disabled";

    open->SetEnabled(true);
    // Checked before a frame is run: the second spent disabled must not count as clip time, or the
    // lid would appear already open.
    EXPECT_NEAR(open->clipTime(), 0.0f, 1e-6f) << "enabling starts the clip from the beginning";
    Run(2.0f);
    // Open: the lid's far edge (+z) now points up.
    const glm::vec3 edge = lid->localRotation() * glm::vec3(0, 0, 1);
    EXPECT_GT(edge.y, 0.9f);
    const glm::quat settled = lid->localRotation();
    Run(1.0f);
    // The dot product of two unit quaternions is 1 when they are the same rotation. The clip was
    // over before settled was read, so a clip that looped would have moved the lid in this further
    // second.
    EXPECT_NEAR(glm::dot(settled, lid->localRotation()), 1.0f, 1e-6f) << "stays open";
}

// The poses a whole person takes, written down from the animator as it stood when the clips were tuned:
// a change in how poses are computed (shared samples, fewer writes) must leave every part where it was.
// Each row: the default clip, the frames run before the switch, the state switched on ("" none), the
// frames run after it; then per part (body, arm_l, arm_r, leg_l, leg_r) its local position and rotation.
// When the clips are retuned on purpose, ANIMATOR_PRINT_POSES=1 prints the rows anew.
struct PoseCase {
    // The frames before the switch matter because they fix how far the default clip has got, and
    // that shows in the poses blended from it.
    const char* defaultClip;
    int framesBefore;
    const char* switchOn;
    int framesAfter;
    // Seven floats per part in a fixed order: value v of part k is at k * 7 + v, so the w of arm_r
    // (k = 2, v = 3) is at 17. They are written in hexadecimal so that no rounding to decimals
    // comes between the table and the exact comparison.
    std::array<float, 35> pose;  // 5 parts x (position xyz, rotation wxyz)
};

TEST(AnimatorPoses, EveryPartTakesTheSamePoseAsTheClipsWereTuned) {
    // In the first row the body's y is about 0.399, raised from its rest at 0.36. The x of arm_l's
    // rotation is about -0.251 and that of leg_l about 0.292, so arm and leg of one side swing
    // opposite ways. The row with 3 frames of Push catches the change half done: the body's z is
    // 0.0167, a third of the 0.05 it has in the row with 40 frames.
    const std::vector<PoseCase> cases = {
        {"walk", 7, "", 0, {0x0p+0,        0x1.98502cp-2,  0x0p+0,         0x1p+0,        0x0p+0,
                            0x0p+0,        0x0p+0,         -0x1.0a3d7p-2,  0x1.28f5c2p-1, 0x0p+0,
                            0x1.efa094p-1, -0x1.00e2f4p-2, 0x0p+0,         0x0p+0,        0x1.0a3d7p-2,
                            0x1.28f5c2p-1, 0x0p+0,         0x1.efa094p-1,  0x1.00e2f4p-2, 0x0p+0,
                            0x0p+0,        -0x1.99999ap-4, 0x1.47ae14p-4,  0x0p+0,        0x1.e9c20cp-1,
                            0x1.2a899ap-2, 0x0p+0,         0x0p+0,         0x1.99999ap-4, 0x1.47ae14p-4,
                            0x0p+0,        0x1.e9c20cp-1,  -0x1.2a899ap-2, 0x0p+0,        0x0p+0}},
        {"walk", 23, "", 0, {0x0p+0,         0x1.96b944p-2,  0x0p+0,        0x1p+0,         0x0p+0,
                             0x0p+0,         0x0p+0,         -0x1.0a3d7p-2, 0x1.28f5c2p-1,  0x0p+0,
                             0x1.f0e812p-1,  0x1.ed9b0ep-3,  0x0p+0,        0x0p+0,         0x1.0a3d7p-2,
                             0x1.28f5c2p-1,  0x0p+0,         0x1.f0e812p-1, -0x1.ed9b0ep-3, 0x0p+0,
                             0x0p+0,         -0x1.99999ap-4, 0x1.47ae14p-4, 0x0p+0,         0x1.eb7e24p-1,
                             -0x1.1ee82ap-2, 0x0p+0,         0x0p+0,        0x1.99999ap-4,  0x1.47ae14p-4,
                             0x0p+0,         0x1.eb7e24p-1,  0x1.1ee82ap-2, 0x0p+0,         0x0p+0}},
        {"walk", 10, "Push", 3, {0x0p+0,        0x1.84f3dcp-2,  0x1.111112p-6,  0x1.ff834p-1,   0x1.65547cp-5,
                                 0x0p+0,        0x0p+0,         -0x1.0a3d7p-2,  0x1.28f5c2p-1,  0x0p+0,
                                 0x1.e1345cp-1, -0x1.5dc74ep-2, 0x0p+0,         0x0p+0,         0x1.0a3d7p-2,
                                 0x1.28f5c2p-1, 0x0p+0,         0x1.fa8f32p-1,  -0x1.29c4aep-3, 0x0p+0,
                                 0x0p+0,        -0x1.99999ap-4, 0x1.47ae14p-4,  0x0p+0,         0x1.f9e574p-1,
                                 0x1.3b49e2p-3, 0x0p+0,         0x0p+0,         0x1.99999ap-4,  0x1.47ae14p-4,
                                 0x0p+0,        0x1.f9e574p-1,  -0x1.3b49e2p-3, 0x0p+0,         0x0p+0}},
        {"walk",
         10,
         "Push",
         40,
         {0x0p+0,         0x1.78f85p-2,  0x1.99999ap-5, 0x1.fb9eaap-1, 0x1.0b5152p-3,  0x0p+0, 0x0p+0,
          -0x1.0a3d7p-2,  0x1.28f5c2p-1, 0x0p+0,        0x1.6f8358p-1, -0x1.647afp-1,  0x0p+0, 0x0p+0,
          0x1.0a3d7p-2,   0x1.28f5c2p-1, 0x0p+0,        0x1.832794p-1, -0x1.4f0b96p-1, 0x0p+0, 0x0p+0,
          -0x1.99999ap-4, 0x1.47ae14p-4, 0x0p+0,        0x1.feb5ep-1,  -0x1.2286c2p-4, 0x0p+0, 0x0p+0,
          0x1.99999ap-4,  0x1.47ae14p-4, 0x0p+0,        0x1.feb5ep-1,  0x1.2286c2p-4,  0x0p+0, 0x0p+0}},
        {"walk", 5, "Move", 19, {0x0p+0,         0x1.b0d838p-2,  0x0p+0,        0x1.fd31fap-1,  0x1.ac260ap-4,
                                 0x0p+0,         0x0p+0,         -0x1.0a3d7p-2, 0x1.28f5c2p-1,  0x0p+0,
                                 0x1.e0a6d8p-1,  0x1.60ce2ep-2,  0x0p+0,        0x0p+0,         0x1.0a3d7p-2,
                                 0x1.28f5c2p-1,  0x0p+0,         0x1.e0a6d8p-1, -0x1.60ce2ep-2, 0x0p+0,
                                 0x0p+0,         -0x1.99999ap-4, 0x1.47ae14p-4, 0x0p+0,         0x1.d96464p-1,
                                 -0x1.8618cap-2, 0x0p+0,         0x0p+0,        0x1.99999ap-4,  0x1.47ae14p-4,
                                 0x0p+0,         0x1.d96464p-1,  0x1.8618cap-2, 0x0p+0,         0x0p+0}},
        {"idle", 31, "", 0, {0x0p+0,         0x1.7addbp-2,   0x0p+0,        0x1p+0,        0x0p+0,
                             0x0p+0,         0x0p+0,         -0x1.0a3d7p-2, 0x1.28f5c2p-1, 0x0p+0,
                             0x1.ffb06p-1,   0x0p+0,         0x0p+0,        0x1.1d8148p-5, 0x1.0a3d7p-2,
                             0x1.28f5c2p-1,  0x0p+0,         0x1.ffb06p-1,  0x0p+0,        0x0p+0,
                             -0x1.1d8148p-5, -0x1.99999ap-4, 0x1.47ae14p-4, 0x0p+0,        0x1p+0,
                             0x0p+0,         0x0p+0,         0x0p+0,        0x1.99999ap-4, 0x1.47ae14p-4,
                             0x0p+0,         0x1p+0,         0x0p+0,        0x0p+0,        0x0p+0}},
        {"cheer", 13, "", 0, {0x0p+0,         0x1.e8d5b4p-2,  0x0p+0,         0x1p+0,         0x0p+0,
                              0x0p+0,         0x0p+0,         -0x1.0a3d7p-2,  0x1.28f5c2p-1,  0x0p+0,
                              -0x1.200a82p-4, 0x1.fa575ep-1,  -0x1.0aa4f6p-3, -0x1.2f5edep-7, 0x1.0a3d7p-2,
                              0x1.28f5c2p-1,  0x0p+0,         -0x1.200a82p-4, 0x1.fa575ep-1,  0x1.0aa4f6p-3,
                              0x1.2f5edep-7,  -0x1.99999ap-4, 0x1.47ae14p-4,  0x0p+0,         0x1p+0,
                              0x0p+0,         0x0p+0,         0x0p+0,         0x1.99999ap-4,  0x1.47ae14p-4,
                              0x0p+0,         0x1p+0,         0x0p+0,         0x0p+0,         0x0p+0}},
        {"walk",
         30,
         "Push",
         60,
         {0x0p+0,         0x1.7cad8cp-2, 0x1.99999ap-5, 0x1.fb9eaap-1, 0x1.0b5152p-3,  0x0p+0, 0x0p+0,
          -0x1.0a3d7p-2,  0x1.28f5c2p-1, 0x0p+0,        0x1.875bc2p-1, -0x1.4a2006p-1, 0x0p+0, 0x0p+0,
          0x1.0a3d7p-2,   0x1.28f5c2p-1, 0x0p+0,        0x1.6afa5ep-1, -0x1.6918cep-1, 0x0p+0, 0x0p+0,
          -0x1.99999ap-4, 0x1.47ae14p-4, 0x0p+0,        0x1.fd4ee2p-1, 0x1.a3770ep-4,  0x0p+0, 0x0p+0,
          0x1.99999ap-4,  0x1.47ae14p-4, 0x0p+0,        0x1.fd4ee2p-1, -0x1.a3770ep-4, 0x0p+0, 0x0p+0}},
    };
    // Only whether the variable exists counts, not its value.
    const bool print = std::getenv("ANIMATOR_PRINT_POSES") != nullptr;
    for (const PoseCase& row : cases) {
        // Each row gets a fresh engine, so clip time starts from zero and nothing is left over
        // from the row before.
        Engine engine;
        SceneObject* root = engine.scene().CreateObject("person");
        auto part = [&](const char* name, Transform* parent, glm::vec3 p) {
            SceneObject* o = engine.scene().CreateObject(name, parent);
            o->transform().SetLocalPosition(p);
            return &o->transform();
        };
        Transform* body = part("body", &root->transform(), {0, 0.36f, 0});
        // The head takes part in the figure but has no column in the table, so it is left out of
        // parts below.
        part("head", body, {0, 0.43f, 0});
        // The arms and legs hang from this node and not from the body, so the body's movement does
        // not carry them and their stored positions stay at the rest values.
        Transform* limbs = part("Limbs", &root->transform(), {0, 0, 0});
        // This order is the order of the columns in the table. Changing one without the other
        // would compare a limb with the numbers of a different one.
        const std::array<Transform*, 5> parts = {
            body, part("arm_l", limbs, {-0.26f, 0.58f, 0}), part("arm_r", limbs, {0.26f, 0.58f, 0}),
            part("leg_l", limbs, {-0.1f, 0.08f, 0}), part("leg_r", limbs, {0.1f, 0.08f, 0})};
        auto* animator = root->AddComponent<Animator>();
        animator->defaultClip = row.defaultClip;
        animator->states = {{"Push", "push"}, {"Move", "run"}};
        for (int i = 0; i < row.framesBefore; ++i) engine.Frame(kDt);
        // An empty name has the terminating zero as its first character, so the condition is false
        // and the default clip simply goes on.
        if (*row.switchOn) animator->SetBool(row.switchOn, true);
        for (int i = 0; i < row.framesAfter; ++i) engine.Frame(kDt);
        std::array<float, 35> got{};
        for (size_t k = 0; k < parts.size(); ++k) {
            const glm::vec3 p = parts[k]->localPosition();
            const glm::quat q = parts[k]->localRotation();
            const float values[] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
            // The rotation starts with w, as the table does, whereas the position comes first with
            // x, y and z.
            for (int v = 0; v < 7; ++v) got[k * 7 + v] = values[v];
        }
        if (print) {
            std::printf("        {\"%s\", %d, \"%s\", %d, {", row.defaultClip, row.framesBefore, row.switchOn,
                        row.framesAfter);
            // The format %a writes the exact value of each float, so a printed row can be pasted
            // into the table and reads back as the same number.
            for (size_t v = 0; v < got.size(); ++v) std::printf("%s%a", v ? ", " : "", got[v]);
            std::printf("}},\n");
            // In printing mode the rows are only written out; no value is compared.
            continue;
        }
        SCOPED_TRACE(std::string(row.defaultClip) + " then " + row.switchOn + " after " +
                     std::to_string(row.framesBefore) + " frames");
        // No tolerance: a changed last bit fails. Only the sign of a zero is free, because 0.0 and
        // -0.0 compare equal. The index in the message gives the part as v / 7 and the component
        // as v % 7.
        for (size_t v = 0; v < got.size(); ++v) EXPECT_EQ(got[v], row.pose[v]) << "value " << v;
    }
}

}  // namespace
