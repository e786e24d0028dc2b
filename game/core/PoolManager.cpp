#include "game/core/PoolManager.h"

#include "engine/content/Content.h"

namespace game {

engine::SceneObject* PoolManager::FindFree(CreatTytpe key) const {
    auto list = itemContainer.find(key);
    if (list == itemContainer.end()) return nullptr;
    for (const auto& entry : list->second) {
        // A pooled object is never destroyed by the game; one taken down with its parent (a scene
        // unload, a stray Destroy) is skipped instead of being handed out.
        engine::SceneObject* object = entry.get();
        if (object && !object->destroyRequested() && !object->activeSelf()) return object;
    }
    return nullptr;
}

engine::SceneObject* PoolManager::CreatItem(CreatTytpe key, const engine::Template* prefab,
                                            engine::Transform* patentTransform, const glm::vec3& OrignalPos) {
    engine::SceneObject* item = FindFree(key);
    if (item) {
        // Its activation step runs here, while it still stands where it was returned.
        item->transform().SetParent(patentTransform, true);
        item->SetActive(true);
    } else {
        if (!prefab) return nullptr;
        item = engine::Content::Get().Instantiate(*prefab, patentTransform);
        if (!item) return nullptr;
        itemContainer[key].push_back(engine::Ref<engine::SceneObject>(item));
        // Handed out means in use: a template whose root is saved inactive would otherwise come out
        // inactive, stay invisible and be handed out again by the next call.
        if (!item->activeSelf()) item->SetActive(true);
    }
    item->transform().SetPosition(OrignalPos);
    return item;
}

void PoolManager::CollectObject(const engine::Ref<engine::SceneObject>& go) {
    if (engine::SceneObject* object = go.get()) object->SetActive(false);
}

void PoolManager::AddDic(CreatTytpe key, engine::SceneObject* ob) {
    itemContainer[key].push_back(engine::Ref<engine::SceneObject>(ob));
}

}  // namespace game
