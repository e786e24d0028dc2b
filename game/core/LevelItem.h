#pragma once
// The record on the root object of every level template, through which the rest of the game reads
// the level: its stage cameras and grounds (the camera director), its moves at the start (the ball
// spawner) and its target points (the people walking).
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace game {

class LevelItem : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<LevelItem>& f);

    // The level's virtual cameras: entry 0 the current stage's, the last one the overview shown when
    // the level is loaded. The camera director works on this very list and removes entry 0 at every
    // stage hand-over.
    std::vector<engine::SceneObject*> cameraContainer;
    int pointNumber = 0;                             // moves (balls) at the start of the level
    std::vector<engine::Transform*> targeContainer;  // target points; people walk to the last one
    std::vector<engine::Collider*> GroundContainer;  // each stage's ground, in stage order
};

}  // namespace game
