// The level list, the stored counter and the two level events, on a small game scene built in code.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/CoreFixture.h"
#include "game/core/CoreLevels.h"
#include "game/core/LevelItem.h"
#include "game/core/LevelManager.h"

using namespace testing_support;
using game::LevelManager;

namespace {

// Writes the level events into a journal with the frame they came in and what the listener saw.
class LevelProbe : public engine::Component {
public:
    static inline std::vector<std::string>* journal = nullptr;
    void Create() override {
        LevelManager* levels = LevelManager::Instance();
        ASSERT_NE(levels, nullptr) << "LevelManager registers before later creation steps";
        levels->reOrup += [this] { Note("reOrup"); };
        levels->LevelUp += [this] { Note("LevelUp"); };
    }

private:
    void Note(const std::string& event) {
        LevelManager* levels = LevelManager::Instance();
        const game::LevelItem* item = levels->_currentLevelItem.get();
        journal->push_back(event + "@" + std::to_string(engine::GameTime().frameCount()) + " " +
                           (item ? item->gameObject().name() : "none") + " stored " +
                           std::to_string(engine::Settings().GetInt("level", 0)));
    }
};

class LevelFlow : public ::testing::Test {
protected:
    void Build(int templates, int storedLevel = 0) {
        nlohmann::json paths = nlohmann::json::array();
        for (int i = 0; i < templates; ++i) {
            const std::string path = "levels/test_" + std::to_string(i) + ".json";
            world->AddTemplate(path, LevelJson("L" + std::to_string(i)));
            paths.push_back(path);
        }
        if (storedLevel > 0) world->engine().settings().SetInt("level", storedLevel);
        world->registry().Register<LevelProbe>("LevelProbe");
        auto scene = ManagersJson(paths);
        scene.push_back({{"name", "Probe"}, {"components", {{{"type", "LevelProbe"}}}}});
        ASSERT_TRUE(world->LoadScene(scene));
    }
    LevelManager& levels() { return *LevelManager::Instance(); }
    // The level objects under the level parent (also those destroyed this frame and not yet removed).
    std::vector<std::string> LevelObjects() {
        std::vector<std::string> names;
        for (engine::Transform* child : world->scene().Find("Levels")->transform().children())
            names.push_back(child->gameObject().name() +
                            (child->gameObject().destroyRequested() ? "(going)" : ""));
        return names;
    }

    // A fresh launch: the previous engine and its managers are gone before the next one starts.
    void Relaunch(const std::string& dataDir = {}) {
        world.reset();
        world = std::make_unique<CoreWorld>(dataDir);
    }

    void SetUp() override { LevelProbe::journal = &journal; }
    void TearDown() override { LevelProbe::journal = nullptr; }

    std::vector<std::string> journal;
    std::unique_ptr<CoreWorld> world = std::make_unique<CoreWorld>();
};

TEST_F(LevelFlow, FirstRunBuildsTheFirstTemplateAndRaisesLevelUpOneFrameAfterTheLoad) {
    Build(2);
    EXPECT_TRUE(journal.empty()) << "nothing is loaded before the first frame";

    world->Frame();  // frame 1: LevelManager's first-frame step loads the level
    EXPECT_EQ(journal, (std::vector<std::string>{"reOrup@1 L0 stored 0"}));
    EXPECT_EQ(levels().LevelUIShow(), 1);
    EXPECT_EQ(levels().levelPrefabsNumber, 2);
    EXPECT_EQ(LevelObjects(), (std::vector<std::string>{"L0"}));

    world->Frame();  // frame 2: the delayed LevelUp
    EXPECT_EQ(journal, (std::vector<std::string>{"reOrup@1 L0 stored 0", "LevelUp@2 L0 stored 0"}));
    world->Step(1);
    EXPECT_EQ(journal.size(), 2u) << "LevelUp is raised once";
}

TEST_F(LevelFlow, NextLevelStoresTheCounterFirstAndRaisesBothEventsInTheSameCall) {
    Build(3);
    world->Step(0.5f);
    journal.clear();

    levels().NextLevel();
    EXPECT_EQ(levels().LevelUIShow(), 2);
    // Listeners of reOrup already read the stored new counter and see only the new level.
    const std::string frame = std::to_string(world->engine().time().frameCount());
    EXPECT_EQ(journal, (std::vector<std::string>{"reOrup@" + frame + " L1 stored 2",
                                                 "LevelUp@" + frame + " L1 stored 2"}));
    // The old level object stays beside the new one until the end of the frame.
    EXPECT_EQ(LevelObjects(), (std::vector<std::string>{"L0(going)", "L1"}));
    world->Frame();
    EXPECT_EQ(LevelObjects(), (std::vector<std::string>{"L1"}));
}

TEST_F(LevelFlow, TheListWrapsAroundWhileTheCounterKeepsCounting) {
    struct Case {
        int templates, stored;
        std::string builtFirst, builtNext;
    };
    const Case cases[] = {
        {20, 20, "L19", "L0"},  // the last template, then the first again with counter 21
        {2, 5, "L0", "L1"},     // (5 - 1) mod 2 = 0
        {1, 7, "L0", "L0"},     // a single level repeats
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.templates) + " templates, stored " + std::to_string(c.stored));
        journal.clear();
        Relaunch();
        Build(c.templates, c.stored);
        world->Frame();
        EXPECT_EQ(levels()._currentLevelItem->gameObject().name(), c.builtFirst);
        EXPECT_EQ(levels().CountInstantiateLevel(), (c.stored - 1) % c.templates);
        levels().NextLevel();
        EXPECT_EQ(levels()._currentLevelItem->gameObject().name(), c.builtNext);
        EXPECT_EQ(levels().LevelUIShow(), c.stored + 1);
        EXPECT_EQ(world->engine().settings().GetInt("level"), c.stored + 1);
    }
}

TEST_F(LevelFlow, TryAginRebuildsTheSameTemplateAndLeavesTheCounter) {
    Build(2, 2);
    world->Step(0.5f);
    game::LevelItem* first = levels()._currentLevelItem.get();
    first->cameraContainer.erase(first->cameraContainer.begin());  // state inside the level object

    levels().TryAgin();
    game::LevelItem* again = levels()._currentLevelItem.get();
    EXPECT_NE(again, first);
    EXPECT_EQ(again->gameObject().name(), "L1");
    EXPECT_EQ(again->cameraContainer.size(), 2u) << "a rebuilt level starts afresh";
    EXPECT_EQ(levels().LevelUIShow(), 2);
    EXPECT_EQ(world->engine().settings().GetInt("level"), 2);
    world->Frame();
    EXPECT_FALSE(levels()._currentLevelItem.get() == nullptr);
    EXPECT_EQ(LevelObjects(), (std::vector<std::string>{"L1"}));
}

TEST_F(LevelFlow, TheCounterSurvivesARestartAndABadStoredValueReadsAsTheFirstLevel) {
    TempDir data;
    Relaunch(data.path());
    Build(3);
    world->Frame();
    levels().NextLevel();
    levels().NextLevel();
    levels().TryAgin();
    world->Frame();  // the end of the frame writes the settings file

    Relaunch(data.path());  // the next launch
    Build(3);
    world->Frame();
    EXPECT_EQ(levels().LevelUIShow(), 3);
    EXPECT_EQ(levels()._currentLevelItem->gameObject().name(), "L2");

    Relaunch();
    Build(3, 0);
    world->engine().settings().SetInt("level", -4);  // hand-edited; the game never writes it
    world->Frame();
    EXPECT_EQ(levels().LevelUIShow(), 1);
    EXPECT_EQ(levels()._currentLevelItem->gameObject().name(), "L0");
}

TEST_F(LevelFlow, WinningAtTheLargestCounterKeepsItThereInsteadOfWrappingNegative) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    Build(3, kLargest);
    world->Frame();
    EXPECT_EQ(levels()._currentLevelItem->gameObject().name(), "L0") << "(2147483647 - 1) mod 3 = 0";
    levels().NextLevel();
    EXPECT_EQ(levels().LevelUIShow(), kLargest);
    EXPECT_EQ(world->engine().settings().GetInt("level"), kLargest);
    EXPECT_EQ(levels()._currentLevelItem->gameObject().name(), "L0");
    EXPECT_EQ(levels().levelsPlayed, 1);
}

}  // namespace
