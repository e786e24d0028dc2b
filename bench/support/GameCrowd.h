#pragma once
// The crowd as the game runs it, for the benchmarks: the real game scene with its level replaced by the
// pile course of assets/bench/crowd_pile.json and N people from the pool walking into its target.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "bench/support/BenchFlags.h"
#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"
#include "game/GameComponents.h"
#include "game/core/Enumerations.h"
#include "game/core/GameManager.h"
#include "game/core/LevelItem.h"
#include "game/core/LevelManager.h"
#include "game/core/PoolManager.h"

namespace bench {

inline constexpr float kStep = 0.02f;  // one physics step per frame
inline constexpr int kGameScene = 1;

// Start positions: a square grid behind the target, 0.6 m apart.
inline std::vector<glm::vec3> StartPositions(int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    std::vector<glm::vec3> out;
    for (int i = 0; i < n; ++i)
        out.emplace_back((i % side - side * 0.5f) * 0.6f, 0.3f, -3.0f - (i / side) * 0.6f);
    return out;
}

// The real game scene with its level replaced by a wide pile course, and N people released into it.
// With `draw`, every frame is also drawn offscreen, at the default window size unless given one.
class GameCrowd {
public:
    explicit GameCrowd(int n, bool draw = false, int width = 0, int height = 0) {
        dataDir_ = std::filesystem::temp_directory_path() / ("crowdburst-bench-" + std::to_string(n));
        engine::RuntimeOptions options;
        options.assetRoot = CROWDBURST_SOURCE_ASSETS;
        options.dataDir = dataDir_.string();
        options.headless = true;
        options.noRender = !draw;
        options.msaa = 1;  // the software renderer of a headless run
        if (width > 0 && height > 0) options.width = width, options.height = height;
        options.fixedFrameTime = kStep;
        options.hugePageHeap = hugePages;
        std::string error;
        runtime_ = engine::Runtime::Create(options, game::RegisterGameComponents, &error);
        if (!runtime_ || !runtime_->LoadScene(kGameScene)) {
            std::fprintf(stderr, "bench: the game did not start: %s\n", error.c_str());
            std::exit(1);
        }
        if (auto* physics = runtime_->engine().GetService<engine::PhysicsWorld>())
            physics->SetCrowdThreads(crowdThreads);
        for (int i = 0; i < 5; ++i) runtime_->Frame();  // the first level is loaded

        // Swap the level for the pile course.
        auto* levels = game::LevelManager::Instance();
        engine::SceneObject* oldLevel =
            levels->_currentLevelItem ? &levels->_currentLevelItem->gameObject() : nullptr;
        const auto* pile = runtime_->content().assets().Load<engine::Template>("bench/crowd_pile.json");
        engine::Transform* parent = oldLevel ? oldLevel->transform().parent() : nullptr;
        engine::SceneObject* level = engine::Instantiate(pile, parent);
        if (oldLevel) engine::Destroy(oldLevel);
        levels->_currentLevelItem = level->GetComponent<game::LevelItem>();
        // The course's first stage camera looks at the pile (the old level's cameras went with it).
        if (!levels->_currentLevelItem->cameraContainer.empty())
            levels->_currentLevelItem->cameraContainer.front()->SetActive(true);

        auto* gameManager = game::GameManager::Instance();
        const engine::Template* person = gameManager->people.front().peoplePrefab;
        for (const glm::vec3& p : StartPositions(n)) {
            engine::SceneObject* released = game::PoolManager::Instance()->CreatItem(
                game::CreatTytpe::people1, person, gameManager->peopleContainer, p);
            gameManager->allPeople.emplace_back(released);
        }
    }
    ~GameCrowd() {
        runtime_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    void Frame() { runtime_->Frame(); }
    engine::Runtime& runtime() { return *runtime_; }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace bench
