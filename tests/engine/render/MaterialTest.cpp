/*
 * Checks materials from two sides: as assets loaded through a database, and as what a renderer
 * hands out and draws with. The file tests write JSON into a temporary directory that is the
 * database's root, load it by relative path and inspect the material or the collected errors.
 * Generated meshes, sprites and a material come from the same database without any file being
 * written for them. The last test uses no database and follows one renderer through shared, copied
 * and assigned materials.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/render/GeneratedArt.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

class MaterialFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // An output stream does not create missing directories, so without this a Write into
        // materials would fail silently.
        std::filesystem::create_directories(dir.File("materials"));
        RegisterMaterialLoader(*db);
        RegisterSpriteLoader(*db);
        RegisterGeneratedArt(*db);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Load.
    void Write(const std::string& path, const std::string& text) { std::ofstream(dir.File(path)) << text; }

    // Declared before the database, whose initializer reads its path; members are built in this
    // order and destroyed in reverse.
    testing_support::TempDir dir;
    std::shared_ptr<AssetDatabase> db = std::make_shared<AssetDatabase>(dir.path());
};

TEST_F(MaterialFiles, LoadsColourTextureFloatsAndFill) {
    Write("materials/box.json",
          R"({"color": [1, 0.5, 0], "texture": "sprites/coin", "floats": {"Show": 3},
              "fill": "Show", "fillMax": 10, "fillColor": [1, 0.8, 0.2, 1]})");
    ContentErrors errors;
    Material* m = db->Load<Material>("materials/box.json", errors);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(m->color, glm::vec4(1, 0.5f, 0, 1)) << "alpha 1 when left out";
    // Compares pointers: loading the same path again must give the very sprite the material holds,
    // not an equal one.
    EXPECT_EQ(m->texture, db->Load<Sprite>("sprites/coin", errors));
    EXPECT_FLOAT_EQ(m->GetFloat("Show"), 3.0f);
    // The fill property names the float to read, and fillMax divides it: 3 / 10 is 0.3, while 25 /
    // 10 would be 2.5 without the clamp.
    EXPECT_FLOAT_EQ(m->FillFraction(), 0.3f);
    m->SetFloat("Show", 25);
    EXPECT_FLOAT_EQ(m->FillFraction(), 1.0f) << "clamped";
    EXPECT_FLOAT_EQ(m->GetFloat("Other"), 0.0f);
    EXPECT_FALSE(m->HasProperty("Other"));
}

TEST_F(MaterialFiles, BadFilesNameTheFieldAndWhatWasExpected) {
    // The pointer is the path of the offending field inside the JSON, empty for the document as a
    // whole. The expected text is only a part of the message, so the wording around it may change.
    struct Case {
        const char* text;
        const char* pointer;
        const char* says;
    };
    const Case cases[] = {
        {R"({"color": [1, 2]})", "/color", "3 or 4 numbers"},
        {R"({"colour": [1, 1, 1]})", "/colour", "unknown field 'colour'"},
        {R"({"floats": {"Show": "high"}})", "/floats/Show", "expected a number"},
        {R"({"texture": "sprites/none"})", "/texture", "sprites/none"},
        {R"({"fillMax": 0})", "/fillMax", "above 0"},
        {R"([1, 2])", "", "expected a material object"},
        {R"({"color": )", "/color", "not valid JSON"},  // where the parser stopped
    };
    int n = 0;
    for (const Case& c : cases) {
        // A path of its own for each case, bad0.json, bad1.json and so on, so that no case can be
        // answered by an earlier load.
        const std::string path = "materials/bad" + std::to_string(n++) + ".json";
        Write(path, c.text);
        ContentErrors errors;
        EXPECT_EQ(db->Load<Material>(path, errors), nullptr) << c.text;
        // Must stop the test on an empty list, because the failure text below reads the first
        // error.
        ASSERT_FALSE(errors.empty()) << c.text;
        bool found = false;
        for (const ContentError& e : errors.all())
            if (e.pointer == c.pointer && e.message.find(c.says) != std::string::npos) found = true;
        EXPECT_TRUE(found) << c.text << " -> " << errors.all()[0].ToString();
    }
}

TEST_F(MaterialFiles, GeneratedArtIsThereUnderBothMeshNames) {
    // One list collects the errors of all the loads below and is checked at the end, so a
    // complaint about any asset fails the test even if the asset was returned.
    ContentErrors errors;
    for (const char* name :
         {"person_body", "person_head", "person_arm", "person_leg", "sphere", "box", "cylinder", "ramp",
          "gate_frame", "reward_box", "reward_lid", "coin", "grid_quad"}) {
        const Mesh* mesh = db->Load<Mesh>(std::string("meshes/") + name, errors);
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_TRUE(mesh->data().Valid()) << name;
        // The prefixed name is turned into an asset path and must lead to the same mesh object,
        // not a second copy.
        EXPECT_EQ(db->Load<Mesh>(MeshAssetPath(std::string("mesh:") + name), errors), mesh);
    }
    for (const char* name : {"coin", "splash_0", "splash_3", "hand", "gear", "vibration", "money", "arrow",
                             "upgrade_moves", "upgrade_speed", "upgrade_income", "panel", "button"}) {
        const Sprite* s = db->Load<Sprite>(std::string("sprites/") + name, errors);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_FALSE(s->image().Empty()) << name;
    }
    EXPECT_GT(db->Load<Sprite>("sprites/panel", errors)->border().x, 0.0f) << "panels are nine-sliced";
    const Material* fill = db->Load<Material>("materials/reward_fill", errors);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->fillProperty, "Show");
    EXPECT_TRUE(errors.empty());
}

TEST(MeshRendererMaterials, OwnCopiesSwapsAndSharedMaterials) {
    Engine engine;
    Material shared({0, 0, 1, 1}), dye({1, 0.5f, 0, 1});
    auto* r = engine.scene().CreateObject("person")->AddComponent<SkinnedMeshRenderer>();
    r->SetSharedMaterial(&shared);
    EXPECT_EQ(r->sharedMaterial(), &shared);

    // Asking for the material while a shared one is set gives this renderer its own copy, so
    // recolouring one person leaves others with the same shared material alone.
    Material* own = r->material();  // a person remembers its material on creation
    ASSERT_NE(own, &shared);
    own->SetColor({0, 1, 0, 1});
    EXPECT_EQ(shared.color, glm::vec4(0, 0, 1, 1)) << "the shared material is untouched";
    EXPECT_EQ(r->material(), own) << "the copy is made once";

    // Unlike after SetSharedMaterial, no copy follows, so a change made through the returned
    // pointer would alter dye itself.
    r->SetMaterial(&dye);  // a dye door hands over its material
    EXPECT_EQ(r->sharedMaterial(), &dye);
    EXPECT_EQ(r->material(), &dye) << "an assigned material is used as it is";
    EXPECT_EQ(r->DrawColor(), dye.color);

    // Callers may hold the pointer to the copy across a swap, so replacing it must not destroy it.
    r->SetMaterial(own);  // put back on activation; the earlier copy is still alive
    EXPECT_EQ(r->DrawColor(), glm::vec4(0, 1, 0, 1));
    r->color = {0.5f, 1, 1, 1};
    EXPECT_EQ(r->DrawColor(), glm::vec4(0, 1, 0, 1) * glm::vec4(0.5f, 1, 1, 1)) << "tint multiplies";
}

}  // namespace
