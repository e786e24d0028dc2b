#pragma once
// The UI event system: once a frame, after input and before any game step, it hit-tests the primary
// pointer against the UI, presses and clicks buttons and keeps the selected element.
//
// Hit-testing: every active, enabled Graphic with raycastTarget set on an active screen-space canvas,
// whose rectangle (rotation and scale included) contains the pointer, is a hit; the topmost one in
// draw order wins (later canvases over earlier ones, later objects in the hierarchy over earlier
// ones). The element pressed is the first Button on the hit object or one of its parents.
//
// A press (primary button down this frame):
//   - on a button: the press begins on it; if it is interactable it becomes the selected element,
//     otherwise the selection is cleared;
//   - on any other raycast target, or on nothing: the selection is cleared.
// A release (primary button up this frame): if the press began on a button and the pointer is now
// over that same button (a hit whose first Button is it) and the button is interactable, its
// onClick runs. The selection stays until the next press that clears or changes it.
// While the press is held, the button it began on shows its pressed tint when the pointer is over it.
// A press whose release never arrives (the pointer is found up without an up event) ends without a
// click.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Service.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class Scene;
class SceneObject;

// The primary pointer in one frame: pixels, origin at the bottom-left of the window, y up.
struct PointerSample {
    glm::vec2 position{0.0f};
    bool down = false;  // went down this frame
    bool held = false;  // is down
    bool up = false;    // went up this frame
};

class EventSystem : public Service {
public:
    using PointerSource = std::function<PointerSample()>;
    using ScreenSource = std::function<glm::ivec2()>;  // window size in pixels

    // Without a pointer source the event system reads the primary pointer from engine/input's Input
    // (no input service: no presses); without a screen source it uses engine/platform's Screen size.
    explicit EventSystem(PointerSource pointer = {}, ScreenSource screen = {});

    // The event system of the running engine, or nullptr when none is installed.
    static EventSystem* current();

    // The selected element: the interactable button last pressed, until a press elsewhere.
    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(SceneObject* object) { selected_ = Ref<SceneObject>(object); }

    // Whether the pointer's last known position is over a raycast target (evaluated now, against
    // the UI as it is at the moment of the call).
    bool IsPointerOverUI() const;
    bool IsPointerOverGameObject() const { return IsPointerOverUI(); }

    // The topmost raycast target at `pixels` in `scene` for a window of `screen` pixels, or nullptr.
    Graphic* Raycast(const Scene& scene, glm::vec2 pixels, glm::ivec2 screen) const;
    // The button a hit belongs to: the first Button on the graphic's object or its parents.
    static Button* ButtonOf(const Graphic* hit);

    // One frame of pointer handling, as described above. Refreshes the canvases' sizes first.
    void Process(Scene& scene, const PointerSample& pointer, glm::ivec2 screen);

    // The button the held press began on, or nullptr.
    Button* pressedButton() const { return pressed_.get(); }
    glm::ivec2 screenSize() const;

    // Service hooks. The first UiEvents also makes the render service (if any) draw the UI.
    void UiEvents(Scene& scene) override;
    void SceneUnloaded() override;

    // The enabled canvases (kept by Canvas::OnEnable and OnDisable), in no particular order.
    const std::vector<Ref<Canvas>>& enabledCanvases() const { return canvases_; }
    void RegisterCanvas(Canvas* canvas);
    // A canvas list buffer for the draw walk, kept so that steady frames do not allocate.
    std::vector<Canvas*>& drawScratch() { return drawScratch_; }
    void UnregisterCanvas(Canvas* canvas);

    // Sets the size of every root canvas of `scene` for a window of `screen` pixels.
    void RefreshCanvases(const Scene& scene, glm::ivec2 screen);

private:
    PointerSource pointerSource_;
    ScreenSource screenSource_;
    Ref<SceneObject> selected_;
    Ref<Button> pressed_;
    glm::vec2 lastPointer_{-1.0f};
    glm::ivec2 lastScreen_{0};
    const Scene* lastScene_ = nullptr;
    bool drawerAttached_ = false;
    std::vector<Ref<Canvas>> canvases_;
    mutable std::vector<Canvas*> scratch_;
    std::vector<Canvas*> drawScratch_;  // reused by every walk, so steady frames do not allocate
};

}  // namespace engine
