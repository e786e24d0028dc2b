/*
 * Ends each level the way the run asked for and clicks through the result panel. Create copies the
 * request once and disables the component when there is none. Update polls the HUD: an open start
 * gate leads straight to the win or lose ending, and a result panel that has just appeared gets
 * one delayed click.
 */
#include "game/dev/FinishRun.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/CompletedPanel.h"
#include "game/ui/FailPanel.h"
#include "game/ui/StartPanel.h"

namespace game {

namespace {

bool Shown(const engine::Component* panel) {
    return panel && panel->gameObject().activeInHierarchy();
}

engine::Button* ButtonAt(engine::Component& panel, const char* path) {
    engine::Transform* element = panel.transform().Find(path);
    return element ? element->gameObject().GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void FinishRun::Create() {
    const engine::GameHooks* hooks = engine::GameHooks::Find();
    if (hooks) request = hooks->requests().finish;
    if (request == engine::FinishRequest::None) {
        SetEnabled(false);
        return;
    }
    pressResults = !hooks->requests().autoplay;
}

void FinishRun::Update() {
    StartPanel* hud = StartPanel::Panel();
    if (Shown(hud)) EndLevelAtTheStartGate(*hud);

    const bool shown = Shown(CompletedPanel::Panel()) || Shown(FailPanel::Panel());
    // Only the frame on which a panel appears schedules a click; without resultShown another would
    // be queued on each frame it stays up.
    if (shown && !resultShown && pressResults) Invoke(&FinishRun::PressResultButton, kPressSeconds);
    resultShown = shown;
}

void FinishRun::EndLevelAtTheStartGate(StartPanel& hud) {
    // The gate is open once the intro shows the start icon and a first touch would start play.
    engine::Image* icon = hud.StartInconImg();
    if (!hud.startbool || !icon || !icon->gameObject().activeSelf()) return;
    // Cleared before the ending, so that the test above fails on the next frame and the ending is
    // not run again.
    hud.startbool = false;
    if (request == engine::FinishRequest::Win)
        hud.Completed();
    else
        hud.Fail();
}

void FinishRun::PressResultButton() {
    engine::Button* button = nullptr;
    if (CompletedPanel* completed = CompletedPanel::Panel(); Shown(completed))
        button = ButtonAt(*completed, "NextButton");
    else if (FailPanel* failed = FailPanel::Panel(); Shown(failed))
        button = ButtonAt(*failed, "tryAgain");
    // A panel that closed during the two seconds leaves no button, and nothing is clicked.
    if (button) button->Click();
}

}  // namespace game
