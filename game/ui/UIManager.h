#pragma once
// The registry of the UI's panels, on the UI canvas "Canvas_UIManager". Init collects every UIPanel
// on the canvas object and below it, inactive ones included, in hierarchy order, and files each
// under its concrete class name ("StartPanel"), the last of a name winning. Any code then reaches a
// panel by its class: UIManager::GetPanel<StartPanel>() (or StartPanel::Panel()).
//
// Registration happens once, at the manager's creation step or at the first Instance() access,
// whichever is first; panels created later are not filed. A second manager's Init files nothing.
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/UIPanel.h"

namespace game {

class UIManager : public engine::Component {
public:
    // The registered manager while it is alive; otherwise the first active UIManager of the loaded
    // scene, initialised and registered (nullptr when there is none).
    static UIManager* Instance();
    UIManager* Init();

    // The panel filed under T's class name, or nullptr when no such panel is registered (logged once
    // per name) or there is no UIManager in the scene. A base class of a filed panel is not found:
    // names are exact.
    template <class T>
    static T* GetPanel() {
        // The name of a type never changes: worked out once, so a lookup every frame allocates nothing.
        static const std::string name = PanelClassName(typeid(T));
        return static_cast<T*>(GetPanelByName(name));
    }
    template <class T>
    static void ShowPanel() {
        if (T* panel = GetPanel<T>()) panel->Show({});
    }
    template <class T>
    static void HidePanel() {
        if (T* panel = GetPanel<T>()) panel->Hide(std::any());
    }

    // The registry lookup behind GetPanel: the exact class name without namespaces.
    static UIPanel* GetPanelByName(const std::string& className);
    // The class name a panel type is filed under: "StartPanel" for game::StartPanel.
    static std::string PanelClassName(const std::type_info& type);

    const std::vector<engine::Ref<UIPanel>>& panels() const { return _panels; }

    void Create() override;

private:
    std::vector<engine::Ref<UIPanel>> _panels;
    std::unordered_map<std::string, engine::Ref<UIPanel>> _panelDict;
    std::unordered_set<std::string> _reportedMissing;  // names already logged as not registered
    inline static engine::Ref<UIManager> _instance;
};

// The static members every concrete panel offers: Panel(), ShowPanel(args), HidePanel(arg).
//     class StartPanel : public StartPanelComponents, public UIPanelAccess<StartPanel> { ... };
template <class T>
class UIPanelAccess {
public:
    static T* Panel() { return UIManager::GetPanel<T>(); }
    static UIPanel* ShowPanel(const std::vector<std::any>& args) {
        T* panel = Panel();
        return panel ? panel->Show(args) : nullptr;
    }
    static UIPanel* HidePanel(const std::any& arg) {
        T* panel = Panel();
        return panel ? panel->Hide(arg) : nullptr;
    }
};

}  // namespace game
