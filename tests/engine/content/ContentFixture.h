#pragma once
// A running engine with a content service over a temporary assets folder, and a few component types
// that content files can name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace content_test {

using Journal = std::vector<std::string>;
inline Journal* journal = nullptr;  // set by the fixture; components note their steps here

inline void Note(const engine::Component& c, const std::string& step) {
    if (journal) journal->push_back(c.gameObject().name() + "." + step);
}

enum class Mode { Off = 0, Slow = 1, Fast = 2 };

struct Range {
    float low = 0;
    float high = 1;
    static void DeclareFields(engine::FieldList<Range>& f) {
        f.Field("low", &Range::low);
        f.Field("high", &Range::high);
    }
};

// Fields of every plain kind, and steps noted in the journal.
class Mover : public engine::Component {
public:
    float speed = 1;
    int count = 0;
    bool loud = false;
    std::string label;
    glm::vec3 direction{0, 0, 1};
    Mode mode = Mode::Off;
    Range range;
    std::vector<float> steps;
    static void DeclareFields(engine::FieldList<Mover>& f) {
        f.Field("speed", &Mover::speed);
        f.Field("count", &Mover::count);
        f.Field("loud", &Mover::loud);
        f.Field("label", &Mover::label);
        f.Field("direction", &Mover::direction);
        f.Field("mode", &Mover::mode);
        f.Field("range", &Mover::range);
        f.Field("steps", &Mover::steps);
    }
    void Create() override { Note(*this, "Create"); }
    void OnEnable() override { Note(*this, "OnEnable"); }
    void Start() override { Note(*this, "Start"); }
};

// References to objects, transforms, components and assets.
class Linker : public engine::Component {
public:
    engine::SceneObject* object = nullptr;
    engine::Transform* point = nullptr;
    Mover* mover = nullptr;
    engine::Ref<Mover> moverRef;
    std::vector<engine::SceneObject*> objects;
    std::vector<engine::Transform*> points;
    const engine::Template* spawn = nullptr;
    static void DeclareFields(engine::FieldList<Linker>& f) {
        f.Field("object", &Linker::object);
        f.Field("point", &Linker::point);
        f.Field("mover", &Linker::mover);
        f.Field("moverRef", &Linker::moverRef);
        f.Field("objects", &Linker::objects);
        f.Field("points", &Linker::points);
        f.Field("spawn", &Linker::spawn);
    }
    // What the creation step saw: references are resolved before any step runs.
    bool sawMover = false;
    void Create() override {
        sawMover = mover != nullptr;
        Note(*this, "Create");
    }
};

// A component without fields.
class Marker : public engine::Component {
public:
    void Create() override { Note(*this, "Create"); }
};

class ContentTest : public ::testing::Test {
protected:
    ContentTest() {
        journal = &steps;
        auto db = std::make_shared<engine::AssetDatabase>(assets.path());
        content = &engine.AddService(std::make_unique<engine::Content>(db));
        content->registry().Register<Mover>("Mover");
        content->registry().Register<Linker>("Linker");
        content->registry().Register<Marker>("Marker");
    }
    ~ContentTest() override { journal = nullptr; }

    // Writes an asset file (folders are created).
    void Write(const std::string& path, const std::string& text) {
        const auto full = std::filesystem::path(assets.path()) / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full) << text;
    }
    const engine::Template* Load(const std::string& path) {
        return content->assets().Load<engine::Template>(path);
    }
    engine::SceneObject* Instantiate(const std::string& path, engine::Transform* parent = nullptr) {
        return engine::Instantiate(Load(path), parent);
    }
    // The error lines of building `path` as a template.
    std::vector<std::string> ErrorsOf(const std::string& path) {
        engine::ContentErrors errors;
        if (const auto* tmpl = content->assets().Load<engine::Template>(path, errors))
            content->Check(engine.scene(), *tmpl, errors);
        std::vector<std::string> lines;
        for (const auto& e : errors.all()) lines.push_back(e.ToString());
        return lines;
    }

    Journal steps;
    testing_support::LogCapture log;
    testing_support::TempDir assets;
    engine::Engine engine;
    engine::Content* content = nullptr;
};

}  // namespace content_test
