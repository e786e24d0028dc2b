#pragma once
// The real game scene with courses made for one test: a temporary assets folder that links the shipped
// scenes and templates and holds levels written by the test (under the names the game scene lists).
// `CourseWorld` starts the game on it headless at 1/60 s per frame and plays the level intro, so a test
// begins with the start gate open and the stage camera in place.
//
//     CourseWorld world(Course().Ground(0, 10, 12).Wall(-1.5f, 4, 6, 11));
//     world.Press({0, 0, 3});  world.Hold(1.0f);  world.Release();
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/balls/BallBehavior.h"
#include "game/balls/PointManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PoolManager.h"
#include "game/crowd/PeopleBehavior.h"
#include "game/services/VibratorManager.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace testing_support {

// One level, built up from course pieces; positions are world metres (the level sits at the origin).
class Course {
public:
    using json = nlohmann::json;

    Course& Moves(int moves) {
        moves_ = moves;
        return *this;
    }
    // A play surface (layer 6) of the given width, centred on x = 0, from z0 to z1. Each ground is one
    // stage with its own camera, looking at the ground's near end as the shipped levels do.
    Course& Ground(float z0, float z1, float width = 7.6f) {
        const int i = static_cast<int>(grounds_.size());
        json ground = Piece("Ground" + std::to_string(i), "ground", {0, 0, (z0 + z1) / 2});
        ground["scale"] = {width / 7.6f, 1, z1 - z0};
        grounds_.push_back(ground);
        cameras_.push_back({{"name", "Stage" + std::to_string(i)},
                            {"active", false},
                            {"position", {0, 13, z0 - 4}},
                            {"rotation", {42, 0, 0}},
                            {"components", {{{"type", "VirtualCamera"}, {"fieldOfView", 60}}}}});
        return *this;
    }
    // A wall block (collider from 0.2 below the ground to 1.2 above it) centred at x, from z0 to z1.
    Course& Wall(float x, float z0, float z1, int layer = 8, const std::string& name = "") {
        json wall = Piece(name.empty() ? "Wall" + std::to_string(course_.size()) : name, "wall",
                          {x, 0, (z0 + z1) / 2});
        wall["scale"] = {1, 1, z1 - z0};
        wall["layer"] = layer;
        course_.push_back(wall);
        return *this;
    }
    // Any shipped course template at a position, with extra node keys (components, scale, ...).
    Course& Add(const std::string& name, const std::string& tmpl, glm::vec3 position,
                json extra = json::object()) {
        json node = Piece(name, tmpl, position);
        node.update(extra);
        course_.push_back(node);
        return *this;
    }
    // A plain node (no template).
    Course& Node(json node) {
        course_.push_back(std::move(node));
        return *this;
    }
    // Another component on the level's root, beside its LevelItem (a CourseTheme).
    Course& RootComponent(json component) {
        rootComponents_.push_back(std::move(component));
        return *this;
    }
    // A template of the test's own, written to the assets folder at `path` ("templates/course/x.json").
    Course& Template(const std::string& path, json content) {
        templates_[path] = std::move(content);
        return *this;
    }
    const std::map<std::string, json>& templates() const { return templates_; }
    // The point every person walks to.
    Course& End(glm::vec3 end) {
        end_ = end;
        return *this;
    }

    json Build(const std::string& name) const {
        json cameras = cameras_;
        cameras.push_back({{"name", "Overview"},
                           {"active", false},
                           {"position", {0, 30, -20}},
                           {"rotation", {58, 0, 0}},
                           {"components", {{{"type", "VirtualCamera"}, {"fieldOfView", 60}}}}});
        json cameraPaths = json::array(), groundPaths = json::array();
        for (const json& c : cameras) cameraPaths.push_back("Cameras/" + c["name"].get<std::string>());
        for (const json& g : grounds_) groundPaths.push_back("Grounds/" + g["name"].get<std::string>());
        json components = {{{"type", "LevelItem"},
                            {"pointNumber", moves_},
                            {"cameraContainer", cameraPaths},
                            {"targeContainer", {"Targets/End"}},
                            {"GroundContainer", groundPaths}}};
        for (const json& c : rootComponents_) components.push_back(c);
        return {{"name", name},
                {"components", components},
                {"children",
                 {{{"name", "Cameras"}, {"children", cameras}},
                  {{"name", "Grounds"}, {"children", grounds_}},
                  {{"name", "Course"}, {"children", course_}},
                  {{"name", "Targets"},
                   {"children", {{{"name", "End"}, {"position", {end_.x, end_.y, end_.z}}}}}}}}};
    }

private:
    static json Piece(const std::string& name, const std::string& tmpl, glm::vec3 p) {
        return {{"name", name},
                {"template", "templates/course/" + tmpl + ".json"},
                {"position", {p.x, p.y, p.z}}};
    }

    int moves_ = 10;
    json grounds_ = json::array();
    json cameras_ = json::array();
    json course_ = json::array();
    json rootComponents_ = json::array();
    std::map<std::string, json> templates_;
    glm::vec3 end_{0, 0, 60};
};

// The level files the LevelManager of a scene file lists ("levels/level_01.json", ...).
inline std::vector<std::string> ListedLevels(const std::string& sceneFile) {
    using json = nlohmann::json;
    std::ifstream in(sceneFile);
    const json scene = json::parse(in, nullptr, false);
    std::vector<std::string> listed;
    const auto walk = [&listed](const json& node, const auto& self) -> void {
        if (!node.is_object()) return;
        if (auto cs = node.find("components"); cs != node.end() && cs->is_array())
            for (const json& c : *cs)
                if (c.is_object() && c.value("type", "") == "LevelManager")
                    if (auto list = c.find("levelPrefabContainer"); list != c.end() && list->is_array())
                        for (const json& level : *list)
                            if (level.is_string()) listed.push_back(level.get<std::string>());
        for (const char* key : {"objects", "children"})
            if (auto kids = node.find(key); kids != node.end() && kids->is_array())
                for (const json& child : *kids) self(child, self);
    };
    walk(scene, walk);
    return listed;
}

// Shipped scenes and templates, the given courses as the levels the game scene lists.
class CourseAssets {
public:
    explicit CourseAssets(const std::vector<Course>& levels) {
        namespace fs = std::filesystem;
        const fs::path shipped = CROWDBURST_SOURCE_ASSETS;
        // Copies: the game refuses links that lead out of its assets folder.
        fs::copy(shipped / "scenes", fs::path(dir_.path()) / "scenes", fs::copy_options::recursive);
        fs::copy(shipped / "templates", fs::path(dir_.path()) / "templates", fs::copy_options::recursive);
        fs::create_directories(dir_.File("levels"));
        // Every level the game scene lists gets a course: the given ones in order, the last repeated.
        const std::vector<std::string> listed = ListedLevels((shipped / "scenes" / "game.json").string());
        for (size_t i = 0; i < listed.size(); ++i) {
            const Course& course = levels[std::min(i, levels.size() - 1)];
            const std::string name = fs::path(listed[i]).stem().string();
            std::ofstream(dir_.File(listed[i])) << course.Build(name).dump(2);
        }
        for (const Course& course : levels)
            for (const auto& [path, content] : course.templates()) {
                fs::create_directories(fs::path(dir_.File(path)).parent_path());
                std::ofstream(dir_.File(path)) << content.dump(2);
            }
    }
    const std::string& path() const { return dir_.path(); }

private:
    TempDir dir_;
};

// The game on one course, past its intro.
class CourseWorld {
public:
    explicit CourseWorld(const Course& course, HarnessOptions options = {})
        : CourseWorld(std::vector{course}, options) {}
    CourseWorld(const std::vector<Course>& levels, HarnessOptions options)
        : assets_(levels), game_(WithAssets(options, assets_.path())) {
        EXPECT_TRUE(game_.loaded()) << game_.error();
        if (!game_.loaded()) return;
        WaitForIntro();
    }

    GameHarness& game() { return game_; }
    engine::Scene& scene() { return game_.scene(); }
    game::PointManager& points() { return *game::PointManager::Instance(); }
    game::GameManager& state() { return *game::GameManager::Instance(); }
    engine::SceneObject* Find(const std::string& pathInLevel) {
        engine::Transform* level = Level();
        engine::Transform* t = level ? level->Find(pathInLevel) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    template <class T>
    T* Get(const std::string& pathInLevel) {
        engine::SceneObject* o = Find(pathInLevel);
        return o ? o->GetComponent<T>() : nullptr;
    }
    engine::Transform* Level() {
        game::LevelManager* levels = game::LevelManager::Instance();
        return levels && levels->_currentLevelItem ? &levels->_currentLevelItem->transform() : nullptr;
    }

    // Runs until the intro has opened the HUD's start gate (the first press then starts play).
    void WaitForIntro() { game_.Step(3.8f); }

    // The finger at a world point on the ground; the press lands in the next frame.
    void Press(glm::vec3 world) {
        game_.PressAtWorld(world);
        game_.Frame();
    }
    void MoveTo(glm::vec3 world) { game_.MoveToWorld(world); }
    void Hold(float seconds) { game_.Step(seconds); }
    void Release() {
        game_.Release();
        game_.Frame();
    }

    // Active balls, in no particular order.
    std::vector<game::BallBehavior*> Balls() {
        std::vector<game::BallBehavior*> out;
        for (auto* b : scene().FindObjectsOfType<game::BallBehavior>())
            if (b->gameObject().activeInHierarchy()) out.push_back(b);
        return out;
    }
    game::BallBehavior* Ball() {
        auto all = Balls();
        return all.size() == 1 ? all.front() : nullptr;
    }
    // A person of the first colour from the pool, standing at a world point and added to allPeople as a
    // ball's burst adds it.
    game::PeopleBehavior* Spawn(glm::vec3 at) {
        game::GameManager& gm = state();
        engine::SceneObject* person = game::PoolManager::Instance()->CreatItem(
            game::CreatTytpe::people1, gm.people.front().peoplePrefab, gm.peopleContainer, at);
        if (!person) return nullptr;
        gm.allPeople.emplace_back(person);
        return person->GetComponent<game::PeopleBehavior>();
    }
    // Active people.
    std::vector<game::PeopleBehavior*> People() {
        std::vector<game::PeopleBehavior*> out;
        for (auto* p : scene().FindObjectsOfType<game::PeopleBehavior>())
            if (p->gameObject().activeInHierarchy()) out.push_back(p);
        return out;
    }

private:
    static HarnessOptions WithAssets(HarnessOptions options, const std::string& path) {
        game::VibratorManager::ResetForNewRun();
        options.assets = path;
        return options;
    }

    CourseAssets assets_;
    GameHarness game_;
};

}  // namespace testing_support
