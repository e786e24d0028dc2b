#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

using namespace engine;
using namespace ui_test;

namespace {

// A 1080 x 1920 window (scale 1): canvas units from the centre map to pixels by adding (540, 960).
constexpr glm::ivec2 kScreen{1080, 1920};
glm::vec2 Px(glm::vec2 fromCentre) {
    return fromCentre + glm::vec2(540, 960);
}

class EventSystemTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.scene();
    EventSystem events;
    Canvas* canvas = AddCanvas(scene, kScreen);
    std::vector<std::string> clicks;

    Button* MakeButton(const std::string& name, glm::vec2 centre, glm::vec2 size,
                       SceneObject* parent = nullptr) {
        Button* b = AddButton(scene, parent ? *parent : canvas->gameObject(), name, centre, size);
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    void Tap(glm::vec2 at) {
        events.Process(scene, Press(Px(at)), kScreen);
        events.Process(scene, Release(Px(at)), kScreen);
    }
};

TEST_F(EventSystemTest, ATapOnAButtonClicksItAndSelectsIt) {
    Button* play = MakeButton("play", {0, 0}, {300, 120});
    Tap({100, 20});
    EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
    EXPECT_EQ(events.currentSelectedGameObject(), &play->gameObject());
}

TEST_F(EventSystemTest, TheTopmostElementInDrawOrderTakesThePress) {
    MakeButton("first", {0, 0}, {300, 300});
    MakeButton("second", {100, 0}, {300, 300});  // a later sibling draws over the first
    Tap({0, 0});                                 // where both overlap
    Tap({-120, 0});                              // only the first
    EXPECT_EQ(clicks, (std::vector<std::string>{"second", "first"}));

    // A child draws over its parent; a canvas with a higher sorting order over the other canvas.
    clicks.clear();
    Button* parent = MakeButton("parent", {0, 600}, {400, 200});
    MakeButton("child", {0, 0}, {100, 100}, &parent->gameObject());
    Tap({0, 600});
    Tap({150, 600});
    Canvas* overlay = AddCanvas(scene, kScreen, 10, "overlay");
    MakeButton("overlay", {0, 600}, {50, 50}, &overlay->gameObject());
    Tap({0, 600});
    EXPECT_EQ(clicks, (std::vector<std::string>{"child", "parent", "overlay"}));
}

TEST_F(EventSystemTest, ElementsThatAreNotRaycastTargetsLetThePressThrough) {
    MakeButton("under", {0, 0}, {300, 300});
    SceneObject* label = AddRect(scene, canvas->gameObject(), "label",
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {0, 0}});
    label->AddComponent<Text>()->text = "over";  // texts are not raycast targets by default
    SceneObject* veil = AddRect(scene, canvas->gameObject(), "veil");
    veil->AddComponent<Image>()->raycastTarget = false;
    Tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"under"}));

    // An image that is a raycast target blocks the press and is not a button: nothing clicks.
    clicks.clear();
    SceneObject* blocker = AddRect(scene, canvas->gameObject(), "blocker",
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {0, 0}});
    blocker->AddComponent<Image>();
    Tap({0, 0});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, APressOnAnImageInsideAButtonPressesTheButton) {
    Button* buy = MakeButton("buy", {0, 0}, {300, 120});
    SceneObject* icon = AddRect(scene, buy->gameObject(), "icon",
                                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 60}, {0, 0}});
    icon->AddComponent<Image>();
    Tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"buy"}));
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverTheButtonThePressBeganOn) {
    MakeButton("a", {-300, 0}, {200, 200});
    MakeButton("b", {300, 0}, {200, 200});

    // Pressed on a, dragged off and released on nothing.
    events.Process(scene, Press(Px({-300, 0})), kScreen);
    events.Process(scene, Hold(Px({0, 0})), kScreen);
    events.Process(scene, Release(Px({0, 0})), kScreen);
    // Pressed on a, released on b: neither clicks.
    events.Process(scene, Press(Px({-300, 0})), kScreen);
    events.Process(scene, Release(Px({300, 0})), kScreen);
    // Pressed on nothing, released on b.
    events.Process(scene, Press(Px({0, 0})), kScreen);
    events.Process(scene, Release(Px({300, 0})), kScreen);
    EXPECT_TRUE(clicks.empty());

    // Pressed on a, wandered off and back, released on a: a click.
    events.Process(scene, Press(Px({-300, 0})), kScreen);
    events.Process(scene, Hold(Px({0, 0})), kScreen);
    events.Process(scene, Hold(Px({-320, 10})), kScreen);
    events.Process(scene, Release(Px({-290, 0})), kScreen);
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
}

TEST_F(EventSystemTest, ANonInteractableButtonIgnoresPressesAndClicks) {
    Button* b = MakeButton("b", {0, 0}, {200, 200});
    b->interactable = false;
    Tap({0, 0});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
    EXPECT_EQ(b->state(), Button::State::Disabled);
    // The press still lands on the UI.
    EXPECT_TRUE(events.IsPointerOverUI());

    // A button made non-interactable while it is held does not click on release.
    b->interactable = true;
    events.Process(scene, Press(Px({0, 0})), kScreen);
    b->SetInteractable(false);
    events.Process(scene, Release(Px({0, 0})), kScreen);
    EXPECT_TRUE(clicks.empty());

    // Script clicks obey the flag as well.
    b->Click();
    EXPECT_TRUE(clicks.empty());
    b->interactable = true;
    b->Click();
    EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));
}

TEST_F(EventSystemTest, APressOnNothingOrOnAnotherElementClearsTheSelection) {
    Button* b = MakeButton("b", {0, 0}, {200, 200});
    SceneObject* panel = AddRect(scene, canvas->gameObject(), "panel",
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 500}});
    panel->AddComponent<Image>();

    Tap({0, 0});
    ASSERT_EQ(events.currentSelectedGameObject(), &b->gameObject());
    // Releases and idle frames keep it.
    events.Process(scene, Idle(Px({400, 400})), kScreen);
    EXPECT_EQ(events.currentSelectedGameObject(), &b->gameObject());

    // A press on nothing clears it at once, before the release.
    events.Process(scene, Press(Px({400, -400})), kScreen);
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
    events.Process(scene, Release(Px({400, -400})), kScreen);

    Tap({0, 0});
    Tap({0, 500});  // an image that is not a button
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, HiddenAndDisabledElementsAreNotHit) {
    Button* b = MakeButton("b", {0, 0}, {200, 200});
    b->gameObject().SetActive(false);
    Tap({0, 0});
    EXPECT_FALSE(events.IsPointerOverUI());
    b->gameObject().SetActive(true);
    b->gameObject().GetComponent<Image>()->SetEnabled(false);
    Tap({0, 0});
    EXPECT_FALSE(events.IsPointerOverUI());
    b->gameObject().GetComponent<Image>()->SetEnabled(true);
    canvas->gameObject().SetActive(false);
    Tap({0, 0});
    EXPECT_TRUE(clicks.empty());
    canvas->gameObject().SetActive(true);
    Tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(events.IsPointerOverUI());
}

TEST_F(EventSystemTest, TheButtonShowsItsPressedTintOnlyWhileHeldOverIt) {
    Button* b = MakeButton("b", {0, 0}, {200, 200});
    EXPECT_EQ(b->tint(), b->normalColor);
    events.Process(scene, Press(Px({0, 0})), kScreen);
    EXPECT_EQ(b->state(), Button::State::Pressed);
    EXPECT_EQ(b->tint(), b->pressedColor);
    events.Process(scene, Hold(Px({500, 0})), kScreen);
    EXPECT_EQ(b->state(), Button::State::Normal);
    events.Process(scene, Hold(Px({0, 0})), kScreen);
    EXPECT_EQ(b->state(), Button::State::Pressed);
    events.Process(scene, Release(Px({0, 0})), kScreen);
    EXPECT_EQ(b->state(), Button::State::Normal);
}

TEST_F(EventSystemTest, AClickHandlerMayHideOrDestroyItsOwnButton) {
    Button* b = AddButton(scene, canvas->gameObject(), "b", {0, 0}, {200, 200});
    int clicked = 0;
    b->onClick.AddListener([&] {
        ++clicked;
        b->gameObject().SetActive(false);
    });
    b->onClick.AddListener([&] { Destroy(&b->gameObject()); });
    Tap({0, 0});
    engine.Frame(1.0f / 60);  // the destroyed button is removed
    Tap({0, 0});
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, APressAndReleaseInOneSampleStillClicksALostReleaseDoesNot) {
    Button* b = MakeButton("b", {0, 0}, {200, 200});
    events.Process(scene, PointerSample{Px({0, 0}), true, false, true}, kScreen);
    EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));

    // Pressed, then the pointer is up without an up event (the release happened outside the window).
    events.Process(scene, Press(Px({0, 0})), kScreen);
    events.Process(scene, Idle(Px({0, 0})), kScreen);
    EXPECT_EQ(b->state(), Button::State::Normal);
    events.Process(scene, Release(Px({0, 0})), kScreen);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, HitTestingFollowsTheWindowSize) {
    // Anchored 100 units in from the top-right corner; on a 540 x 1170 window (9:19.5, scale 0.5)
    // the canvas is 1080 x 2340 units.
    SceneObject* o =
        AddRect(scene, canvas->gameObject(), "corner", {{1, 1}, {1, 1}, {1, 1}, {200, 200}, {-100, -100}});
    auto* b = o->AddComponent<Button>();
    o->AddComponent<Image>();
    int clicked = 0;
    b->onClick.AddListener([&] { ++clicked; });
    const glm::ivec2 phone{540, 1170};
    const glm::vec2 inside{540 - 50 - 50, 1170 - 50 - 50};  // the corner's centre in pixels
    events.Process(scene, Press(inside), phone);
    events.Process(scene, Release(inside), phone);
    EXPECT_EQ(clicked, 1);
    EXPECT_NEAR(canvas->size().y, 2340.0f, 0.01f);
}

}  // namespace

namespace {

// Notes, in its per-frame step, what the event system shows game code at that moment.
class SelectionProbe : public Component {
public:
    std::vector<bool> selectedInUpdate;
    void Update() override {
        selectedInUpdate.push_back(EventSystem::current()->currentSelectedGameObject());
    }
};

TEST(EventSystemService, RunsBeforeTheFrameStepsWithThePointerAndScreenItIsGiven) {
    Engine engine;
    PointerSample pointer;
    glm::ivec2 screen{540, 1170};
    EventSystem& events = InstallUi(
        engine, [&] { return pointer; }, [&] { return screen; });
    EXPECT_EQ(EventSystem::current(), &events);

    // A canvas made after the install takes the window size at once.
    Canvas* canvas = engine.scene().CreateObject("Canvas", nullptr, true)->AddComponent<Canvas>();
    EXPECT_NEAR(canvas->size().y, 2340.0f, 0.01f);
    Button* b = AddButton(engine.scene(), canvas->gameObject(), "b", {0, 0}, {200, 200});
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    auto* probe = engine.scene().CreateObject("probe")->AddComponent<SelectionProbe>();

    const glm::vec2 centre{270, 585};
    pointer = Press(centre);
    engine.Frame(1.0f / 60);
    pointer = Release(centre);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(clicks, 1);
    pointer = Press({10, 10});  // the play surface
    engine.Frame(1.0f / 60);
    // The press on the button is seen as a selection in the same frame's Update; the press on
    // nothing has cleared it before Update runs.
    EXPECT_EQ(probe->selectedInUpdate, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(events.IsPointerOverUI());

    // A resized window resizes the canvas at the next frame.
    screen = {1536, 2048};
    engine.Frame(1.0f / 60);
    EXPECT_NEAR(canvas->size().x, 1440.0f, 0.01f);
}

}  // namespace
