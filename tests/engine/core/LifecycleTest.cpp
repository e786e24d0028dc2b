#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"

using namespace engine;

namespace {

// Writes every step it receives into a shared journal.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>* journal = nullptr, std::string tag = "")
        : journal_(journal), tag_(std::move(tag)) {}
    void Create() override { Note("Create"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Later() { Note("Later"); }

private:
    void Note(const std::string& step) {
        if (journal_) journal_->push_back(tag_ + step);
    }
    std::vector<std::string>* journal_;
    std::string tag_;
};

using Journal = std::vector<std::string>;

TEST(Lifecycle, OneFrameRunsTheStepsInTheDocumentedOrder) {
    Journal journal;  // outlives the engine, whose teardown still reports steps
    Engine engine;
    SceneObject* o = engine.scene().CreateObject("o");
    auto* r = o->AddComponent<Recorder>(&journal);
    r->Invoke(&Recorder::Later, 0.0f);
    EXPECT_EQ(journal, (Journal{"Create", "OnEnable"}));

    journal.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(journal, (Journal{"Start", "FixedUpdate", "Update", "Later", "LateUpdate"}));
}

TEST(Lifecycle, ObjectBuiltInactiveIsCreatedOnItsFirstActivation) {
    Journal journal;  // outlives the engine, whose teardown still reports steps
    Engine engine;
    SceneObject* parent = engine.scene().CreateObject("parent");
    parent->SetActive(false);
    SceneObject* child = engine.scene().CreateObject("child", &parent->transform());
    child->AddComponent<Recorder>(&journal);
    engine.Frame(0.02f);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"Create", "OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"Create", "OnEnable", "OnDisable", "OnEnable"}));
}

TEST(Lifecycle, ActivationReachesChildrenParentsFirst) {
    Journal journal;  // outlives the engine, whose teardown still reports steps
    Engine engine;
    SceneObject* a = engine.scene().CreateObject("a");
    a->AddComponent<Recorder>(&journal, "a.");
    SceneObject* b = engine.scene().CreateObject("b", &a->transform());
    b->AddComponent<Recorder>(&journal, "b.");
    journal.clear();
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "b.OnDisable", "a.OnEnable", "b.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentSkipsStepsUntilEnabled) {
    Journal journal;  // outlives the engine, whose teardown still reports steps
    Engine engine;
    SceneObject* o = engine.scene().CreateObject("o");
    auto* r = o->AddComponent<Recorder>(&journal);
    r->SetEnabled(false);
    journal.clear();
    engine.Frame(0.02f);
    EXPECT_TRUE(journal.empty());
    r->SetEnabled(true);
    engine.Frame(0.02f);
    EXPECT_EQ(journal.front(), "OnEnable");
    EXPECT_EQ(journal[1], "Start");
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    Journal journal;  // outlives the engine, whose teardown still reports steps
    Engine engine;
    SceneObject* parent = engine.scene().CreateObject("parent");
    parent->AddComponent<Recorder>(&journal, "p.");
    SceneObject* child = engine.scene().CreateObject("child", &parent->transform());
    child->AddComponent<Recorder>(&journal, "c.");
    Ref<SceneObject> parentRef(parent), childRef(child);
    engine.Frame(0.02f);
    journal.clear();

    Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the end of the frame
    engine.Frame(0.02f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // Steps ran during the frame, then children were removed before their parent.
    const Journal tail(journal.end() - 4, journal.end());
    EXPECT_EQ(tail, (Journal{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    Destroy(parentRef);  // safe on a destroyed object
    engine.Frame(0.02f);
}

// A component that deactivates its own object from a step, destroys another, and creates a third.
class Meddler : public Component {
public:
    SceneObject* victim = nullptr;
    int created = 0;
    void Update() override {
        Destroy(victim);
        engine::SceneObject* born = scene().CreateObject("born");
        born->AddComponent<Recorder>();
        ++created;
        gameObject().SetActive(false);
    }
};

TEST(Lifecycle, ChangesMadeDuringAWalkAreSafe) {
    Engine engine;
    SceneObject* victim = engine.scene().CreateObject("victim");
    Journal journal;
    victim->AddComponent<Recorder>(&journal);
    auto* meddler = engine.scene().CreateObject("meddler")->AddComponent<Meddler>();
    meddler->victim = victim;
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    EXPECT_EQ(meddler->created, 1);
    EXPECT_EQ(engine.scene().Find("victim"), nullptr);
    EXPECT_NE(engine.scene().Find("born"), nullptr);
}

// Overrides one per-frame step only; the walks must still reach it in creation order among the others.
class UpdateOnly : public Component {
public:
    UpdateOnly(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void Update() override {
        journal_->push_back(tag_ + "Update");
        if (spawnOnce) {
            spawnOnce = false;
            scene().CreateObject("spawned")->AddComponent<UpdateOnly>(journal_, "spawned.");
        }
    }
    bool spawnOnce = false;

private:
    Journal* journal_;
    std::string tag_;
};

// Asks to be told ahead of its turn, and notes when it is: far, near, then its Update.
class LooksAhead : public UpdateOnly {
public:
    LooksAhead(Journal* journal, std::string tag) : UpdateOnly(journal, tag), journal_(journal), tag_(tag) {
        AskForLookahead();
    }

private:
    void ComingUp(bool near) const override { journal_->push_back(tag_ + (near ? "near" : "far")); }
    Journal* journal_;
    std::string tag_;
};

// Runs a change on other objects from its own Update, once, at the frame it is told to.
class Changer : public Component {
public:
    std::function<void()> change;
    void Update() override {
        if (change) std::exchange(change, nullptr)();
    }
};

// A change made by an earlier component during the Update walk decides at once whether a later one still
// gets its Update in that walk, whatever the change reaches: the component, its object or an ancestor.
TEST(Lifecycle, AChangeMadeEarlierInTheWalkDecidesWhetherALaterComponentRunsThatFrame) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& holder, SceneObject& target, Component& probe)> prepare;  // before
        std::function<void(SceneObject& holder, SceneObject& target, Component& probe)> change;
        bool updatedThatFrame;
        bool activeAndEnabledAfter;  // when not removed
        bool removed = false;
    };
    using S = SceneObject;
    using C = Component;
    const Case cases[] = {
        {"nothing", {}, [](S&, S&, C&) {}, true, true},
        {"disabled", {}, [](S&, S&, C& p) { p.SetEnabled(false); }, false, false},
        {"its object deactivated", {}, [](S&, S& t, C&) { t.SetActive(false); }, false, false},
        {"its parent deactivated", {}, [](S& h, S&, C&) { h.SetActive(false); }, false, false},
        {"its object destroyed (removed at the frame's end)",
         {},
         [](S&, S& t, C&) { Destroy(&t); },
         true,
         false,
         true},
        {"its parent destroyed", {}, [](S& h, S&, C&) { Destroy(&h); }, true, false, true},
        {"re-enabled after a frame off", [](S&, S&, C& p) { p.SetEnabled(false); },
         [](S&, S&, C& p) { p.SetEnabled(true); }, true, true},
        {"its parent reactivated after a frame off", [](S& h, S&, C&) { h.SetActive(false); },
         [](S& h, S&, C&) { h.SetActive(true); }, true, true},
        {"its Update paused", {}, [](S&, S&, C& p) { p.SetUpdatePaused(true); }, false, true},
        {"its Update resumed after a frame paused", [](S&, S&, C& p) { p.SetUpdatePaused(true); },
         [](S&, S&, C& p) { p.SetUpdatePaused(false); }, true, true},
        {"moved under an inactive object",
         {},
         [](S&, S& t, C&) {
             S* off = t.scene().CreateObject("off");
             off->SetActive(false);
             t.transform().SetParent(&off->transform());
         },
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal journal;
        Engine engine;
        Scene& scene = engine.scene();
        auto* changer = scene.CreateObject("changer")->AddComponent<Changer>();
        SceneObject* holder = scene.CreateObject("holder");
        SceneObject* target = scene.CreateObject("target", &holder->transform());
        auto* probe = target->AddComponent<UpdateOnly>(&journal, "");
        const Ref<SceneObject> targetRef(target);
        engine.Frame(0.02f);  // every Start has run
        if (c.prepare) {
            c.prepare(*holder, *target, *probe);
            engine.Frame(0.02f);
        }
        journal.clear();
        changer->change = [&] { c.change(*holder, *target, *probe); };
        engine.Frame(0.02f);
        EXPECT_EQ(journal.size(), c.updatedThatFrame ? 1u : 0u);
        EXPECT_EQ(!targetRef, c.removed);
        if (targetRef) {
            EXPECT_EQ(probe->isActiveAndEnabled(), c.activeAndEnabledAfter);
        }
    }
}

// Removing objects from anywhere in the creation order (the oldest, the middle, the newest, several at
// once) leaves the lists of the rest whole and in order.
TEST(Lifecycle, ObjectsRemovedFromAnywhereLeaveTheRestInCreationOrder) {
    const std::vector<std::vector<int>> removals = {{0}, {2}, {4}, {0, 4}, {3, 1}, {0, 1, 2, 3, 4}};
    for (const auto& removed : removals) {
        Journal journal;
        Engine engine;
        Scene& scene = engine.scene();
        std::vector<SceneObject*> objects;
        for (int i = 0; i < 5; ++i) {
            objects.push_back(scene.CreateObject("o" + std::to_string(i)));
            objects.back()->AddComponent<UpdateOnly>(&journal, std::to_string(i) + ".");
        }
        engine.Frame(0.02f);
        for (int i : removed) Destroy(objects[i]);
        engine.Frame(0.02f);
        journal.clear();
        engine.Frame(0.02f);

        Journal expected;
        std::vector<std::string> names;
        for (int i = 0; i < 5; ++i) {
            if (std::find(removed.begin(), removed.end(), i) != removed.end()) continue;
            expected.push_back(std::to_string(i) + ".Update");
            names.push_back("o" + std::to_string(i));
        }
        EXPECT_EQ(journal, expected);
        std::vector<std::string> left;
        for (const auto& o : scene.objects()) left.push_back(o->name());
        EXPECT_EQ(left, names);
        EXPECT_EQ(scene.FindObjectsOfType<UpdateOnly>().size(), names.size());
    }
}

// A paused Update keeps its place in the walk order; a destroyed component's pause does not pass to the
// component that takes its place in the scene's bookkeeping.
TEST(Lifecycle, APausedUpdateKeepsItsPlaceAndDiesWithItsComponent) {
    Journal journal;
    Engine engine;
    Scene& scene = engine.scene();
    std::vector<UpdateOnly*> probes;
    for (const char* tag : {"a.", "b.", "c."})
        probes.push_back(scene.CreateObject(tag)->AddComponent<UpdateOnly>(&journal, tag));
    engine.Frame(0.02f);

    probes[1]->SetUpdatePaused(true);
    journal.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(journal, (Journal{"a.Update", "c.Update"}));
    probes[0]->SetUpdatePaused(true);
    probes[1]->SetUpdatePaused(false);
    journal.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(journal, (Journal{"b.Update", "c.Update"}));

    Destroy(&probes[0]->gameObject());
    engine.Frame(0.02f);
    scene.CreateObject("d")->AddComponent<UpdateOnly>(&journal, "d.");
    engine.Frame(0.02f);
    journal.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(journal, (Journal{"b.Update", "c.Update", "d.Update"}));
}

// Components that look ahead are told twice before their turn (all but the first few of a walk); the walk
// order stays the creation order, with components paused or spawned during the walk among them.
TEST(Lifecycle, AComponentThatLooksAheadIsToldBeforeItsTurnAndKeepsItsPlace) {
    for (const int count : {3, 30}) {
        SCOPED_TRACE(count);
        Journal journal;
        Engine engine;
        Scene& scene = engine.scene();
        std::vector<UpdateOnly*> all;
        for (int i = 0; i < count; ++i) {
            const std::string tag = std::to_string(i) + ".";
            SceneObject* o = scene.CreateObject(tag);
            all.push_back(i % 3 == 0 ? o->AddComponent<LooksAhead>(&journal, tag)
                                     : o->AddComponent<UpdateOnly>(&journal, tag));
        }
        engine.Frame(0.02f);
        all[1]->SetUpdatePaused(true);
        all[count - 1]->spawnOnce = true;
        journal.clear();
        engine.Frame(0.02f);

        Journal updates;
        for (const std::string& line : journal)
            if (line.ends_with("Update")) updates.push_back(line);
        Journal expected;
        for (int i = 0; i < count; ++i)
            if (i != 1) expected.push_back(std::to_string(i) + ".Update");
        EXPECT_EQ(updates, expected);
        for (int i = 0; i < count; i += 3) {
            const std::string tag = std::to_string(i) + ".";
            const auto at = [&](const std::string& what) {
                return std::find(journal.begin(), journal.end(), tag + what) - journal.begin();
            };
            if (i >= 4) {
                EXPECT_LT(at("near"), at("Update")) << tag;
            }
            if (i >= 8) {
                EXPECT_LT(at("far"), at("near")) << tag;
            }
        }
        journal.clear();
        engine.Frame(0.02f);
        EXPECT_EQ(journal.back(), "spawned.Update") << "the spawned one comes last, from the next frame on";
    }
}

TEST(Lifecycle, ASuspendedTreeIsNeitherActiveNorEnabledUntilAwakened) {
    Journal journal;
    Engine engine;
    Scene& scene = engine.scene();
    SceneObject* root = scene.CreateObjectSuspended("root", nullptr, false);
    SceneObject* child = scene.CreateObjectSuspended("child", &root->transform(), false);
    auto* early = child->AddComponent<UpdateOnly>(&journal, "early.");
    engine.Frame(0.02f);
    EXPECT_FALSE(early->isActiveAndEnabled());
    EXPECT_TRUE(journal.empty());
    scene.Awaken(*root);
    auto* late = child->AddComponent<UpdateOnly>(&journal, "late.");  // added once awake
    EXPECT_TRUE(early->isActiveAndEnabled());
    EXPECT_TRUE(late->isActiveAndEnabled());
    engine.Frame(0.02f);
    EXPECT_EQ(journal, (Journal{"early.Update", "late.Update"}));
}

// Inherits a class that does not override the steps and overrides LateUpdate itself.
class NoSteps : public Component {};
class LateOnly : public NoSteps {
public:
    explicit LateOnly(Journal* journal) : journal_(journal) {}
    void LateUpdate() override { journal_->push_back("late.LateUpdate"); }

private:
    Journal* journal_;
};

TEST(Lifecycle, WalksReachOverriddenStepsInCreationOrderFrameAfterFrame) {
    Journal journal;  // outlives the engine, whose teardown still reports steps
    Engine engine;
    Scene& scene = engine.scene();
    SceneObject* first = scene.CreateObject("first");
    first->AddComponent<NoSteps>();
    auto* a = first->AddComponent<UpdateOnly>(&journal, "a.");
    scene.CreateObject("second")->AddComponent<Recorder>(&journal, "r.");
    SceneObject* third = scene.CreateObject("third");
    third->AddComponent<LateOnly>(&journal);
    third->AddComponent<UpdateOnly>(&journal, "b.");
    const Journal steady{"r.FixedUpdate", "a.Update",     "r.Update",
                         "b.Update",      "r.LateUpdate", "late.LateUpdate"};

    engine.Frame(0.02f);
    journal.clear();
    for (int frame = 0; frame < 3; ++frame) {
        engine.Frame(0.02f);
        EXPECT_EQ(journal, steady) << "frame " << frame;
        journal.clear();
    }

    a->SetEnabled(false);
    engine.Frame(0.02f);
    EXPECT_EQ(journal, (Journal{"r.FixedUpdate", "r.Update", "b.Update", "r.LateUpdate", "late.LateUpdate"}));
    a->SetEnabled(true);
    journal.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(journal, steady);

    // A component created during the Update walk waits for the next frame, then comes last.
    a->spawnOnce = true;
    journal.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(journal, steady);
    journal.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(journal, (Journal{"r.FixedUpdate", "a.Update", "r.Update", "b.Update", "spawned.Update",
                                "r.LateUpdate", "late.LateUpdate"}));

    // Destroyed components leave the walks; the rest keep their order.
    Destroy(third);
    engine.Frame(0.02f);
    journal.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(journal, (Journal{"r.FixedUpdate", "a.Update", "r.Update", "spawned.Update", "r.LateUpdate"}));
}

// Overrides Update out of the scene's sight (privately), as most game components do; and a class that
// inherits that override.
class PrivateUpdate : public Component {
public:
    PrivateUpdate(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

private:
    void Update() override { journal_->push_back(tag_ + "Update"); }
    Journal* journal_;
    std::string tag_;
};
class InheritsPrivateUpdate : public PrivateUpdate {
public:
    using PrivateUpdate::PrivateUpdate;
};
// Declares an Update of its own that is not the step.
class OtherUpdate : public Component {
public:
    void Update(float /*dt*/) {}
};

TEST(Lifecycle, TheStepsATypeLeavesToTheBaseAreKnownFromTheType) {
    struct Case {
        const char* type;
        unsigned char baseSteps;
        unsigned char expected;
    };
    constexpr unsigned char kAll = Component::kFixedStep | Component::kUpdateStep | Component::kLateStep;
    const Case cases[] = {
        {"no override", Component::BaseStepsOf<NoSteps>(), kAll},
        {"every step, public", Component::BaseStepsOf<Recorder>(), 0},
        {"Update, public", Component::BaseStepsOf<UpdateOnly>(),
         Component::kFixedStep | Component::kLateStep},
        {"LateUpdate, below a class without steps", Component::BaseStepsOf<LateOnly>(),
         Component::kFixedStep | Component::kUpdateStep},
        {"Update, private", Component::BaseStepsOf<PrivateUpdate>(),
         Component::kFixedStep | Component::kLateStep},
        {"Update, private, inherited", Component::BaseStepsOf<InheritsPrivateUpdate>(),
         Component::kFixedStep | Component::kLateStep},
        {"an Update that hides the step", Component::BaseStepsOf<OtherUpdate>(),
         Component::kFixedStep | Component::kLateStep},
    };
    for (const Case& c : cases) EXPECT_EQ(int{c.baseSteps}, int{c.expected}) << c.type;
}

// Components that never joined a walk (built on an inactive object) and ones that did all take their
// steps once their objects are active, in creation order.
TEST(Lifecycle, ComponentsBuiltInactiveTakeTheirStepsInCreationOrderOnceActivated) {
    Journal journal;  // outlives the engine, whose teardown still reports steps
    Engine engine;
    Scene& scene = engine.scene();
    SceneObject* hidden = scene.CreateObject("hidden");
    hidden->SetActive(false);
    SceneObject* inside = scene.CreateObject("inside", &hidden->transform());
    inside->AddComponent<NoSteps>();
    inside->AddComponent<PrivateUpdate>(&journal, "private.");
    scene.CreateObject("shown")->AddComponent<UpdateOnly>(&journal, "shown.");
    inside->AddComponent<LateOnly>(&journal);
    inside->AddComponent<InheritsPrivateUpdate>(&journal, "inherited.");
    inside->AddComponent<OtherUpdate>();

    engine.Frame(0.02f);
    journal.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(journal, (Journal{"shown.Update"}));

    hidden->SetActive(true);
    journal.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(journal, (Journal{"private.Update", "shown.Update", "inherited.Update", "late.LateUpdate"}));
    hidden->SetActive(false);
    journal.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(journal, (Journal{"shown.Update"}));
}

TEST(Lifecycle, DelayedCallsSurviveDeactivationButNotDestruction) {
    Journal journal;  // outlives the engine, whose teardown still reports steps
    Engine engine;
    SceneObject* a = engine.scene().CreateObject("a");
    a->AddComponent<Recorder>(&journal, "a.")->Invoke(&Recorder::Later, 0.05f);
    SceneObject* b = engine.scene().CreateObject("b");
    b->AddComponent<Recorder>(&journal, "b.")->Invoke(&Recorder::Later, 0.05f);
    engine.Frame(0.02f);
    a->SetActive(false);
    Destroy(b);
    for (int i = 0; i < 5; ++i) engine.Frame(0.02f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Later"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.Later"), 0);
}

TEST(Lifecycle, DelayedCallsOfADestroyedSubtreeAreDroppedWithIt) {
    Journal journal;  // outlives the engine, whose teardown still reports steps
    Engine engine;
    SceneObject* level = engine.scene().CreateObject("level");
    SceneObject* inner = engine.scene().CreateObject("inner", &level->transform());
    inner->AddComponent<Recorder>(&journal)->Invoke(&Recorder::Later, 1.0f);
    engine.Frame(0.02f);
    Destroy(level);
    for (int i = 0; i < 100; ++i) engine.Frame(0.02f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Later"), 0);
    EXPECT_EQ(engine.delayedCalls().size(), 0u);
}

class SelfRescheduler : public Component {
public:
    int calls = 0;
    void Tick() {
        if (++calls < 3) Invoke(&SelfRescheduler::Tick, 0.1f);
    }
};

TEST(Lifecycle, DelayedCallMayScheduleItselfAgainAndBeCancelled) {
    Engine engine;
    auto* c = engine.scene().CreateObject("o")->AddComponent<SelfRescheduler>();
    c->Invoke(&SelfRescheduler::Tick, 0.1f);
    EXPECT_TRUE(c->IsInvoking(&SelfRescheduler::Tick));
    for (int i = 0; i < 30; ++i) engine.Frame(0.02f);
    EXPECT_EQ(c->calls, 3);
    EXPECT_FALSE(c->IsInvoking(&SelfRescheduler::Tick));

    c->Invoke(&SelfRescheduler::Tick, 0.1f);
    c->CancelInvoke(&SelfRescheduler::Tick);
    for (int i = 0; i < 30; ++i) engine.Frame(0.02f);
    EXPECT_EQ(c->calls, 3);
}

TEST(Lifecycle, OneFrameTimeDelayRunsOnTheNextFrame) {
    Journal journal;  // outlives the engine, whose teardown still reports steps
    Engine engine;
    auto* r = engine.scene().CreateObject("o")->AddComponent<Recorder>(&journal);
    engine.Frame(1.0f / 60);
    journal.clear();
    r->Invoke(&Recorder::Later, engine.time().deltaTime());
    engine.Frame(1.0f / 60);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Later"), journal.end());
}

TEST(Lifecycle, KeptObjectsSurviveASceneLoad) {
    Engine engine;
    int built = 0;
    engine.SetSceneBuilder([&built](Scene& scene, int index) {
        scene.CreateObject("scene" + std::to_string(index));
        ++built;
        return true;
    });
    engine.LoadSceneNow(0);
    SceneObject* kept = engine.scene().CreateObject("kept");
    kept->SetKeepOnSceneLoad(true);
    engine.LoadScene(1);
    EXPECT_NE(engine.scene().Find("scene0"), nullptr);  // only at the end of the frame
    engine.Frame(0.02f);
    EXPECT_EQ(engine.scene().Find("scene0"), nullptr);
    EXPECT_NE(engine.scene().Find("scene1"), nullptr);
    EXPECT_NE(engine.scene().Find("kept"), nullptr);
    EXPECT_EQ(built, 2);
}

}  // namespace

namespace {

// Notes the phases it sees; the first one added installs a second service during its UiEvents.
class PhaseNoter : public Service {
public:
    PhaseNoter(Engine& engine, Journal& journal, std::string tag, bool installsAnother)
        : engine_(engine), journal_(journal), tag_(std::move(tag)), installs_(installsAnother) {}
    void PollInput() override { journal_.push_back(tag_ + "PollInput"); }
    void UiEvents(Scene&) override {
        journal_.push_back(tag_ + "UiEvents");
        if (installs_) {
            installs_ = false;
            // Many services at once: the list's storage moves while the engine walks it.
            for (int i = 0; i < 64; ++i)
                engine_.AddService(
                    std::make_unique<PhaseNoter>(engine_, journal_, i == 0 ? "late." : "", false));
        }
    }
    void EndFrame(Scene&) override { journal_.push_back(tag_ + "EndFrame"); }

private:
    Engine& engine_;
    Journal& journal_;
    std::string tag_;
    bool installs_;
};

TEST(Lifecycle, AServiceAddedDuringAFrameTakesPartFromThatPhaseOn) {
    Journal journal;
    Engine engine;
    engine.AddService(std::make_unique<PhaseNoter>(engine, journal, "first.", true));
    engine.Frame(0.02f);
    std::erase_if(journal, [](const std::string& s) { return s.find('.') == std::string::npos; });
    EXPECT_EQ(journal, (Journal{"first.PollInput", "first.UiEvents", "late.UiEvents", "first.EndFrame",
                                "late.EndFrame"}));
}

}  // namespace

namespace {

struct Tagged {
    virtual ~Tagged() = default;
};
class Base : public Component {};
class Derived : public Base, public Tagged {};
template <int N>
class Kind : public Component {};

TEST(Components, LookupsStayRightAsComponentsAreAddedAndManyTypesAreAsked) {
    Engine engine;
    SceneObject* o = engine.scene().CreateObject("o");
    // Asked before it exists, then added: the remembered "none" must not stick.
    EXPECT_EQ(o->GetComponent<Base>(), nullptr);
    EXPECT_EQ(o->GetComponent<Tagged>(), nullptr);
    auto* derived = o->AddComponent<Derived>();
    EXPECT_EQ(o->GetComponent<Base>(), derived);
    EXPECT_EQ(o->GetComponent<Tagged>(), static_cast<Tagged*>(derived));  // an interface beside Component
    EXPECT_EQ(o->GetComponent<Derived>(), derived);

    // More types than the object remembers, asked over and over, in changing order.
    auto* k1 = o->AddComponent<Kind<1>>();
    auto* k2 = o->AddComponent<Kind<2>>();
    auto* k3 = o->AddComponent<Kind<3>>();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(o->GetComponent<Kind<3>>(), k3);
        EXPECT_EQ(o->GetComponent<Kind<4>>(), nullptr);
        EXPECT_EQ(o->GetComponent<Kind<1>>(), k1);
        EXPECT_EQ(o->GetComponent<Base>(), derived);
        EXPECT_EQ(o->GetComponent<Kind<2>>(), k2);
        EXPECT_EQ(o->GetComponent<Kind<5>>(), nullptr);
        EXPECT_EQ(o->GetComponent<Tagged>(), static_cast<Tagged*>(derived));
    }
    auto* k4 = o->AddComponent<Kind<4>>();
    EXPECT_EQ(o->GetComponent<Kind<4>>(), k4);
    // The first match in order wins, as before: a second Base-derived component does not replace it.
    o->AddComponent<Derived>();
    EXPECT_EQ(o->GetComponent<Base>(), derived);
    EXPECT_EQ(o->GetComponents<Base>().size(), 2u);
    // Another object has its own answers.
    EXPECT_EQ(engine.scene().CreateObject("p")->GetComponent<Kind<1>>(), nullptr);
}

class Listener : public Component {
public:
    int collisions = 0;
    void OnCollisionEnter(const Collision& /*collision*/) override { ++collisions; }
};

TEST(Components, ContactDeliveryLearnsWhichComponentsDoNotListen) {
    Engine engine;
    SceneObject* o = engine.scene().CreateObject("o");
    o->AddComponent<Kind<1>>();
    auto* listener = o->AddComponent<Listener>();
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(o->Hears(i, false)) << "nobody is passed over before it has shown it does not listen";
        EXPECT_TRUE(o->Hears(i, true));
    }
    const Collision collision{};
    for (int round = 0; round < 2; ++round) {
        // As contact delivery does it: every component the object still hears, in order.
        for (size_t i = 0; i < o->components().size(); ++i)
            if (o->Hears(i, false)) o->components()[i]->OnCollisionEnter(collision);
    }
    EXPECT_FALSE(o->Hears(0, false)) << "the base step ran once: passed over from then on";
    EXPECT_TRUE(o->Hears(0, true)) << "triggers are learned apart";
    EXPECT_TRUE(o->Hears(1, false));
    EXPECT_EQ(listener->collisions, 2);
    // A component added later takes its own place; the learned ones stay as they were.
    o->AddComponent<Kind<2>>();
    EXPECT_TRUE(o->Hears(2, false));
    EXPECT_FALSE(o->Hears(0, false));
}

}  // namespace
