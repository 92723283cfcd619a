/*
 * Starts timed boosts by dispatching the button's onBoostStart directly, and checks that the view
 * shows, counts down, hides at the end and ignores a boost while its object is off.
 */
#include <gtest/gtest.h>

#include "CoreSdk/Core/Models/DelayModel.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "GameCore/Game/Scripts/Boosters/PerksButton.h"
#include "GameCore/Game/Scripts/Boosters/SpeedBoosterView.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"

namespace {

using Game::Boosters::PerksButton;
using Game::Boosters::SpeedBoosterView;
using Platform::Ref;
using Platform::SceneObject;

// No boost is timed yet, so the view waits hidden; a timed one would show its whole seconds left.
TEST(SpeedBoosterView, ShowsTheSecondsLeftOfATimedBoostAndHidesAtItsEnd) {
    Platform::Engine engine;
    auto& button = SceneObject::Create("perks").AddComponent<PerksButton>();
    SceneObject& o = SceneObject::Create("timer");
    o.SetActive(false);
    auto& presenter = o.AddComponent<CoreSdk::Core::Views::ViewPresenter>();
    auto& text = o.AddComponent<Platform::Label>();
    auto& view = o.AddComponent<SpeedBoosterView>();
    view._view = Ref(&presenter);
    view._timerText = Ref(&text);
    view.booster = Ref(&button);
    o.SetActive(true);
    engine.Step();
    EXPECT_FALSE(presenter.showed());

    // The event passes only the address, so the model has to outlive the steps that follow.
    Marvek::Core::Models::DelayModel boost(90.f);
    button.onBoostStart.Dispatch(&boost);
    EXPECT_TRUE(presenter.showed());
    engine.StepSeconds(25.5);
    // After 25.5 of 90 s there are 64.5 left, shown as the whole 64, which is 1:04.
    EXPECT_EQ(text.text(), "1:04");
    // This makes 90.5 s in all, just past the end of the boost.
    engine.StepSeconds(65.0);
    EXPECT_FALSE(presenter.showed());

    o.SetActive(false);
    Marvek::Core::Models::DelayModel unheard(5.f);
    button.onBoostStart.Dispatch(&unheard);
    EXPECT_FALSE(presenter.showed()) << "deaf while switched off";
}

}  // namespace
