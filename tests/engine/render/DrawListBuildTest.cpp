/*
 * Checks what the render service collects from the scene into a DrawList: meshes, shadows, labels
 * and particles, with no graphics device behind it. The fixture sets up a tagged main camera and
 * can add people of six parts each; a test changes the scene, calls BuildDrawList and looks at the
 * list. Building reads the scene as it is at that moment, but deformers and particles advance only
 * in engine.Frame. One list is used again and again, so each build has to replace the old contents
 * while keeping the memory. The last test counts allocations to hold the service and the
 * components to that.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Animator.h"
#include "engine/render/BlobShadowRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NoiseDeformer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderService.h"
#include "engine/render/RippleDeformer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VirtualCamera.h"

#include "support/CountingNew.h"

using namespace engine;

namespace {

// A scene of people built in code, with the render service working without a device.
class DrawListBuild : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        // A null device lets the list be built with nothing to draw it on. The service belongs to
        // the engine; render only points to it.
        render = &engine.AddService(std::make_unique<RenderService>(engine, nullptr));
        SceneObject* cam = engine.scene().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        // Above and behind the rows, looking down at 35 degrees. Several tests calculate with this
        // position and with the field of view of 50.
        cam->transform().SetPosition({0, 12, -14});
        cam->transform().SetEulerAngles({35, 0, 0});
        cam->AddComponent<Camera>()->fieldOfView = 50;
    }

    SceneObject* Person(int i) {
        // Person i stands in column i % 25 and row i / 25, so 0 to 24 span x from -3.6 to 3.6, and
        // number 499 is in the last column at z = 9.5.
        SceneObject* root = engine.scene().CreateObject("person");
        // Rows of 25 in front of the camera, all in its view.
        root->transform().SetPosition({(i % 25) * 0.3f - 3.6f, 0, (i / 25) * 0.5f});
        // The three materials take turns, so a crowd has mixed colours. That lets the tests show
        // that colour does not add to the number of groups.
        Material* material = &colors[i % 3];
        const std::pair<const char*, const Mesh*> parts[] = {{"body", &body},  {"head", &head},
                                                             {"arm_l", &limb}, {"arm_r", &limb},
                                                             {"leg_l", &leg},  {"leg_r", &leg}};
        for (const auto& [name, mesh] : parts) {
            SceneObject* part = engine.scene().CreateObject(name, &root->transform());
            auto* r = part->AddComponent<SkinnedMeshRenderer>();
            r->SetMesh(mesh);
            r->SetSharedMaterial(material);
        }
        root->AddComponent<BlobShadowRenderer>()->size = 0.3f;
        return root;
    }

    // Distinct (mesh, wobble) pairs: what the device draws with one call each.
    static size_t Groups(const DrawList& list) {
        // The material is not part of the key: instances of one mesh count as one group whatever
        // their colour.
        std::set<std::pair<std::uint32_t, int>> groups;
        for (const MeshInstance& m : list.meshes) groups.insert({m.mesh.value, static_cast<int>(m.wobble)});
        return groups.size();
    }

    Engine engine;
    RenderService* render = nullptr;
    // The renderers are given the addresses of these meshes and materials, so they are members of
    // the fixture and stay alive through the whole test body.
    Mesh body{Primitives::Capsule(0.2f, 0.56f)};
    Mesh head{Primitives::Sphere(0.17f)};
    Mesh limb{Primitives::Capsule(0.065f, 0.4f)};
    Mesh leg{Primitives::Capsule(0.08f, 0.38f)};
    Mesh box{Primitives::Box()};
    Material colors[3] = {Material({0, 0, 1, 1}), Material({0.6f, 0, 1, 1}), Material({1, 0.5f, 0, 1})};
    DrawList list;
};

TEST_F(DrawListBuild, CrowdsOfAnySizeGiveTheSameNumberOfInstanceGroups) {
    for (int i = 0; i < 50; ++i) Person(i);
    render->BuildDrawList(engine.scene(), list);
    EXPECT_EQ(list.meshes.size(), 50u * 6);
    const size_t small = Groups(list);
    // Six parts but four meshes, as both arms share one and both legs share another.
    EXPECT_EQ(small, 4u) << "body, head, arm and leg";

    for (int i = 50; i < 500; ++i) Person(i);
    render->BuildDrawList(engine.scene(), list);
    // 3000 exactly. Had the 300 of the first build been left in the list, there would be 3300.
    EXPECT_EQ(list.meshes.size(), 500u * 6);
    EXPECT_EQ(list.shadows.size(), 500u);
    EXPECT_EQ(Groups(list), small);
    EXPECT_NEAR(list.camera.position.y, 12.0f, 1e-5f) << "the main camera's view";
}

// A mesh with a far version that has a farther one: each object is drawn with the coarsest version whose
// distance from the camera it is beyond.
TEST_F(DrawListBuild, FarObjectsAreDrawnWithTheCoarsestVersionForTheirDistance) {
    // Versions change at 14 and 28. So 5 and 6 get the full mesh, 20 the middle one, and 40 and 41
    // the coarsest.
    Mesh mesh{Primitives::Sphere(0.5f, 16, 12)};
    mesh.SetFar(Primitives::Sphere(0.5f, 6, 4), 14.0f).SetFar(Primitives::Sphere(0.5f, 4, 2), 28.0f);
    const glm::vec3 camera(0, 12, -14);
    // Roughly the camera's own forward direction at 35 degrees down, so the balls stay in view at
    // each distance.
    const glm::vec3 ahead = glm::normalize(glm::vec3(0, -0.57f, 0.82f));
    for (float distance : {5.0f, 6.0f, 20.0f, 40.0f, 41.0f}) {
        SceneObject* o = engine.scene().CreateObject("ball");
        o->transform().SetPosition(camera + ahead * distance);
        o->AddComponent<MeshRenderer>()->SetMesh(&mesh);
    }
    render->BuildDrawList(engine.scene(), list);
    ASSERT_EQ(list.meshes.size(), 5u);
    // Relies on the meshes being listed in the order in which the balls were created, nearest
    // first.
    const auto id = [&](size_t i) { return list.meshes[i].mesh.value; };
    EXPECT_EQ(id(0), id(1)) << "both near";
    EXPECT_NE(id(2), id(0)) << "far";
    EXPECT_EQ(id(3), id(4)) << "both beyond the farther distance";
    EXPECT_NE(id(3), id(2));
    EXPECT_NE(id(3), id(0));
}

// Meshes and shadows wholly outside the camera's view are left out; one that reaches into it is kept.
TEST_F(DrawListBuild, WhatTheCameraCannotSeeIsLeftOut) {
    const Transform& camera = engine.scene().Find("Main Camera")->transform();
    const float depth = 20.0f;
    // About 9.33 at depth 20, which makes halfWidth about 5.25; the bounding radius below is about
    // 0.87.
    const float halfHeight = depth * std::tan(glm::radians(25.0f));  // the fixture's 50 degrees
    const float halfWidth = halfHeight * 540.0f / 960.0f;
    const float radius = glm::length(glm::vec3(0.5f));  // of the unit box's bounding sphere
    struct Case {
        const char* where;
        float ahead, right, up;
        bool drawn;
    };
    // At the left edge the box centred half a radius outside still reaches in. At one and a half
    // radii it is out, even though the sides of the view are slanted and the distance square to
    // them is a little shorter than the sideways offset.
    const Case cases[] = {
        {"in the middle", depth, 0, 0, true},
        {"reaching in at the left edge", depth, -halfWidth - 0.5f * radius, 0, true},
        {"beyond the left edge", depth, -halfWidth - 1.5f * radius, 0, false},
        {"beyond the right edge", depth, halfWidth + 1.5f * radius, 0, false},
        {"above the top", depth, 0, halfHeight + 1.5f * radius, false},
        {"below the bottom", depth, 0, -halfHeight - 1.5f * radius, false},
        {"behind the camera", -3.0f, 0, 0, false},
        {"beyond the far plane", 1002.0f, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Placed along the camera's own axes, because the camera is tilted and the world's axes do
        // not match the edges of its view.
        const glm::vec3 p =
            camera.position() + camera.forward() * c.ahead + camera.right() * c.right + camera.up() * c.up;
        SceneObject* o = engine.scene().CreateObject("box");
        o->transform().SetPosition(p);
        o->AddComponent<MeshRenderer>()->SetMesh(&box);
        render->BuildDrawList(engine.scene(), list);
        EXPECT_EQ(list.meshes.size(), c.drawn ? 1u : 0u);
        // Taken out of the scene again, so the next case counts its own box alone.
        o->SetActive(false);
    }

    // A shadow on the ground: drawn under a person in view, left out under one far to the side.
    SceneObject* seen = Person(12);
    // Person 12 stands at x = 12 * 0.3 - 3.6 = 0, in the middle of the view.
    render->BuildDrawList(engine.scene(), list);
    EXPECT_EQ(list.shadows.size(), 1u);
    seen->transform().SetPosition({40.0f, 0, 0});
    render->BuildDrawList(engine.scene(), list);
    EXPECT_EQ(list.shadows.size(), 0u);
    EXPECT_EQ(list.meshes.size(), 0u);
}

TEST_F(DrawListBuild, InactiveObjectsAreLeftOutAndMaterialsDeformersAndLabelsArePassedOn) {
    SceneObject* hidden = Person(0);
    hidden->SetActive(false);
    SceneObject* ball = engine.scene().CreateObject("ball");
    // The scale reaches the label as well: a size of 0.5 on an object scaled by 2 comes out as 1.
    ball->transform().SetLocalScale(glm::vec3(2.0f));
    auto* r = ball->AddComponent<MeshRenderer>();
    r->SetMesh(&head);
    auto* noise = ball->AddComponent<NoiseDeformer>();
    noise->strength = glm::vec3(0.25f);
    noise->frequency = 5;
    noise->animate = true;
    auto* text = ball->AddComponent<TextMesh>();
    text->text = "10";
    text->size = 0.5f;

    SceneObject* door = engine.scene().CreateObject("door");
    auto* doorRenderer = door->AddComponent<MeshRenderer>();
    doorRenderer->SetMesh(&body);
    auto* ripple = door->AddComponent<RippleDeformer>();
    ripple->gizmoRotation = {-90, 0, 0};
    ripple->amplitude = 0.05f;
    ripple->radius = 2.2f;
    // The ripple runs across the door's face, which is scaled by 6 and 2, with a mean of 4. That
    // is why the radius is expected as 2.2 / 4 = 0.55 in the mesh's own units.
    door->transform().SetLocalScale({6, 2, 1});

    SceneObject* fill = engine.scene().CreateObject("fill");
    // A local variable, which is enough because both builds of the list happen before the test
    // returns.
    Material fillMaterial({1, 1, 1, 1});
    fillMaterial.fillProperty = "Show";
    fillMaterial.fillMax = 10;
    // The level is the named value divided by fillMax: 2.5 / 10 = 0.25.
    fillMaterial.SetFloat("Show", 2.5f);
    auto* fillRenderer = fill->AddComponent<MeshRenderer>();
    fillRenderer->SetMesh(&body);
    fillRenderer->SetSharedMaterial(&fillMaterial);

    // The noise moves on only in a frame. Without this one the phase would not have reached 5 *
    // 0.1 = 0.5.
    engine.Frame(0.1f);
    render->BuildDrawList(engine.scene(), list);
    // An ASSERT, as the entries are read by index below, in the order ball, door, fill.
    ASSERT_EQ(list.meshes.size(), 3u) << "the hidden person is not drawn";
    EXPECT_EQ(list.meshes[0].wobble, WobbleKind::Noise);
    EXPECT_NEAR(list.meshes[0].noise.phase, 0.5f, 1e-5f) << "5 per second for 0.1 s";
    EXPECT_GT(list.meshes[0].noise.strength.x, 0.0f);
    EXPECT_EQ(list.meshes[1].wobble, WobbleKind::Ripple);
    EXPECT_NEAR(list.meshes[1].ripple.axis.z, -1.0f, 1e-5f) << "the gizmo turns the ripple onto z";
    EXPECT_NEAR(list.meshes[1].ripple.radius, 2.2f / 4.0f, 1e-5f) << "crests 2.2 m apart on a door 6 x 2 m";
    EXPECT_NEAR(list.meshes[1].ripple.amplitude, 0.05f, 1e-6f) << "the door is not scaled along z";
    EXPECT_NEAR(list.meshes[2].fillLevel, 0.25f, 1e-6f);
    EXPECT_NEAR(list.meshes[2].fillTop, body.top(), 1e-6f);
    ASSERT_EQ(list.labels.size(), 1u);
    EXPECT_EQ(list.labels[0].text, "10");
    EXPECT_NEAR(list.labels[0].size, 1.0f, 1e-6f) << "size times the object's scale";

    noise->SetEnabled(false);
    // No frame is needed in between, since whether a deformer is enabled is looked up when the
    // list is built.
    render->BuildDrawList(engine.scene(), list);
    EXPECT_EQ(list.meshes[0].wobble, WobbleKind::None);
}

TEST_F(DrawListBuild, ShadowsGoWithTheMeshesTheyBelongTo) {
    SceneObject* person = Person(0);
    SceneObject* marker = engine.scene().CreateObject("marker");  // a shadow with no mesh of its own
    marker->AddComponent<BlobShadowRenderer>();
    render->BuildDrawList(engine.scene(), list);
    // The marker has no mesh that could be hidden, so its shadow is drawn even with
    // onlyWhenVisible left at its default.
    EXPECT_EQ(list.shadows.size(), 2u);

    // A broken person: its body parts are hidden while the root (and its shadow component) stays.
    for (Transform* part : person->transform().children()) part->gameObject().SetActive(false);
    render->BuildDrawList(engine.scene(), list);
    EXPECT_EQ(list.shadows.size(), 1u) << "only the marker's";

    person->transform().GetChild(3)->gameObject().SetActive(true);
    render->BuildDrawList(engine.scene(), list);
    EXPECT_EQ(list.shadows.size(), 2u) << "one part drawn is enough";

    for (Transform* part : person->transform().children()) part->gameObject().SetActive(false);
    // Without this flag the shadow no longer depends on the parts, and it is drawn although all of
    // them are hidden.
    person->GetComponent<BlobShadowRenderer>()->onlyWhenVisible = false;
    render->BuildDrawList(engine.scene(), list);
    EXPECT_EQ(list.shadows.size(), 2u);
}

TEST_F(DrawListBuild, SignLabelsReadTheRightWayRoundFromEitherSide) {
    const glm::vec3 view = engine.scene().Find("Main Camera")->transform().forward();
    // The camera looks towards +z. At 0 and 30 degrees the sign's forward already agrees with it;
    // at 150 and 180 the dot product would be negative, so the label has to be turned half round.
    for (float yaw : {0.0f, 180.0f, 150.0f, 30.0f}) {
        SceneObject* sign = engine.scene().CreateObject("sign");
        sign->transform().SetEulerAngles({0, yaw, 0});
        auto* text = sign->AddComponent<TextMesh>();
        text->text = "25";
        render->BuildDrawList(engine.scene(), list);
        ASSERT_EQ(list.labels.size(), 1u);
        const glm::vec3 forward = list.labels[0].rotation * glm::vec3(0, 0, 1);
        EXPECT_GT(glm::dot(forward, view), 0.0f) << yaw;
        // The turn must be about the vertical axis; turning about another one could also face the
        // label the right way but leave it upside down.
        EXPECT_NEAR((list.labels[0].rotation * glm::vec3(0, 1, 0)).y, 1.0f, 1e-5f) << "still upright";
        Destroy(sign);
        // Destroyed objects go at the end of the frame. Without it the next round would find two
        // labels.
        engine.Frame(0.02f);
    }
}

TEST_F(DrawListBuild, AWarmFrameAllocatesNothing) {
    if (!kCountsAllocations) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    std::vector<SceneObject*> people;
    for (int i = 0; i < 200; ++i) people.push_back(Person(i));
    SceneObject* fx = engine.scene().CreateObject("fx");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->burstCount = 40;
    ps->Play();
    auto* label = fx->AddComponent<TextMesh>();
    label->text = "123";
    // These rounds let the list and the buffers of the components grow to the size they need, so
    // that growth is not counted below.
    for (int i = 0; i < 3; ++i) {
        engine.Frame(1.0f / 60);
        render->BuildDrawList(engine.scene(), list);
    }
    gAllocations = 0;
    gCounting = true;
    render->BuildDrawList(engine.scene(), list);
    // Counting stops before the checks, because the test framework may allocate memory of its own.
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    // Makes sure that particles were really in the measured build; an empty list would prove
    // little.
    EXPECT_GT(list.particles.size(), 0u);

    // Whole frames too: animators, particles, deformers and the camera brain step without allocating.
    SceneObject* vcam = engine.scene().CreateObject("vcam");
    vcam->AddComponent<VirtualCamera>();
    engine.scene().Find("Main Camera")->AddComponent<CameraBrain>();
    for (SceneObject* p : people) {
        auto* a = p->AddComponent<Animator>();
        a->defaultClip = "walk";
        a->states = {{"Push", "push"}};
    }
    // Keeps new particles coming during the counted frames, so their creation is measured and not
    // only their movement.
    ps->loop = true;
    ps->rateOverTime = 30;
    SceneObject* ball = engine.scene().CreateObject("ball");
    ball->AddComponent<MeshRenderer>()->SetMesh(&head);
    ball->AddComponent<NoiseDeformer>()->animate = true;
    // Warms up the components added just now, whose first frames may set up memory.
    for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60);
    // A parameter is stored the first time it is set; after that, setting it allocates nothing.
    for (SceneObject* p : people) p->GetComponent<Animator>()->SetBool("Push", false);
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 10; ++i) {
        // Even numbers switch to Push and odd ones stay as they are. So changes of clip and the
        // blending after them fall within the counted frames, beside plain walking.
        people[i]->GetComponent<Animator>()->SetBool("Push", i % 2 == 0);
        engine.Frame(1.0f / 60);
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
}

}  // namespace
