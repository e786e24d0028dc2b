/*
 * Finds the panel manager and looks panels up by class name. Callers go through Instance, which
 * registers the scene's manager if its creation step has not run yet; Init then fills the list and
 * the dictionary that GetPanelByName searches. The registered manager is shared static state, held
 * by a Ref so that it stops counting once it is no longer alive.
 */
#include "game/ui/UIManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {

UIManager* UIManager::Instance() {
    if (UIManager* alive = _instance.get()) return alive;
    if (!engine::Engine::HasCurrent()) return nullptr;
    for (UIManager* manager : engine::Engine::Current().scene().FindObjectsOfType<UIManager>()) {
        manager->Init();
        return _instance.get();
    }
    return nullptr;
}

UIManager* UIManager::Init() {
    if (_instance) return this;  // one manager registers; a later one files nothing
    _instance = engine::Ref<UIManager>(this);

    _panels.clear();
    for (UIPanel* panel : gameObject().GetComponentsInChildren<UIPanel>(true))
        _panels.push_back(engine::Ref<UIPanel>(panel));

    _panelDict.clear();
    for (const engine::Ref<UIPanel>& ref : _panels) {
        UIPanel* panel = ref.get();
        // typeid on the dereferenced pointer gives the panel's concrete class, as UIPanel is
        // polymorphic; typeid(UIPanel) would file all panels under one key.
        if (panel->addToUIManager) _panelDict[PanelClassName(typeid(*panel))] = ref;
        panel->isShowIng = panel->gameObject().activeInHierarchy();
    }
    return this;
}

void UIManager::Create() {
    Init();
}

UIPanel* UIManager::GetPanelByName(const std::string& className) {
    UIManager* manager = Instance();
    if (!manager) return nullptr;  // a scene without UI (the boot scene)
    auto it = manager->_panelDict.find(className);
    if (it == manager->_panelDict.end()) {
        // Once per name: callers may ask every frame.
        if (manager->_reportedMissing.insert(className).second)
            engine::Log::Warning("ui", "ui: no panel registered as '" + className + "'");
        return nullptr;
    }
    return it->second.get();
}

std::string UIManager::PanelClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so the owner releases it with free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Only the class's own name counts: drop namespaces and enclosing classes.
    const size_t colon = name.rfind("::");
    // For "game::StartPanel" the last "::" is at index 4, so six characters go and "StartPanel"
    // stays.
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace game
