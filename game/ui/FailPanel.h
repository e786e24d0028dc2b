#pragma once
// The panel shown when a level is lost. Its try-again button reloads the same level and brings the
// HUD back. The HUD switches the panel on (StartPanel::Fail); the panel switches itself off.
#include "engine/content/Fields.h"
#include "engine/core/SceneObject.h"
#include "game/ui/FailPanelComponents.h"
#include "game/ui/UIManager.h"

namespace game {

class FailPanel : public FailPanelComponents, public UIPanelAccess<FailPanel> {
public:
    static void DeclareFields(engine::FieldList<FailPanel>& f);

    engine::SceneObject* start = nullptr;  // editor: the HUD's object

    void OntryAgainBtnClick();

protected:
    void BindButtonEvent() override;

private:
    void OnEnable() override;
};

}  // namespace game
