/*
 * Writes template files into the fixture's temporary assets folder, instantiates them and compares
 * the built objects with the JSON. The fixture's components note their steps in a shared journal,
 * which shows what ran and in what order. A file must be written before the first load that names
 * it, directly or through a nested template. Steps that run inside Instantiate are checked before
 * any frame, and Start only after one.
 */
#include <glm/gtc/epsilon.hpp>

#include "ContentFixture.h"
#include "engine/core/RectTransform.h"

using namespace engine;

namespace content_test {
namespace {

// The tolerance of 1e-4 applies to each axis and absorbs rounding in composed transforms and in
// angles read back; one axis further off fails the comparison.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// The file gives every Mover field a value other than its default, so a field skipped while
// building cannot pass by accident.
TEST_F(ContentTest, InstantiateBuildsTheTreeWithItsPoseFieldsAndSteps) {
    Write("templates/car.json", R"({
        "name": "Car", "layer": 9, "tag": "Player",
        "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "components": [ { "type": "Mover", "speed": 4.5, "count": 3, "loud": true, "label": "go",
                          "direction": [1, 0, 0], "mode": 2, "range": { "low": 0.25, "high": 0.75 },
                          "steps": [1, 2.5] } ],
        "children": [ { "name": "Wheel", "position": [0, -1, 0],
                        "components": [ { "type": "Marker" } ],
                        "children": [ { "name": "Hub", "active": false, "components": [ { "type": "Marker" } ] } ] } ]
    })");
    SceneObject* parent = engine.scene().CreateObject("Parent");
    // An offset parent separates local from world: local x stays 1 while world x becomes 10 + 1 =
    // 11.
    parent->transform().SetPosition({10, 0, 0});

    SceneObject* car = Instantiate("templates/car.json", &parent->transform());
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name(), "Car");
    EXPECT_EQ(car->layer(), 9);
    EXPECT_TRUE(car->CompareTag("Player"));
    EXPECT_EQ(car->transform().parent(), &parent->transform());
    EXPECT_TRUE(Near(car->transform().localPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(car->transform().position(), {11, 2, 3}));
    EXPECT_TRUE(Near(car->transform().localEulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(Near(car->transform().localScale(), {2, 2, 2}));

    auto* mover = car->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->speed, 4.5f);
    EXPECT_EQ(mover->count, 3);
    EXPECT_TRUE(mover->loud);
    EXPECT_EQ(mover->label, "go");
    EXPECT_TRUE(Near(mover->direction, {1, 0, 0}));
    EXPECT_EQ(mover->mode, Mode::Fast);
    EXPECT_FLOAT_EQ(mover->range.low, 0.25f);
    EXPECT_FLOAT_EQ(mover->range.high, 0.75f);
    EXPECT_EQ(mover->steps, (std::vector<float>{1, 2.5f}));

    Transform* hub = car->transform().Find("Wheel/Hub");
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(hub->gameObject().activeSelf());

    // Creation and activation ran before Instantiate returned, parents first; the inactive Hub waits.
    EXPECT_EQ(steps, (Journal{"Car.Create", "Car.OnEnable", "Wheel.Create"}));
    // Clearing first leaves just what the frame adds. Start waits for that frame; Marker overrides
    // only Create, so Wheel notes nothing here.
    steps.clear();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(steps, (Journal{"Car.Start"}));
    steps.clear();
    hub->gameObject().SetActive(true);
    EXPECT_EQ(steps, (Journal{"Hub.Create"}));
    // The streamed front() is evaluated only when the check fails, which means the log has a line,
    // so it is not called on an empty log.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// Edits to one instance must reach neither the template nor the next instance: after a gets count
// 99 and a new name, b still shows the file's 1 and Ball.
TEST_F(ContentTest, EachInstantiateBuildsAFreshTree) {
    Write("templates/ball.json", R"({ "name": "Ball", "components": [ { "type": "Mover", "count": 1 } ] })");
    SceneObject* a = Instantiate("templates/ball.json");
    ASSERT_NE(a, nullptr);
    a->GetComponent<Mover>()->count = 99;
    a->SetName("Changed");
    SceneObject* b = Instantiate("templates/ball.json");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->name(), "Ball");
    EXPECT_EQ(b->GetComponent<Mover>()->count, 1);
}

TEST_F(ContentTest, InstantiateAtAWorldPositionAndWithoutATemplate) {
    Write("templates/coin.json", R"({ "name": "Coin", "position": [5, 5, 5] })");
    SceneObject* parent = engine.scene().CreateObject("Parent");
    parent->transform().SetPosition({1, 0, 0});
    // The last argument is a world position and replaces the file's [5, 5, 5]. Under a parent at x
    // = 1, world x 3 needs local x 3 - 1 = 2.
    SceneObject* coin = content->Instantiate(*Load("templates/coin.json"), &parent->transform(), {3, 4, 5});
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(Near(coin->transform().position(), {3, 4, 5}));
    EXPECT_TRUE(Near(coin->transform().localPosition(), {2, 4, 5}));

    // The engine:: qualifier is needed because the fixture's own Instantiate, which takes a path,
    // hides the free function. A null template yields null and a log line.
    EXPECT_EQ(engine::Instantiate(nullptr, nullptr), nullptr);
    EXPECT_TRUE(log.Contains("content: Instantiate was given no template"));
}

// The Linker sits on the root and its targets are further down, so its references can be set only
// once the whole tree exists.
TEST_F(ContentTest, ReferencesResolveByPathBeforeAnyStepRuns) {
    Write("templates/ball.json", R"({ "name": "Ball" })");
    Write("templates/level.json", R"({
        "name": "Level",
        "components": [ { "type": "Linker", "object": "Cameras/Overview", "point": "Targets/B",
                          "mover": "Runner", "moverRef": "Runner", "objects": ["Cameras/Stage", "Cameras/Overview"],
                          "points": ["Targets/A", "Targets/B", "."], "spawn": "templates/ball.json" } ],
        "children": [
            { "name": "Cameras", "children": [ { "name": "Stage" }, { "name": "Overview" } ] },
            { "name": "Targets", "children": [ { "name": "A" }, { "name": "B" } ] },
            { "name": "Runner", "components": [ { "type": "Mover" } ] } ]
    })");
    SceneObject* level = Instantiate("templates/level.json");
    ASSERT_NE(level, nullptr);
    auto* linker = level->GetComponent<Linker>();
    Transform& t = level->transform();
    // Linker records this inside Create, so true means the pointer was set before that step, not
    // just by the time Instantiate returned.
    EXPECT_TRUE(linker->sawMover);
    EXPECT_EQ(linker->object, &t.Find("Cameras/Overview")->gameObject());
    EXPECT_EQ(linker->point, t.Find("Targets/B"));
    // The path names an object; the field's type decides what is taken from it, here its Mover,
    // for a Transform field its transform.
    EXPECT_EQ(linker->mover, t.Find("Runner")->gameObject().GetComponent<Mover>());
    EXPECT_EQ(linker->moverRef.get(), linker->mover);
    EXPECT_EQ(linker->objects, (std::vector<SceneObject*>{&t.Find("Cameras/Stage")->gameObject(),
                                                          &t.Find("Cameras/Overview")->gameObject()}));
    // The path "." resolves to the root, which is the object holding the Linker, and the list
    // keeps the file's order.
    EXPECT_EQ(linker->points, (std::vector<Transform*>{t.Find("Targets/A"), t.Find("Targets/B"), &t}));
    // Comparing pointers works because loading the same path again returns the same Template.
    EXPECT_EQ(linker->spawn, Load("templates/ball.json"));

    // A second instance refers to its own objects.
    SceneObject* other = Instantiate("templates/level.json");
    EXPECT_EQ(other->GetComponent<Linker>()->point, other->transform().Find("Targets/B"));
}

// The level node's own keys apply to the template's root: a component of a type already there is
// edited, a new type is added, and children join the template's. The overrides block is keyed by
// paths inside the template, so "Sign" reaches the nested child and changes its count from 1 to 7.
TEST_F(ContentTest, NestedTemplatesKeepTheirOwnPathsAndTakeOverrides) {
    Write("templates/target.json", R"({
        "name": "Target",
        "components": [ { "type": "Mover", "count": 10, "label": "need" },
                        { "type": "Linker", "point": "Sign" } ],
        "children": [ { "name": "Sign", "components": [ { "type": "Mover", "count": 1 } ] } ]
    })");
    Write("levels/level1.json", R"({
        "name": "Level1",
        "components": [ { "type": "Linker", "point": "Stage/Target/Sign", "mover": "Stage/Target" } ],
        "children": [ { "name": "Stage", "children": [
            { "template": "templates/target.json", "position": [0, 0, 30],
              "components": [ { "type": "Mover", "count": 25 }, { "type": "Marker" } ],
              "children": [ { "name": "Extra" } ],
              "overrides": { "Sign": { "active": false, "components": [ { "type": "Mover", "count": 7 } ] } } } ] } ]
    })");
    SceneObject* level = Instantiate("levels/level1.json");
    ASSERT_NE(level, nullptr) << (log.lines().empty() ? "" : log.lines().front());
    Transform* target = level->transform().Find("Stage/Target");
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(Near(target->localPosition(), {0, 0, 30}));
    auto movers = target->gameObject().GetComponents<Mover>();
    ASSERT_EQ(movers.size(), 1u);  // the override edited the template's Mover, no second one
    EXPECT_EQ(movers[0]->count, 25);
    EXPECT_EQ(movers[0]->label, "need");  // fields the override leaves alone keep the template's value
    EXPECT_NE(target->gameObject().GetComponent<Marker>(), nullptr);
    EXPECT_NE(target->Find("Extra"), nullptr);

    Transform* sign = target->Find("Sign");
    EXPECT_FALSE(sign->gameObject().activeSelf());
    EXPECT_EQ(sign->gameObject().GetComponent<Mover>()->count, 7);
    // The template's "Sign" is its own child; the level's paths start at the level's root.
    EXPECT_EQ(target->gameObject().GetComponent<Linker>()->point, sign);
    EXPECT_EQ(level->GetComponent<Linker>()->point, sign);
    EXPECT_EQ(level->GetComponent<Linker>()->mover, movers[0]);
}

// Rectangle keys such as anchorMin or pivot turn a node into a RectTransform. Without them, a node
// under a plain parent keeps a plain Transform, as prop.json shows for both root and child.
TEST_F(ContentTest, UiNodesGetARectangle) {
    Write("templates/panel.json", R"({
        "name": "Panel", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
        "children": [ { "name": "Button", "anchoredPosition": [10, -20], "pivot": [0, 1], "sizeDelta": [300, 120] },
                      { "name": "Icon" } ]
    })");
    Write("templates/prop.json", R"({ "name": "Prop", "children": [ { "name": "Part" } ] })");
    SceneObject* panel = Instantiate("templates/panel.json");
    ASSERT_NE(panel, nullptr);
    auto* rect = dynamic_cast<RectTransform*>(&panel->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMax, glm::vec2(1, 1));
    auto* button = dynamic_cast<RectTransform*>(panel->transform().Find("Button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->anchoredPosition(), glm::vec2(10, -20));
    EXPECT_EQ(button->pivot, glm::vec2(0, 1));
    EXPECT_EQ(button->sizeDelta, glm::vec2(300, 120));
    // A child of a UI rectangle is a UI rectangle too.
    EXPECT_NE(dynamic_cast<RectTransform*>(panel->transform().Find("Icon")), nullptr);

    SceneObject* prop = Instantiate("templates/prop.json");
    EXPECT_EQ(dynamic_cast<RectTransform*>(&prop->transform()), nullptr);
    EXPECT_EQ(dynamic_cast<RectTransform*>(prop->transform().Find("Part")), nullptr);
}

// Being disabled holds back OnEnable but not Create, whereas an enabled Mover on an active object
// notes both. No frame runs here, so the journal covers only the steps inside Instantiate.
TEST_F(ContentTest, ADisabledComponentRunsNoActivation) {
    Write("templates/idle.json",
          R"({ "name": "Idle", "components": [ { "type": "Mover", "enabled": false } ] })");
    SceneObject* idle = Instantiate("templates/idle.json");
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE(idle->GetComponent<Mover>()->enabled());
    EXPECT_EQ(steps, (Journal{"Idle.Create"}));
}

}  // namespace
}  // namespace content_test
