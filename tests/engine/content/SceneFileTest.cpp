/*
 * Drives LoadSceneFile with good, faulty and missing files, then checks the result against the
 * scene's roots, the step journal and the log. In the good file the first root refers to the last,
 * which works only if references are resolved after all roots are built and before any step. A
 * refused file must leave no object and no step behind, even when part of it is valid.
 */
#include "ContentFixture.h"

using namespace engine;

namespace content_test {
namespace {

TEST_F(ContentTest, SceneFileBuildsEveryRootBeforeAnyCreationStep) {
    Write("templates/ball.json", R"({ "name": "Ball", "components": [ { "type": "Marker" } ] })");
    Write("scenes/game.json", R"({
        "name": "game",
        "objects": [
            { "name": "Managers", "components": [ { "type": "Linker", "mover": "Canvas/Hud", "object": "Canvas" } ] },
            { "template": "templates/ball.json", "name": "FirstBall" },
            { "name": "Canvas", "anchorMin": [0, 0], "children": [ { "name": "Hud", "components": [ { "type": "Mover" } ] } ] }
        ]
    })");
    ASSERT_TRUE(content->LoadSceneFile(engine.scene(), "scenes/game.json"));
    auto roots = engine.scene().Roots();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->name(), "Managers");
    // The node's own name replaces Ball, the name in the template.
    EXPECT_EQ(roots[1]->name(), "FirstBall");
    auto* linker = roots[0]->GetComponent<Linker>();
    // References across roots: paths start at a root's name.
    EXPECT_EQ(linker->object, roots[2]);
    EXPECT_EQ(linker->mover, roots[2]->transform().Find("Hud")->gameObject().GetComponent<Mover>());
    EXPECT_TRUE(linker->sawMover);
    // Creation steps in file order, after the whole file was built.
    EXPECT_EQ(steps, (Journal{"Managers.Create", "FirstBall.Create", "Hud.Create", "Hud.OnEnable"}));
}

TEST_F(ContentTest, ABadSceneFileIsRefusedWhole) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // The first case puts a valid root A before the faulty one; paths count from zero, so
    // /objects/1 is the second root.
    const Case cases[] = {
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Marker" } ] }, { "components": [ { "type": "Nope" } ] } ] })",
         "content: assets/scenes/bad.json:/objects/1/components/0/type: unknown component type 'Nope'"},
        {R"({ "name": "bad" })",
         "content: assets/scenes/bad.json:/objects: expected an array of root nodes, got nothing"},
        {R"({ "objects": [], "root": 1 })", "content: assets/scenes/bad.json:/root: unknown key 'root'"},
        {R"([1, 2])", "content: assets/scenes/bad.json: expected a scene"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Each round rewrites the same path, so a new service with a new database makes sure this
        // round's text is read, not an earlier result.
        content =
            &engine.AddService(std::make_unique<Content>(std::make_shared<AssetDatabase>(assets.path())));
        content->registry().Register<Marker>("Marker");
        Write("scenes/bad.json", c.json);
        log.Clear();
        EXPECT_FALSE(content->LoadSceneFile(engine.scene(), "scenes/bad.json"));
        ASSERT_FALSE(log.lines().empty());
        // Searching with rfind at position 0 tests for a prefix, so the line may go on after the
        // expected text.
        EXPECT_EQ(log.lines()[0].rfind(c.expected, 0), 0u) << log.lines()[0];
        EXPECT_TRUE(log.Contains("content: scene 'scenes/bad.json' was not loaded"));
        // A frame gives any leftover object the chance to run its steps before the scene and
        // journal are checked.
        engine.Frame(1.0f / 60);
        EXPECT_TRUE(engine.scene().Roots().empty());
        EXPECT_TRUE(steps.empty());
    }
    log.Clear();
    EXPECT_FALSE(content->LoadSceneFile(engine.scene(), "scenes/missing.json"));
    EXPECT_TRUE(log.Contains("content: no asset file 'scenes/missing.json' in the assets folder"));
}

}  // namespace
}  // namespace content_test
