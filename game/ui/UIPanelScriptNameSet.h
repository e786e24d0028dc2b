#pragma once
// Names the panel script a UI object belongs to (`scriptName`), for the panel tooling. No run-time
// code reads it.
#include <string>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class FieldList;
}

namespace game {

class UIPanelScriptNameSet : public engine::Component {
public:
    std::string scriptName;

    static void DeclareFields(engine::FieldList<UIPanelScriptNameSet>& f);
};

}  // namespace game
