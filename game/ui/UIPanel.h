#pragma once
// The base of every panel: a component on a scene object below the UI canvas. A panel is shown and
// hidden by switching its object's active flag; a caller may attach a callback that runs when it has
// been hidden.
//
// Pattern of a concrete panel (StartPanel, CompletedPanel, ...):
//   1. `XComponents : UIPanel, IUIPanelComponents` caches the child elements. Each element has a
//      field and a getter that returns the cached element while it is alive, else finds it by path
//      below the panel with FindElement and caches it. Its creation step runs UIPanel::Create, finds
//      the buttons by path, then calls the virtual BindButtonEvent.
//   2. `X : XComponents` holds the behaviour; its BindButtonEvent adds the click handlers.
//   3. `X` also derives from UIPanelAccess<X>, which gives it the static Panel(), ShowPanel(args)
//      and HidePanel(arg).
//
//     class FailPanelComponents : public UIPanel, public IUIPanelComponents {
//     protected:
//         engine::Button* tryAgainBtn = nullptr;
//         engine::Text* TryText() { return FindElement(_tryText, "tryAgain/Try"); }
//         void Create() override {
//             UIPanel::Create();
//             tryAgainBtn = FindElement<engine::Button>("tryAgain");
//             BindButtonEvent();
//         }
//     private:
//         engine::Ref<engine::Text> _tryText;
//     };
//     class FailPanel : public FailPanelComponents, public UIPanelAccess<FailPanel> { ... };
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class UIPanel : public engine::Component {
public:
    using ShowAction = std::function<void()>;
    using HideAction = std::function<void(const std::any&)>;

    bool isShowIng = false;                      // whether the panel counts as shown
    bool addToUIManager = true;                  // filed in the UIManager's registry by Init
    engine::RectTransform* panelRect = nullptr;  // the panel's own rectangle, taken on creation

    const HideAction& GetOnPanelHideAction() const { return onPanelHide_; }
    const ShowAction& GetOnPanelShowAction() const { return onPanelShow_; }

    // Keeps `args` when it holds at least one element, clears both callbacks, marks the panel shown
    // and runs LShow (the base activates the object). Does not run the show callback.
    UIPanel* Show(const std::vector<std::any>& args);
    // Stores `arg`, marks the panel hidden and runs LHide (the base deactivates the object, then runs
    // the hide callback with `arg`). Hiding a hidden panel does all of it again.
    UIPanel* Hide(const std::any& arg);
    // Store the callbacks; both return the panel for chaining behind Show.
    UIPanel* OnPanelShow(ShowAction action);
    UIPanel* OnPanelHide(HideAction action);

    // The creation step: takes the panel's rectangle and marks it shown.
    void Create() override;

    // Editor fields of every panel; a derived panel that declares its own calls this first.
    template <class T>
    static void DeclareFields(engine::FieldList<T>& f) {
        f.Field("addToUIManager", &UIPanel::addToUIManager);
    }

protected:
    std::vector<std::any> Args;  // the arguments of the last Show that passed any
    std::any hideArg;            // the argument of the last Hide

    void InvokeShowAction();
    void InvokeHideAction();
    virtual void LShow();
    virtual void LHide();
    virtual void BindButtonEvent() {}

    // The component T on the object at `path` below this panel ("LevelUp/MovesUp/NeedMoney"), or
    // nullptr (with a log line, once per path) when there is none. T may also be engine::SceneObject or a
    // transform type, for elements that are objects or rectangles.
    template <class T>
    T* FindElement(std::string_view path) const;
    // The getter of a lazily found element: the cached one while it is alive, else found by path,
    // cached and returned.
    template <class T>
    T* FindElement(engine::Ref<T>& cache, std::string_view path) const {
        if (T* alive = cache.get()) return alive;
        T* found = FindElement<T>(path);
        cache = engine::Ref<T>(found);
        return found;
    }
    // For plain-pointer caches of transforms (no lifetime token of their own): the object's is used.
    template <class T>
    T* FindElement(T*& cache, engine::Ref<engine::SceneObject>& cacheOwner, std::string_view path) const {
        if (cache && cacheOwner) return cache;
        cache = FindElement<T>(path);
        cacheOwner = engine::Ref<engine::SceneObject>(cache ? &cache->gameObject() : nullptr);
        return cache;
    }

private:
    friend class UIManager;
    engine::SceneObject* FindElementObject(std::string_view path) const;

    ShowAction onPanelShow_;
    HideAction onPanelHide_;
    mutable std::unordered_set<std::string> reportedMissing_;  // child paths already logged as missing
};

template <class T>
T* UIPanel::FindElement(std::string_view path) const {
    engine::SceneObject* object = FindElementObject(path);
    if (!object) return nullptr;
    if constexpr (std::is_base_of_v<engine::SceneObject, T>)
        return object;
    else if constexpr (std::is_base_of_v<engine::Transform, T>)
        return dynamic_cast<T*>(&object->transform());
    else
        return object->template GetComponent<T>();
}

}  // namespace game
