#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/IUIPanelComponents.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanel.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace game;

namespace {

// A panel that exposes what the framework keeps for it.
class ProbePanel : public UIPanel, public UIPanelAccess<ProbePanel> {
public:
    const std::vector<std::any>& args() const { return Args; }
    const std::any& lastHideArg() const { return hideArg; }
    void ShowNow() { InvokeShowAction(); }
};

// A panel class derived from another panel class.
class DerivedProbePanel : public ProbePanel {};

// A panel following the components pattern: a components class that finds its elements, and the
// panel class that binds its handlers.
class MenuPanelComponents : public UIPanel, public IUIPanelComponents {
protected:
    Button* playBtn = nullptr;  // looked up on creation
    Image* TitleImg() { return FindElement(_titleImg, "Title"); }

    void Create() override {
        UIPanel::Create();
        playBtn = FindElement<Button>("Play");
        BindButtonEvent();
    }

private:
    Ref<Image> _titleImg;
};

class MenuPanel : public MenuPanelComponents, public UIPanelAccess<MenuPanel> {
public:
    int plays = 0;
    Image* title() { return TitleImg(); }
    Button* play() const { return playBtn; }

protected:
    void BindButtonEvent() override {
        if (playBtn) playBtn->onClick.AddListener([this] { ++plays; });
    }
};

class PanelFrameworkTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.scene();
    SceneObject* canvas = nullptr;

    // The UI canvas with its manager, built suspended like a content file and woken at Build().
    void Begin() {
        canvas = scene.CreateObjectSuspended("Canvas_UIManager", nullptr, true);
        canvas->AddComponent<UIManager>();
    }
    template <class P>
    P* AddPanel(const std::string& name, bool active = true, SceneObject* parent = nullptr) {
        SceneObject* o = scene.CreateObjectSuspended(name, &(parent ? parent : canvas)->transform(), true);
        o->SetActive(active);
        return o->AddComponent<P>();
    }
    void Build() { scene.Awaken(*canvas); }
};

TEST_F(PanelFrameworkTest, PanelsAreReachedByTheirClassName) {
    Begin();
    auto* probe = AddPanel<ProbePanel>("Probe");
    auto* menu = AddPanel<MenuPanel>("Menu", false);
    Build();

    EXPECT_EQ(UIManager::GetPanel<ProbePanel>(), probe);
    EXPECT_EQ(ProbePanel::Panel(), probe);
    EXPECT_EQ(MenuPanel::Panel(), menu);
    EXPECT_EQ(UIManager::PanelClassName(typeid(MenuPanel)), "MenuPanel");
    EXPECT_EQ(UIManager::Instance()->panels().size(), 2u);
    // Shown as their objects are active when the manager registers them.
    EXPECT_TRUE(probe->isShowIng);
    EXPECT_FALSE(menu->isShowIng);
    EXPECT_EQ(probe->panelRect, &probe->transform());

    MenuPanel::ShowPanel({});
    EXPECT_TRUE(menu->gameObject().activeSelf());
    EXPECT_TRUE(menu->isShowIng);
    MenuPanel::HidePanel(std::any());
    EXPECT_FALSE(menu->gameObject().activeSelf());
    UIManager::ShowPanel<MenuPanel>();
    EXPECT_TRUE(menu->gameObject().activeSelf());
    UIManager::HidePanel<MenuPanel>();
    EXPECT_FALSE(menu->isShowIng);
}

TEST_F(PanelFrameworkTest, RegistrationRules) {
    testing_support::LogCapture log;
    Begin();
    auto* unlisted = AddPanel<MenuPanel>("Unlisted", false);
    unlisted->addToUIManager = false;
    auto* first = AddPanel<ProbePanel>("First");
    SceneObject* group = scene.CreateObjectSuspended("Group", &canvas->transform(), true);
    auto* second = AddPanel<ProbePanel>("Second", true, group);  // later in hierarchy order
    auto* derived = AddPanel<DerivedProbePanel>("Derived");
    Build();

    // Cleared addToUIManager: not filed, yet its shown flag follows its active flag.
    EXPECT_EQ(MenuPanel::Panel(), nullptr);
    EXPECT_TRUE(log.Contains("ui: no panel registered as 'MenuPanel'"));
    EXPECT_FALSE(unlisted->isShowIng);
    // Two of a class: the later one in hierarchy order.
    EXPECT_EQ(ProbePanel::Panel(), second);
    EXPECT_NE(ProbePanel::Panel(), first);
    // Names are exact: the derived class is filed under its own name only.
    EXPECT_EQ(UIManager::GetPanel<DerivedProbePanel>(), derived);
    UIManager::GetPanel<UIPanel>();
    UIManager::GetPanel<UIPanel>();
    EXPECT_EQ(log.Count("ui: no panel registered as 'UIPanel'"), 1);

    // Panels created after registration are not filed.
    SceneObject* late = scene.CreateObject("Late", &canvas->transform(), true);
    late->AddComponent<MenuPanel>();
    EXPECT_EQ(MenuPanel::Panel(), nullptr);
}

TEST_F(PanelFrameworkTest, ASceneWithoutAManagerHasNoPanelsAndSaysNothing) {
    testing_support::LogCapture log;
    EXPECT_EQ(UIManager::Instance(), nullptr);
    EXPECT_EQ(ProbePanel::Panel(), nullptr);
    EXPECT_EQ(ProbePanel::ShowPanel({}), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PanelFrameworkTest, OnlyTheFirstManagerRegistersAndADestroyedOneIsReplaced) {
    Begin();
    auto* probe = AddPanel<ProbePanel>("Probe");
    Build();
    UIManager* first = UIManager::Instance();

    SceneObject* other = scene.CreateObject("OtherCanvas", nullptr, true);
    auto* otherProbe = other->AddComponent<ProbePanel>();
    auto* second = other->AddComponent<UIManager>();  // its Init files nothing and it stays
    EXPECT_EQ(UIManager::Instance(), first);
    EXPECT_EQ(ProbePanel::Panel(), probe);
    EXPECT_TRUE(second->panels().empty());
    EXPECT_EQ(second->Init(), second);

    // Once the registered manager is gone, the next access registers an active one of the scene.
    Destroy(canvas);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(UIManager::Instance(), second);
    EXPECT_EQ(ProbePanel::Panel(), otherProbe);
}

TEST_F(PanelFrameworkTest, ShowAndHideKeepArgumentsAndCallbacksAsDescribed) {
    Begin();
    auto* panel = AddPanel<ProbePanel>("Probe");
    Build();

    std::vector<std::string> journal;
    panel->Show({std::any(7), std::any(std::string("seven"))});
    ASSERT_EQ(panel->args().size(), 2u);
    panel->Show({});  // an empty array keeps the earlier arguments
    ASSERT_EQ(panel->args().size(), 2u);
    EXPECT_EQ(std::any_cast<int>(panel->args()[0]), 7);

    // A hide callback attached before Show is dropped by it; Show never runs the show callback.
    panel->OnPanelHide([&](const std::any&) { journal.push_back("early hide"); });
    panel->Show({})->OnPanelShow([&] { journal.push_back("show"); })->OnPanelHide([&](const std::any& arg) {
        journal.push_back("hide " + std::any_cast<std::string>(arg));
    });
    EXPECT_TRUE(journal.empty());
    panel->ShowNow();  // a derived panel runs it when it considers itself shown
    EXPECT_EQ(journal, (std::vector<std::string>{"show"}));
    ASSERT_TRUE(panel->GetOnPanelShowAction());

    // Hide deactivates, then runs the callback with its argument; again on a hidden panel.
    panel->Hide(std::string("a"));
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FALSE(panel->isShowIng);
    panel->Hide(std::string("b"));
    EXPECT_EQ(journal, (std::vector<std::string>{"show", "hide a", "hide b"}));
    EXPECT_EQ(std::any_cast<std::string>(panel->lastHideArg()), "b");

    // Switching the object directly leaves the shown flag alone.
    panel->gameObject().SetActive(true);
    EXPECT_FALSE(panel->isShowIng);
    panel->Show({});
    EXPECT_FALSE(panel->GetOnPanelHideAction());
    EXPECT_FALSE(panel->GetOnPanelShowAction());
    panel->gameObject().SetActive(false);
    EXPECT_TRUE(panel->isShowIng);
}

TEST_F(PanelFrameworkTest, APanelBuiltInactiveFindsAndBindsItsButtonsOnItsFirstActivation) {
    Begin();
    auto* menu = AddPanel<MenuPanel>("Menu", false);
    SceneObject* play = scene.CreateObjectSuspended("Play", &menu->transform(), true);
    play->AddComponent<Image>();
    play->AddComponent<Button>();
    SceneObject* title = scene.CreateObjectSuspended("Title", &menu->transform(), true);
    Image* titleImage = title->AddComponent<Image>();
    Build();

    EXPECT_EQ(menu->play(), nullptr);  // no creation step yet
    MenuPanel::ShowPanel({});
    ASSERT_NE(menu->play(), nullptr);
    EXPECT_TRUE(menu->isShowIng);  // its creation step marks it shown
    menu->play()->Click();
    EXPECT_EQ(menu->plays, 1);
    // Hiding and showing again does not bind twice.
    MenuPanel::HidePanel(std::any());
    MenuPanel::ShowPanel({});
    menu->play()->Click();
    EXPECT_EQ(menu->plays, 2);

    // A lazy element is cached, and found again once the cached one is gone.
    EXPECT_EQ(menu->title(), titleImage);
    Destroy(title);
    engine.Frame(1.0f / 60);
    testing_support::LogCapture log;
    EXPECT_EQ(menu->title(), nullptr);
    EXPECT_EQ(menu->title(), nullptr);
    EXPECT_EQ(log.Count("ui: panel 'Menu' has no child at 'Title'"), 1);
    SceneObject* replacement = scene.CreateObject("Title", &menu->transform(), true);
    Image* newImage = replacement->AddComponent<Image>();
    EXPECT_EQ(menu->title(), newImage);
}

}  // namespace
