/*
 * Drives a bar of two tabs with scripted taps and checks which tab is current, which popup is
 * visible and where the highlight rests. The fixture wires the bar while it is inactive; StartMenu
 * then starts the engine and switches the bar on, so a test has to change tab settings before that
 * call if they are to hold from the start. Each tap is followed by half a second of engine time,
 * so the checks see the settled state.
 */
#include <gtest/gtest.h>

#include "../../../Platform/UI/UiTestObjects.h"
#include "CoreSdk/AutoBattlers/Menu/MenuTabPopup.h"
#include "CoreSdk/AutoBattlers/Menu/MenuUiSelector.h"
#include "CoreSdk/Core/UI/Popups/PopupFixture.h"
#include "CoreSdk/Core/Utilities/UiButton.h"
#include "Platform/Input/ScriptedInput.h"

using namespace PopupTest;
using CoreSdk::AutoBattlers::Menu::MenuSelectorTab;
using CoreSdk::AutoBattlers::Menu::MenuSelectorView;
using CoreSdk::AutoBattlers::Menu::MenuTabPopup;
using CoreSdk::AutoBattlers::Menu::MenuUiSelector;

namespace {

// A bare engine object that serves as the key for the selector's blocker: the same instance has to
// be given to Add and to Remove.
class Sender : public Platform::Object {
    PLATFORM_OBJECT(Sender, Platform::Object)
};

// A bar of two tabs: "level" (the default, showing LogPopup) and "talents" (OtherPopup).
class MenuTabsTest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        level_ = &MakePopup("levelScreen");
        talents_ = &MakePopup<OtherPopup>("talentsScreen");
        auto& bar = Platform::SceneObject::CreateChild(*canvas, "bar", true);
        // Inactive until StartMenu, so the selector comes on only after its view, its tabs and the
        // default flag are in place.
        bar.SetActive(false);
        selector = &bar.AddComponent<MenuUiSelector>();
        auto& highlight = Platform::SceneObject::CreateChild(bar, "highlight", true);
        view = &highlight.AddComponent<MenuSelectorView>();
        view->_title = Platform::Ref(&highlight.AddComponent<Platform::Label>());
        selector->_selectorView = Platform::Ref(view);
        levelTab = &MakeTab(bar, "level", "LogPopup", {-300.f, -800.f});
        levelTab->_selectByDefault = true;
        talentsTab = &MakeTab(bar, "talents", "OtherPopup", {300.f, -800.f});
        selector->_tabs = {Platform::Ref(levelTab), Platform::Ref(talentsTab)};
        // Subscribed before the menu starts, so the default tab's own selection is recorded too:
        // "level" comes first without a tap.
        selector->onTabSelect.On([this](MenuSelectorTab* t) { selected.push_back(t->title()); });
    }
    MenuSelectorTab& MakeTab(Platform::SceneObject& bar, const std::string& title, const std::string& popup,
                             glm::vec2 at) {
        Platform::Button& b = UiTest::MakeButton(bar, title, clicks, at);
        b.sceneObject().AddComponent<CoreSdk::Core::Utilities::UiButton>();
        auto& tab = b.sceneObject().AddComponent<MenuSelectorTab>();
        tab._title = title;
        b.sceneObject().AddComponent<MenuTabPopup>()._popupName = popup;
        return tab;
    }
    void StartMenu() {
        Start();
        selector->sceneObject().SetActive(true);
        engine.StepFrames(2);
    }
    // A failed ASSERT leaves only this helper; the calling test continues with its next line.
    void Tap(const MenuSelectorTab& tab) {
        auto& driver = Platform::ScriptedInput::current();
        ASSERT_TRUE(driver.TapUi(tab.sceneObject()));
        ASSERT_TRUE(driver.RunUntilIdle(engine));
        engine.StepSeconds(0.5);
    }

    LogPopup* level_ = nullptr;
    OtherPopup* talents_ = nullptr;
    MenuUiSelector* selector = nullptr;
    MenuSelectorView* view = nullptr;
    MenuSelectorTab* levelTab = nullptr;
    MenuSelectorTab* talentsTab = nullptr;
    std::vector<std::string> selected;
    int clicks = 0;
};

}  // namespace

TEST_F(MenuTabsTest, TheDefaultTabShowsItsPopupAndAClickSwitchesPopupsAndSlidesTheHighlight) {
    StartMenu();
    engine.StepSeconds(0.5);
    EXPECT_EQ(selector->currentTab(), levelTab);
    EXPECT_FALSE(level_->isHidden());
    EXPECT_TRUE(talents_->isHidden());
    EXPECT_EQ(view->_title->text(), "level");

    Tap(*talentsTab);
    EXPECT_EQ(selector->currentTab(), talentsTab);
    EXPECT_TRUE(level_->isHidden());
    EXPECT_FALSE(talents_->isHidden());
    EXPECT_EQ(view->_title->text(), "talents");
    // The highlight and the tab are compared by local x, once the slide has had its half second to
    // end.
    EXPECT_FLOAT_EQ(view->transform().localPosition().x, talentsTab->transform().localPosition().x);
    EXPECT_EQ(selected, (std::vector<std::string>{"level", "talents"}));
}

TEST_F(MenuTabsTest, ALockedTabAndAHeldSelectorLeaveTheCurrentTab) {
    talentsTab->_active = false;
    int locked = 0;
    talentsTab->onLocked.On([&] { ++locked; });
    StartMenu();
    Tap(*talentsTab);
    EXPECT_EQ(locked, 1);
    EXPECT_EQ(selector->currentTab(), levelTab);
    EXPECT_TRUE(talents_->isHidden());

    // Unlocked first, so that the blocker is the one thing left to refuse the next tap.
    talentsTab->_active = true;
    Sender tutorial;
    selector->blocker.Add(tutorial);
    // Taken before the tap and compared exactly below, as a refused tap must not start a slide.
    const float x = view->transform().localPosition().x;
    Tap(*talentsTab);
    EXPECT_EQ(selector->currentTab(), levelTab);
    EXPECT_EQ(view->transform().localPosition().x, x);
    EXPECT_FALSE(level_->isHidden()) << "a held selector deselects nothing";

    // The same tap now succeeds, which shows that the held blocker caused the refusal above.
    selector->blocker.Remove(tutorial);
    Tap(*talentsTab);
    EXPECT_EQ(selector->currentTab(), talentsTab);
}
