#pragma once
// The object pool of balls and people: every object it ever created, in lists keyed by pool key. It
// hands out an inactive object before it builds a new one; returning an object only deactivates it.
// The pool never destroys or forgets an object, so a list's size is the most objects of that key ever
// in use at the same time.
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/Enumerations.h"
#include "game/core/Singleleton.h"

namespace game {

class PoolManager : public Singleleton<PoolManager> {
public:
    // Every object created under each key, in creation order. An entry is free exactly when its own
    // active flag is off (an active object under an inactive parent is in use).
    std::map<CreatTytpe, std::vector<engine::Ref<engine::SceneObject>>> itemContainer;

    // A free object of `key` re-parented under `patentTransform` (keeping its world pose) and
    // activated, or else a new instance of `prefab` under it; either way moved to the world position
    // `OrignalPos` after its activation step has run. nullptr only when a new instance was needed and
    // `prefab` could not be built.
    engine::SceneObject* CreatItem(CreatTytpe key, const engine::Template* prefab,
                                   engine::Transform* patentTransform, const glm::vec3& OrignalPos);
    // Returns `go` to the pool by deactivating it; nothing happens for an absent or destroyed object.
    // The object keeps its parent and pose.
    void CollectObject(const engine::Ref<engine::SceneObject>& go);
    // Lets an object made elsewhere join the pool under `key`.
    void AddDic(CreatTytpe key, engine::SceneObject* ob);

private:
    engine::SceneObject* FindFree(CreatTytpe key) const;
};

}  // namespace game
