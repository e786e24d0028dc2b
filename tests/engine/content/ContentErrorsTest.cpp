/*
 * Feeds deliberately broken JSON files to the content loader and checks the error lines it logs.
 * The common mistakes sit in a table that one test walks, writing each row to the same file and
 * expecting exactly one line that names the file, the JSON pointer and what was expected. The
 * other tests cover what a row cannot show: several errors in one file, very deep nesting, errors
 * inside a nested template, and two component types declared here for a field's own bounds and a
 * field name that cannot be set. Files are written before they are loaded, and component types
 * registered before a file uses them.
 */
#include "ContentFixture.h"

using namespace engine;

namespace content_test {
namespace {

struct BadContent {
    // Printed as the trace label, so a failure tells which row it came from.
    const char* what;
    const char* json;      // written to levels/level1.json
    // Compared as a prefix, so a row may stop where wording it does not want to pin down begins,
    // as the "not valid JSON: " row does.
    const char* expected;  // the one error line
};

// Each row must break one rule only, since a second error in the same JSON would fail the count of
// one. Pointers count array entries from zero: the mistyped field sits in the third child, after
// two empty ones, hence /children/2. Rows that mention templates/base.json rely on the file the
// test writes first, an object Base with a child Part and no components. Adding a field to Mover
// or a key to nodes changes the lists spelled out in the "unknown field" and "unknown node key"
// rows.
const BadContent kBadContent[] = {
    {"mistyped field",
     R"({ "children": [ {}, {}, { "components": [ { "type": "Mover", "speed": "fast" } ] } ] })",
     R"(content: assets/levels/level1.json:/children/2/components/0/speed: expected a number, got "fast")"},
    {"integer field given a fraction", R"({ "components": [ { "type": "Mover", "count": 2.5 } ] })",
     "content: assets/levels/level1.json:/components/0/count: expected an integer, got 2.5"},
    {"vector of the wrong size", R"({ "position": [1, 2] })",
     "content: assets/levels/level1.json:/position: expected an array of 3 numbers, got an array"},
    {"vector entry not a number", R"({ "scale": [1, "x", 1] })",
     R"(content: assets/levels/level1.json:/scale/1: expected a number, got "x")"},
    {"number beyond any size", R"({ "components": [ { "type": "Mover", "speed": 1e30 } ] })",
     "content: assets/levels/level1.json:/components/0/speed: expected a number from -1000000 to 1000000 "
     "(nothing in the game is larger), got 1e+30"},
    {"list entry beyond any size", R"({ "components": [ { "type": "Mover", "steps": [1, -2e6] } ] })",
     "content: assets/levels/level1.json:/components/0/steps/1: expected a number from -1000000 to 1000000 "
     "(nothing in the game is larger), got -2000000.0"},
    {"integer beyond any size", R"({ "components": [ { "type": "Mover", "count": 2147483647 } ] })",
     "content: assets/levels/level1.json:/components/0/count: expected an integer from -1000000 to 1000000 "
     "(nothing in the game is larger), got 2147483647"},
    {"unknown component type", R"({ "components": [ { "type": "Rocket" } ] })",
     "content: assets/levels/level1.json:/components/0/type: unknown component type 'Rocket'"},
    {"component without a type", R"({ "components": [ { "speed": 1 } ] })",
     "content: assets/levels/level1.json:/components/0/type: expected the component's type name (a string), "
     "got nothing"},
    {"unknown field", R"({ "components": [ { "type": "Mover", "sped": 1 } ] })",
     "content: assets/levels/level1.json:/components/0/sped: unknown field 'sped'; fields of Mover: speed, "
     "count, "
     "loud, label, direction, mode, range, steps"},
    {"unknown field of a known type", R"({ "components": [ { "type": "Marker", "size": 1 } ] })",
     "content: assets/levels/level1.json:/components/0/size: unknown field 'size'; Marker has no fields"},
    {"unknown field of a nested struct", R"({ "components": [ { "type": "Mover", "range": { "lo": 1 } } ] })",
     "content: assets/levels/level1.json:/components/0/range/lo: unknown field 'lo' of Range"},
    {"unknown node key", R"({ "childs": [] })",
     "content: assets/levels/level1.json:/childs: unknown key 'childs'; a node has name, active, layer, tag, "
     "position, rotation, scale, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, rect, components, "
     "children, template, overrides"},
    {"layer out of range", R"({ "layer": 40 })",
     "content: assets/levels/level1.json:/layer: expected a layer number from 0 to 31, got 40"},
    {"missing object reference",
     R"({ "components": [ { "type": "Linker", "object": "Cameras/Nope" } ], "children": [ { "name": "Cameras" } ] })",
     "content: assets/levels/level1.json:/components/0/object: no object at path 'Cameras/Nope' in this "
     "file"},
    {"reference to an object without the component",
     R"({ "components": [ { "type": "Linker", "mover": "Cam" } ], "children": [ { "name": "Cam" } ] })",
     "content: assets/levels/level1.json:/components/0/mover: expected a Mover on the object at 'Cam'"},
    {"reference to an instance whose template lacks the component",
     R"({ "components": [ { "type": "Linker", "mover": "Base" } ], "children": [ { "template": "templates/base.json" } ] })",
     "content: assets/levels/level1.json:/components/0/mover: expected a Mover on the object at 'Base'; it "
     "is an "
     "instance of the template 'templates/base.json', which has none"},
    {"missing entry in a reference list",
     R"({ "components": [ { "type": "Linker", "points": [".", "Gone"] } ] })",
     "content: assets/levels/level1.json:/components/0/points/1: no object at path 'Gone' in this file"},
    {"asset path leaving the assets folder",
     R"({ "components": [ { "type": "Linker", "spawn": "../secret.json" } ] })",
     "content: assets/levels/level1.json:/components/0/spawn: asset path '../secret.json' leaves the assets "
     "folder"},
    {"absolute asset path", R"({ "template": "/etc/passwd" })",
     "content: assets/levels/level1.json:/template: asset path '/etc/passwd' is absolute; asset paths are "
     "relative to the assets folder"},
    {"missing asset file", R"({ "components": [ { "type": "Linker", "spawn": "templates/none.json" } ] })",
     "content: assets/levels/level1.json:/components/0/spawn: no asset file 'templates/none.json' in the "
     "assets "
     "folder"},
    {"template containing itself", R"({ "children": [ { "template": "levels/level1.json" } ] })",
     "content: assets/levels/level1.json:/children/0/template: template 'levels/level1.json' contains "
     "itself; "
     "remove the nested instance"},
    {"override of a missing object", R"({ "template": "templates/base.json", "overrides": { "Nope": {} } })",
     "content: assets/levels/level1.json:/overrides/Nope: no object at path 'Nope' inside this instance of "
     "the template 'templates/base.json'; the template has no such object (any more), or the path is wrong"},
    {"overrides without a template", R"({ "overrides": {} })",
     "content: assets/levels/level1.json:/overrides: overrides apply to a template instance; add a "
     "\"template\" key "
     "to this node"},
    {"rectangle keys on a non-UI instance", R"({ "template": "templates/base.json", "sizeDelta": [1, 1] })",
     "content: assets/levels/level1.json:/sizeDelta: only UI objects have a rectangle, and this object was "
     "built "
     "without one"},
    {"not valid JSON", R"({ "name": "x", })", "content: assets/levels/level1.json: not valid JSON: "},
    {"node that is not an object", R"({ "children": [ 3 ] })",
     "content: assets/levels/level1.json:/children/0: expected an object (a node with name, components, "
     "children, "
     "...), got 3"},
};

TEST_F(ContentTest, BadContentGivesOneLineNamingFilePointerAndExpectation) {
    // Neither object has a component, which is what makes the reference to a Mover on 'Base' fail.
    // The file stays the same for all rows, so it is written once.
    Write("templates/base.json", R"({ "name": "Base", "children": [ { "name": "Part" } ] })");
    for (const auto& c : kBadContent) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh database: the file under test changes between cases.
        content =
            &engine.AddService(std::make_unique<Content>(std::make_shared<AssetDatabase>(assets.path())));
        // The registry is reached through the Content just created, so the types are registered
        // again for each case, before the file that names them is loaded.
        content->registry().Register<Mover>("Mover");
        content->registry().Register<Linker>("Linker");
        content->registry().Register<Marker>("Marker");
        // Overwrites the previous row's file. The path is part of every expected line, and the row
        // about a template containing itself names it too, so it cannot change alone.
        Write("levels/level1.json", c.json);
        const auto errors = ErrorsOf("levels/level1.json");
        // An ASSERT, because the next line reads errors[0]; it also ends the whole test, leaving
        // later rows unchecked after a wrong count.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0] + " / " + errors.back());
        // rfind with position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << errors[0];
    }
}

// A field whose values are large by nature bounds them itself, and then takes them.
class Seeded : public engine::Component {
public:
    std::uint32_t seed = 0;
    static void DeclareFields(engine::FieldList<Seeded>& f) {
        // The upper bound is the largest value a 32-bit unsigned integer holds. Without bounds of
        // its own a field is held to -1000000 to 1000000, as the "beyond any size" rows show.
        f.Field("seed", &Seeded::seed, engine::Between(0, 4294967295.0));
    }
};

TEST_F(ContentTest, AFieldThatBoundsItsValuesItselfTakesLargeOnes) {
    content->registry().Register<Seeded>("Seeded");
    // 4000000000 is above the usual limit of 1000000 and also above 2147483647, so a detour
    // through a signed 32-bit integer would show up as well.
    Write("levels/seeded.json", R"({ "components": [ { "type": "Seeded", "seed": 4000000000 } ] })");
    engine::SceneObject* object = Instantiate("levels/seeded.json");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<Seeded>()->seed, 4000000000u);
}

// The four errors are the text in speed, the true in count, the unknown type Rocket, and the
// child's reference to Nowhere. Checking therefore has to go on past the first error, within a
// component, across components and into children.
TEST_F(ContentTest, EveryErrorOfAFileIsReportedAndNothingIsBuilt) {
    Write("levels/bad.json", R"({
        "name": "Bad",
        "components": [ { "type": "Mover", "speed": "fast", "count": true }, { "type": "Rocket" } ],
        "children": [ { "name": "Child", "components": [ { "type": "Linker", "object": "Nowhere" } ] } ]
    })");
    const size_t objectsBefore = engine.scene().objects().size();
    EXPECT_EQ(Instantiate("levels/bad.json"), nullptr);
    // Counts only lines that begin with the file's location; the closing "was not instantiated"
    // line starts differently and is not among the four.
    EXPECT_EQ(log.Count("content: assets/levels/bad.json:"), 4);
    EXPECT_TRUE(log.Contains("content: template 'levels/bad.json' was not instantiated"));
    EXPECT_TRUE(steps.empty());  // no step of the refused tree ran
    // A frame is run before looking again, so that anything the refused tree had left waiting
    // would get its chance to appear in the scene or in the recorded steps.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(engine.scene().objects().size(), objectsBefore);
    EXPECT_TRUE(steps.empty());
}

TEST_F(ContentTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    struct Case {
        int nodes;  // nodes inside nodes
        const char* says;
    };
    // 150 nodes are 300 arrays and objects deep: the file reads, the tree is refused. 5000 are refused
    // while the file is read.
    const Case cases[] = {{150, ": objects nested more than 100 deep; flatten the tree"},
                          {5000, ": not valid JSON: arrays and objects nested more than 512 deep"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodes);
        std::string deep;
        // Every round opens an object and an array, two levels of JSON for one node. So 150 nodes
        // stay under the reader's limit of 512 but exceed the tree's limit of 100, while 5000
        // nodes make 10000 levels and fail in the reader.
        for (int i = 0; i < c.nodes; ++i) deep += R"({ "children": [ )";
        deep += "{}";
        for (int i = 0; i < c.nodes; ++i) deep += " ] }";
        // A file name of its own for each case, so one database can serve both without meeting a
        // file that changed.
        const std::string file = "levels/deep" + std::to_string(c.nodes) + ".json";
        Write(file, deep);
        const auto errors = ErrorsOf(file);
        ASSERT_EQ(errors.size(), 1u);
        // Searched for anywhere in the line, since the file and, for the tree limit, a location
        // come before this text. The failure message is cut to 300 characters because a pointer
        // into such a tree can be very long.
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0].substr(0, 300);
    }
}

// The pointer starts at the template's own root, /components/0, and not at the level's
// /children/0, so the line leads to the file that needs editing. The whole list is compared, so
// the level may not add an error of its own.
TEST_F(ContentTest, ErrorsInsideANestedTemplateNameThatTemplate) {
    // The number 1 is not accepted as true for a boolean field.
    Write("templates/broken.json",
          R"({ "name": "Broken", "components": [ { "type": "Mover", "loud": 1 } ] })");
    Write("levels/level1.json", R"({ "children": [ { "template": "templates/broken.json" } ] })");
    EXPECT_EQ(
        ErrorsOf("levels/level1.json"),
        (std::vector<std::string>{
            "content: assets/templates/broken.json:/components/0/loud: expected true or false, got 1"}));
}

}  // namespace
}  // namespace content_test

namespace content_test {
namespace {

// Its field shares the name of the key that selects a component's type in JSON, so one key would
// have to mean both.
class Typed : public engine::Component {
public:
    int type = 0;
    static void DeclareFields(engine::FieldList<Typed>& f) { f.Field("type", &Typed::type); }
};

// No file is written or loaded here: registering the type is enough to log the message.
TEST_F(ContentTest, AFieldNamedTypeIsReportedWhenItsComponentIsRegistered) {
    content->registry().Register<Typed>("Typed");
    EXPECT_TRUE(log.Contains("content: field 'type' of Typed cannot be set from content files"));
}

}  // namespace
}  // namespace content_test
