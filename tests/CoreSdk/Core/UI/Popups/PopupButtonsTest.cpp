/*
 * Taps real UI buttons through scripted input to check the components that open and close popups.
 * Open buttons find their popup by id or by reference and toggle it; a close button works on the
 * popup it sits in and shrinks away while that popup's hideBlocker is held. Each test creates its
 * popups and buttons first, then calls Start(), and steps the time between taps so that the
 * animations can finish.
 */
#include <gtest/gtest.h>

#include "../../../../Platform/UI/UiTestObjects.h"
#include "CoreSdk/Core/UI/Popups/ClosePopupButton.h"
#include "CoreSdk/Core/UI/Popups/OpenPopupButton.h"
#include "CoreSdk/Core/Utilities/UiButton.h"
#include "Platform/Input/ScriptedInput.h"
#include "PopupFixture.h"

using namespace PopupTest;
using Marvek::Core::UI::Popups::BasePopup;
using Marvek::Core::UI::Popups::ClosePopupButton;
using Marvek::Core::UI::Popups::OpenPopupButton;
using Platform::SceneObject;

namespace {

// An empty object that serves as the holder of a hide block.
class Sender : public Platform::Object {
    PLATFORM_OBJECT(Sender, Platform::Object)
};

class PopupButtonsTest : public PopupsFixture {
protected:
    // The buttons share one click counter, which tells a tap that missed from a tap that had no
    // effect on a popup.
    OpenPopupButton& MakeOpenButton(const std::string& name, glm::vec2 position) {
        Platform::Button& b = UiTest::MakeButton(*canvas, name, clicks, position);
        b.sceneObject().AddComponent<CoreSdk::Core::Utilities::UiButton>();
        return b.sceneObject().AddComponent<OpenPopupButton>();
    }
    // Returns once the scripted input is idle, so the tap's result can be checked right after. A
    // failed ASSERT leaves this helper only, not the test that called it.
    void Tap(const SceneObject& o) {
        auto& driver = Platform::ScriptedInput::current();
        ASSERT_TRUE(driver.TapUi(o));
        ASSERT_TRUE(driver.RunUntilIdle(engine));
    }
    int clicks = 0;
};

}  // namespace

TEST_F(PopupButtonsTest, OpenButtonTogglesItsPopupByIdOrReferenceAndIgnoresAnUnknownId) {
    LogPopup& shop = MakePopup("shop");
    OtherPopup& other = MakePopup<OtherPopup>("other");
    OpenPopupButton& byId = MakeOpenButton("by id", {0.f, 600.f});
    // The id is the popup's type name, not the object name "shop" given above.
    byId._id = "LogPopup";
    OpenPopupButton& byReference = MakeOpenButton("by reference", {0.f, 400.f});
    byReference._byReference = true;
    byReference._popup = Platform::Ref<BasePopup>(&other);
    OpenPopupButton& unknown = MakeOpenButton("unknown", {0.f, 200.f});
    unknown._id = "Missing";
    Start();
    ASSERT_EQ(byId.upgradeManager.get(), &storage());

    Tap(byId.sceneObject());
    EXPECT_FALSE(shop.isHidden());
    engine.StepSeconds(0.4);
    Tap(byId.sceneObject());
    EXPECT_TRUE(shop.isHidden());
    Tap(byReference.sceneObject());
    EXPECT_FALSE(other.isHidden());
    Tap(unknown.sceneObject());
    // Two taps by id, one by reference and one on the unknown id.
    EXPECT_EQ(clicks, 4) << "every tap reached a button";

    unknown.upgradeManager = nullptr;
    Tap(unknown.sceneObject());  // no storage either: quietly nothing
}

TEST_F(PopupButtonsTest, CloseButtonHidesItsPopupAndShrinksAwayWhileThePopupIsHideBlocked) {
    LogPopup& popup = MakePopup("popup");
    Platform::Button& button = UiTest::MakeButton(*popup._content, "close", clicks, {0.f, -300.f});
    auto& close = button.sceneObject().AddComponent<ClosePopupButton>();
    Start();
    Sender tutorial;

    popup.Show();
    // No popup was assigned to the button: it found the one whose content it is placed in.
    EXPECT_EQ(close.popup(), &popup);
    engine.StepSeconds(0.4);
    Tap(button.sceneObject());
    EXPECT_TRUE(popup.isHidden());
    engine.StepSeconds(0.3);

    // Switched on while the block holds: the state applies at once.
    popup.hideBlocker.Add(tutorial);
    popup.Show();
    // No frame has been stepped since Show, so the button is locked before its shrink is over.
    EXPECT_FALSE(button.interactable());
    engine.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 0.f);
    Tap(button.sceneObject());
    EXPECT_FALSE(popup.isHidden());

    popup.hideBlocker.Remove(tutorial);
    EXPECT_TRUE(button.interactable());
    engine.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.f);
    popup.hideBlocker.Add(tutorial);
    // Stops the shrink partway, so the button must grow back from a scale between 0 and 1.
    engine.StepSeconds(0.1);
    popup.hideBlocker.Remove(tutorial);  // kills the shrink where it stands
    engine.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.f);
    Tap(button.sceneObject());
    EXPECT_TRUE(popup.isHidden());

    // Switched off: it follows the popup no more.
    engine.StepSeconds(0.3);
    // The popup is hidden again by now, so a new block must leave the button as the last Remove
    // set it.
    popup.hideBlocker.Add(tutorial);
    EXPECT_TRUE(button.interactable());
}
