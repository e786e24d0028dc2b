/*
 * Declares scriptName to the engine's field list under that same name.
 */
#include "game/ui/UIPanelScriptNameSet.h"

#include "engine/content/Fields.h"

namespace game {

void UIPanelScriptNameSet::DeclareFields(engine::FieldList<UIPanelScriptNameSet>& f) {
    f.Field("scriptName", &UIPanelScriptNameSet::scriptName);
}

}  // namespace game
