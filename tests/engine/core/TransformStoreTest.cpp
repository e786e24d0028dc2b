#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"

using namespace engine;

namespace {

// Objects made and destroyed in numbers (more than a block of the scene's transform store holds), their
// places taken again by newer ones: every transform keeps its own pose and parent, none shares its room.
TEST(TransformStore, TransformsMadeAndDestroyedInNumbersKeepTheirPosesAndParents) {
    Engine engine;
    Scene& scene = engine.scene();
    struct Made {
        SceneObject* object;
        glm::vec3 local;
        SceneObject* parent;
    };
    std::vector<Made> made;
    auto make = [&](int i) {
        SceneObject* parent = made.size() % 3 == 1 ? made.back().object : nullptr;  // some children
        SceneObject* o = scene.CreateObject("o" + std::to_string(i), parent ? &parent->transform() : nullptr,
                                            i % 50 == 0);  // a few rect transforms among them
        const glm::vec3 local(float(i), float(i % 7), -float(i));
        o->transform().SetLocalPosition(local);
        made.push_back({o, local, parent});
    };
    for (int i = 0; i < 1200; ++i) make(i);

    // Destroy every root made at an even count (its child goes with it), then make more.
    std::vector<Made> kept;
    for (const Made& m : made) {
        const bool doomedRoot = !m.parent && (m.object->id() % 2 == 0);
        const bool doomedChild = m.parent && m.parent->id() % 2 == 0 && !m.parent->transform().parent();
        if (doomedRoot) Destroy(m.object);
        if (!doomedRoot && !doomedChild) kept.push_back(m);
    }
    engine.Frame(0.02f);
    made = kept;
    for (int i = 1200; i < 1800; ++i) make(i);

    std::set<const Transform*> places;
    for (const Made& m : made) {
        const Transform& t = m.object->transform();
        EXPECT_TRUE(places.insert(&t).second) << m.object->name();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&t) % alignof(Transform), 0u) << m.object->name();
        EXPECT_EQ(&t.gameObject(), m.object);
        EXPECT_EQ(t.localPosition(), m.local) << m.object->name();
        EXPECT_EQ(t.parent(), m.parent ? &m.parent->transform() : nullptr) << m.object->name();
        const glm::vec3 world = m.parent ? m.parent->transform().position() + m.local : m.local;
        EXPECT_EQ(t.position(), world) << m.object->name();
    }
    EXPECT_EQ(scene.objects().size(), made.size());
}

}  // namespace
