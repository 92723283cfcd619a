/*
 * Checks a popup from its reset at initialization through show and hide, along with the storage
 * that finds and holds popups, the pause component and the guard. Most tests place popups, call
 * Start and then advance time by hand, so that a transition can be observed at a chosen instant.
 * Stepping 0.4 s outlasts a default show of 0.35 s, and 0.3 s outlasts a default hide. A popup
 * stops being hidden as soon as a show is accepted and is hidden again as soon as a hide is, which
 * is why isHidden is checked right after the call, before the animation ends.
 */
#include <gtest/gtest.h>

#include "CoreSdk/Core/UI/Popups/PopupGuard.h"
#include "CoreSdk/Core/UI/Popups/PopupPause.h"
#include "Platform/Tweening/Tweens.h"
#include "PopupFixture.h"

using namespace PopupTest;
using Marvek::Core::UI::Popups::BasePopup;
using Marvek::Core::UI::Popups::DefaultPopup;
using Marvek::Core::UI::Popups::PopupStorage;
using Platform::SceneObject;

namespace {

// Carries no data. Blockers tell senders apart by object, so two instances are two separate holds.
class Sender : public Platform::Object {
    PLATFORM_OBJECT(Sender, Platform::Object)
};

namespace Deep::Inside {
// Sits several namespaces deep, so an id that stripped only the outermost qualifier would still
// fail the lookup by plain class name.
class LevelCompletePopup : public Marvek::Core::UI::Popups::TypePopup {
    PLATFORM_OBJECT(LevelCompletePopup, Marvek::Core::UI::Popups::TypePopup)
};
}  // namespace Deep::Inside

using PopupsTest = PopupsFixture;

bool ContentOn(const BasePopup& p) {
    return p._content->activeSelf();
}
float BodyAlpha(const BasePopup& p) {
    return p._graphic->alpha();
}
// Dereferences the backdrop, so it is only for popups made with the overlay argument left true.
float OverlayAlpha(const BasePopup& p) {
    return p._overlay->alpha();
}

}  // namespace

TEST_F(PopupsTest, InitializeResetsHiddenAfterEveryInitInitializerAndAnnouncesTheStorageHide) {
    LogPopup& popup = MakePopup("popup");
    // Content on and body partly visible are the opposite of the hidden state, so the checks after
    // Start prove that the reset writes that state and does not merely find it there.
    popup._content->SetActive(true);
    popup._graphic->alpha(0.7f);
    SceneObject::CreateChild(*level, "late init").AddComponent<EarlyInitializer>();
    std::vector<std::string> storageHides;
    Start();
    // Scanned before the Init initializer, initialized after it; OnHideStart is not called.
    EXPECT_EQ(Take(), (Log{"late init Initialize", "popup hideStarted", "popup OnHideComplete",
                           "popup hideCompleted", "popup OnInit"}));
    EXPECT_TRUE(popup.isHidden());
    EXPECT_FALSE(ContentOn(popup));
    EXPECT_EQ(BodyAlpha(popup), 0.f);
    EXPECT_EQ(OverlayAlpha(popup), 0.f);
    ASSERT_EQ(storage().popups.size(), 1u);
    // This single dispatch comes from the reset. The show and hide test relies on it too: its
    // count is still 1 after an animated hide.
    EXPECT_EQ(storage().onHide.dispatchCount(), 1) << "the reset hide announces itself on the storage";
}

TEST_F(PopupsTest, ShowAndHideRunTheirSequencesAndAnnounceEachMomentOnce) {
    LogPopup& popup = MakePopup("popup");
    Start();
    Take();
    BasePopup* shown = nullptr;
    // Keeps the last popup announced and is read only after the show has completed, so it proves
    // which popup was announced but not at which moment.
    storage().onShow.On([&shown](BasePopup* p) { shown = p; });

    popup.Show();
    EXPECT_EQ(Take(), (Log{"popup OnShowStart", "popup showStarted"}));
    EXPECT_FALSE(popup.isHidden());
    EXPECT_TRUE(ContentOn(popup));
    popup.Show();
    EXPECT_TRUE(Take().empty()) << "a second show while shown does nothing";

    // At 0.16 s the 0.15 s body fade is over, the 0.2 s backdrop fade has 0.04 s left and the
    // punch is still running, so one instant tells the three tweens apart.
    engine.StepSeconds(0.16);
    EXPECT_FLOAT_EQ(BodyAlpha(popup), 1.f) << "the body fades in over 0.15 s";
    EXPECT_LT(OverlayAlpha(popup), 1.f) << "the backdrop takes 0.2 s";
    EXPECT_NE(popup._graphic->transform().localScale(), glm::vec3(1.f)) << "the body is punched";
    // Brings the total to 0.31 s: both fades are done but the 0.35 s sequence is not, so no
    // completion may be logged yet. The next step reaches 0.37 s, just past the end.
    engine.StepSeconds(0.15);
    EXPECT_FLOAT_EQ(OverlayAlpha(popup), 1.f);
    EXPECT_TRUE(Take().empty()) << "the punch makes the show 0.35 s long";
    engine.StepSeconds(0.06);
    EXPECT_EQ(Take(), (Log{"popup OnShowComplete", "popup showCompleted"}));
    EXPECT_EQ(shown, &popup);
    EXPECT_EQ(popup._graphic->transform().localScale(), glm::vec3(1.f));

    popup.Hide();
    EXPECT_EQ(Take(), (Log{"popup OnHideStart", "popup hideStarted"}));
    EXPECT_TRUE(popup.isHidden());
    popup.Hide();
    EXPECT_TRUE(Take().empty()) << "a second hide does nothing";
    // At 0.17 s the backdrop is already gone while the hide still runs. The following step reaches
    // 0.22 s, so the completion has to fall between these two points.
    engine.StepSeconds(0.17);
    EXPECT_TRUE(ContentOn(popup)) << "the content stays on until the hide completes";
    EXPECT_FLOAT_EQ(OverlayAlpha(popup), 0.f);
    engine.StepSeconds(0.05);
    EXPECT_EQ(Take(), (Log{"popup OnHideComplete", "popup hideCompleted"}));
    EXPECT_FALSE(ContentOn(popup));
    EXPECT_FLOAT_EQ(BodyAlpha(popup), 0.f);
    EXPECT_EQ(storage().onHide.dispatchCount(), 1)
        << "an animated hide does not announce itself on the storage";
}

TEST_F(PopupsTest, AReverseCallMidTransitionKillsItWithoutItsCompletion) {
    LogPopup& popup = MakePopup("popup");
    Start();
    Take();

    // The hide arrives 0.1 s into a 0.35 s show. The 0.5 s stepped afterwards would let a
    // surviving show finish as well, so the missing "OnShowComplete" means it was killed and is
    // not merely late.
    popup.Show();
    engine.StepSeconds(0.1);
    popup.Hide();
    EXPECT_EQ(popup._graphic->transform().localScale(), glm::vec3(1.f)) << "the killed punch resets the body";
    engine.StepSeconds(0.5);
    EXPECT_EQ(Take(), (Log{"popup OnShowStart", "popup showStarted", "popup OnHideStart", "popup hideStarted",
                           "popup OnHideComplete", "popup hideCompleted"}));
    EXPECT_FALSE(ContentOn(popup));

    popup.Show();
    engine.StepSeconds(0.4);
    // Now the other direction: a completed show, then a hide cut off after 0.1 s. The 0.5 s that
    // follow are longer than a whole hide, so one still running would have switched the content
    // off by the final check.
    popup.Hide();
    engine.StepSeconds(0.1);
    popup.Show();
    EXPECT_TRUE(ContentOn(popup));
    engine.StepSeconds(0.5);
    EXPECT_EQ(Take(),
              (Log{"popup OnShowStart", "popup showStarted", "popup OnShowComplete", "popup showCompleted",
                   "popup OnHideStart", "popup hideStarted", "popup OnShowStart", "popup showStarted",
                   "popup OnShowComplete", "popup showCompleted"}));
    EXPECT_TRUE(ContentOn(popup)) << "the killed hide never switches the content off";
    EXPECT_FLOAT_EQ(BodyAlpha(popup), 1.f);
}

TEST_F(PopupsTest, BlockersHoldThePopupHiddenOrOpenWhileAnySenderRemains) {
    LogPopup& popup = MakePopup("popup");
    Start();
    Sender tutorial, guard;

    // Two holds at once: removing the first must not free the popup, and removing the second must
    // not replay the two shows refused in between. Only the later explicit call opens it.
    popup.showBlocker.Add(tutorial);
    popup.showBlocker.Add(guard);
    popup.Show();
    popup.showBlocker.Remove(tutorial);
    popup.Show();
    EXPECT_TRUE(popup.isHidden()) << "one sender still holds it hidden";
    popup.showBlocker.Remove(guard);
    EXPECT_TRUE(popup.isHidden()) << "a refused show is not remembered";
    popup.Show();
    EXPECT_FALSE(popup.isHidden());
    engine.StepSeconds(0.4);

    popup.hideBlocker.Add(tutorial);
    popup.Hide();
    // A wait makes the storage hide open popups, a second route to hiding that the hide blocker
    // has to stop as well. The awaited popup is never shown, so the storage's block lasts to the
    // end of the test.
    storage().WaitFor(MakePopup("other"));
    EXPECT_FALSE(popup.isHidden()) << "held open through Hide and the storage's block";
    popup.hideBlocker.Remove(tutorial);
    popup.Hide();
    EXPECT_TRUE(popup.isHidden());
}

TEST_F(PopupsTest, WaitForLetsOnlyTheAwaitedPopupsShowUntilEachHasStartedShowing) {
    LogPopup& a = MakePopup("a");
    LogPopup& b = MakePopup("b");
    LogPopup& held = MakePopup("held");
    LogPopup& p = MakePopup("p");
    LogPopup& q = MakePopup("q");
    Start();
    Sender tutorial;
    a.Show();
    b.Show();
    held.Show();
    engine.StepSeconds(0.4);
    // Added while the popup is already open, so the storage's attempt to hide it has something to
    // refuse.
    held.hideBlocker.Add(tutorial);
    // Subscribed before the first wait, so both waits are counted: the first raises the block and
    // announces it, the second finds it already raised.
    int blocks = 0;
    storage().showBlocker.onBlock.On([&blocks] { ++blocks; });

    storage().WaitFor(p);
    EXPECT_TRUE(a.isHidden());
    EXPECT_TRUE(b.isHidden());
    EXPECT_FALSE(held.isHidden()) << "a hide-blocked popup stays open";
    storage().WaitFor(q);
    EXPECT_EQ(blocks, 1) << "a second wait adds to the block without a new announcement";
    // Lets the hides of both popups finish, so the refusals below concern popups fully at rest.
    engine.StepSeconds(0.3);

    a.Show();
    EXPECT_TRUE(a.isHidden()) << "refused while the block lasts";
    bool aShownFromP = false;
    // The attempt is made from inside the start signal, the earliest point at which a release
    // could show. Starting p ends only the wait for p, so the one for q still refuses the show.
    p.showStarted.On([&] {
        a.Show();
        aShownFromP = !a.isHidden();
    });
    p.Show();
    EXPECT_FALSE(p.isHidden());
    EXPECT_FALSE(aShownFromP) << "q is still awaited";
    q.Show();
    EXPECT_FALSE(q.isHidden());
    b.Show();
    EXPECT_FALSE(b.isHidden()) << "free again once every awaited popup started showing";
    EXPECT_TRUE(storage().exceptions().empty());

    // With a single wait, the release comes inside the awaited popup's start.
    p.Hide();
    engine.StepSeconds(0.3);
    storage().WaitFor(p);
    bool aShownAfterRelease = false;
    // The earlier handler on this signal is still subscribed and also tries to show the same
    // popup. That does not disturb the result: once one attempt gets through, a repeated show
    // changes nothing and the popup reads as shown.
    p.showStarted.On([&] {
        a.Show();
        aShownAfterRelease = !a.isHidden();
    });
    p.Show();
    EXPECT_TRUE(aShownAfterRelease);
}

TEST_F(PopupsTest, AnAwaitedPopupDestroyedBeforeItShowedReleasesItsWait) {
    LogPopup& gone = MakePopup("gone");
    LogPopup& kept = MakePopup("kept");
    LogPopup& other = MakePopup("other");
    Start();
    storage().WaitFor(gone);
    storage().WaitFor(kept);
    // The frame after the call gives the destruction and the release of its wait time to run. Of
    // the two exceptions only the one for the live popup may remain, which the size of 1 below
    // confirms.
    Platform::Destroy(gone.sceneObject());
    engine.Step();
    other.Show();
    EXPECT_TRUE(other.isHidden()) << "the wait for the live popup still holds";
    ASSERT_EQ(storage().exceptions().size(), 1u);

    Platform::Destroy(kept.sceneObject());
    engine.Step();
    EXPECT_FALSE(storage().showBlocker.isBlocked());
    EXPECT_TRUE(storage().exceptions().empty());
    other.Show();
    EXPECT_FALSE(other.isHidden()) << "nothing is held once every awaited popup is gone";
}

TEST_F(PopupsTest, APopupThatKeepsOpenOnWaitsStaysOpenButCannotReopenWhileHeld) {
    LogPopup& choice = MakePopup("choice");
    // The flag only exempts the popup from being hidden when a wait begins. An explicit Hide still
    // works on it, and after that the block refuses its show as usual.
    choice._keepOpenOnWait = true;
    LogPopup& plain = MakePopup("plain");
    LogPopup& awaited = MakePopup("awaited");
    Start();
    choice.Show();
    plain.Show();
    storage().WaitFor(awaited);
    EXPECT_FALSE(choice.isHidden()) << "an open choice is not taken away";
    EXPECT_TRUE(plain.isHidden());
    choice.Hide();
    engine.StepSeconds(0.3);
    choice.Show();
    EXPECT_TRUE(choice.isHidden()) << "held back from opening again like any other";
}

TEST_F(PopupsTest, GetFindsTheFirstLiveScreenPopupByTypeOrIdAndNeverAWorldPopup) {
    LogPopup& world = MakePopup("world");
    world._world = true;
    LogPopup& first = MakePopup("first");
    OtherPopup& other = MakePopup<OtherPopup>("other");
    LogPopup& second = MakePopup("second");
    auto& named = MakePopup<DefaultPopup>("named");
    named._id = "Shop";
    auto& complete = MakePopup<Deep::Inside::LevelCompletePopup>("complete");
    auto& unbound = MakePopup("unbound");
    unbound._bind = false;
    Start();

    // Seven popups are made: one world popup, one unbound popup and five screen popups, which
    // gives the two sizes checked here.
    EXPECT_EQ(storage().worldPopups.size(), 1u);
    EXPECT_EQ(storage().popups.size(), 5u) << "an unbound popup is not registered";
    // OtherPopup derives from LogPopup, so three registered popups match this type, and the result
    // depends on registration order, which here follows creation order.
    EXPECT_EQ(storage().Get<LogPopup>(), &first) << "the first registered match";
    EXPECT_EQ(storage().Get<OtherPopup>(), &other);
    EXPECT_EQ(storage().Get<Marvek::Core::UI::Popups::TypePopup>(), &first);
    EXPECT_EQ(complete.id(), "LevelCompletePopup") << "the class name without its namespace";
    EXPECT_EQ(storage().Get("LevelCompletePopup"), &complete);
    EXPECT_EQ(storage().Get("Shop"), &named);
    EXPECT_EQ(storage().Get("shop"), nullptr) << "ids compare case-sensitively";
    EXPECT_EQ(storage().Get("LogPopup"), &first);
    BasePopup* found = nullptr;
    EXPECT_FALSE(storage().TryGet("Missing", found));
    DefaultPopup* byType = nullptr;
    EXPECT_TRUE(storage().TryGet<DefaultPopup>(byType));
    EXPECT_EQ(byType, &named);

    // A destroyed popup is passed over.
    first.sceneObject().Destroy();
    engine.Step();
    // The two lookups now part. By type the derived popup matches and was registered before the
    // second LogPopup; by id it is passed over, because its id comes from its own class name.
    EXPECT_EQ(storage().Get<LogPopup>(), &other);
    EXPECT_EQ(storage().Get("LogPopup"), &second);
}

TEST_F(PopupsTest, HideAllWorldPopupsHidesTheShownWorldPopupsOnly) {
    LogPopup& screen = MakePopup("screen");
    LogPopup& w1 = MakePopup("w1");
    LogPopup& w2 = MakePopup("w2");
    LogPopup& w3 = MakePopup("w3");
    LogPopup& held = MakePopup("held");
    // Set before Start, because popups are registered as world or screen popups while it runs.
    for (LogPopup* p : {&w1, &w2, &w3, &held}) p->_world = true;
    Start();
    Sender tutorial;
    for (LogPopup* p : {&screen, &w1, &w3, &held}) p->Show();
    // Added only after the show, so this popup is open and stays open solely because its hide is
    // blocked.
    held.hideBlocker.Add(tutorial);
    engine.StepSeconds(0.4);
    Take();

    storage().HideAllWorldPopups();
    // The log says more than the state checks below: the popup that was never shown gets no hide
    // hook at all, and neither does the blocked one.
    EXPECT_EQ(Take(), (Log{"w1 OnHideStart", "w1 hideStarted", "w3 OnHideStart", "w3 hideStarted"}));
    EXPECT_FALSE(screen.isHidden());
    EXPECT_FALSE(held.isHidden());
    EXPECT_TRUE(w2.isHidden());
}

TEST_F(PopupsTest, PopupPauseHoldsTheLevelPausedFromShowStartToHideEnd) {
    LogPopup& a = MakePopup("a");
    LogPopup& b = MakePopup("b");
    a.sceneObject().AddComponent<Marvek::Core::UI::Popups::PopupPause>();
    b.sceneObject().AddComponent<Marvek::Core::UI::Popups::PopupPause>();
    Start();
    EXPECT_FALSE(pause().isPaused()) << "the reset hide at initialization holds nothing";

    a.Show();
    EXPECT_TRUE(pause().isPaused());
    b.Show();
    engine.StepSeconds(0.4);
    // The first popup is shown, hidden for 0.1 s and shown again before its hide ends. Pausing
    // twice under one sender must count once, or the later completed hide would leave a hold
    // behind and the count below would be 2.
    a.Hide();
    engine.StepSeconds(0.1);
    a.Show();  // kills the hide: the pause stays held under the same sender
    engine.StepSeconds(0.4);
    a.Hide();
    engine.StepSeconds(0.3);
    EXPECT_TRUE(pause().isPaused()) << "b still holds it";
    EXPECT_EQ(pause().pausers.blockersCount(), 1);
    b.Hide();
    // 0.1 s lies inside the hide, so the pause must still hold. With the next 0.15 s the total is
    // 0.25 s, past the end of the hide, and the last hold is gone.
    engine.StepSeconds(0.1);
    EXPECT_TRUE(pause().isPaused()) << "until b completes its hide";
    engine.StepSeconds(0.15);
    EXPECT_FALSE(pause().isPaused());
}

TEST_F(PopupsTest, ABodyWithoutItsFadeIsStillShownAndAnEmptyShowCompletesOnTheNextUpdate) {
    LogPopup& bare = MakePopup("bare", false);
    // Without backdrop, fade and punch the show has nothing to animate. Its completion must still
    // arrive, and a single frame is enough for it.
    bare._fadeContent = false;
    bare._punchZoom = false;
    Start();
    Take();
    bare.Show();
    EXPECT_FLOAT_EQ(BodyAlpha(bare), 1.f) << "raised at once";
    engine.Step();
    EXPECT_EQ(Take(),
              (Log{"bare OnShowStart", "bare showStarted", "bare OnShowComplete", "bare showCompleted"}));
    // The hide takes the body down to 0 even with the content fade off, so the next show has to
    // raise it again and cannot count on the value left by the first.
    bare.Hide();
    engine.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(BodyAlpha(bare), 0.f);
    bare.Show();
    EXPECT_FLOAT_EQ(BodyAlpha(bare), 1.f) << "also after a hide";
}

TEST_F(PopupsTest, IndependentPopupsRunOnUnscaledTime) {
    LogPopup& popup = MakePopup("popup");
    popup.isIndependentTweensUpdate = true;
    LogPopup& scaled = MakePopup("scaled");
    Start();
    Take();
    // Scaled time stands still from here on. Thirty frames complete the show that runs on unscaled
    // time, while the other popup logs its start and nothing more.
    engine.timeScale(0.f);
    popup.Show();
    scaled.Show();
    engine.StepFrames(30);
    EXPECT_EQ(Take(), (Log{"popup OnShowStart", "popup showStarted", "scaled OnShowStart",
                           "scaled showStarted", "popup OnShowComplete", "popup showCompleted"}));
    popup.Hide();
    engine.StepFrames(30);
    EXPECT_FALSE(ContentOn(popup));
}

TEST_F(PopupsTest, WithoutAStoragePopupsStillShowAndHide) {
    // Created outside the level, and Start is never called, so no container reaches the popup and
    // no storage exists. Initialize therefore has to be called by hand.
    Platform::SceneObject& loose = Platform::SceneObject::Create("loose", nullptr, true);
    LogPopup& popup = MakePopup("popup", true, &loose);
    popup.Initialize();
    EXPECT_EQ(popup.popupStorage.get(), nullptr);
    popup.Show();
    engine.StepSeconds(0.4);
    EXPECT_FALSE(popup.isHidden());
    popup.Hide();
    engine.StepSeconds(0.3);
    EXPECT_FALSE(ContentOn(popup));
}

TEST_F(PopupsTest, ADestroyedPopupIsNeverWrittenToByItsRunningSequences) {
    LogPopup& hiding = MakePopup("hiding");
    LogPopup& showing = MakePopup("showing");
    Start();
    hiding.Show();
    engine.StepSeconds(0.4);
    hiding.Hide();
    // One popup is in the middle of a hide and the other in the middle of a show, so both kinds of
    // sequence are running when the objects are destroyed.
    showing.Show();
    engine.StepSeconds(0.1);
    // Empties the log of the starts, so that anything found in it at the end must have been
    // written after the destruction.
    Take();
    hiding.sceneObject().Destroy();
    showing.sceneObject().Destroy();
    engine.Step();
    EXPECT_EQ(Platform::Tweening::Tweens::activeCount(), 0) << "both sequences go with their popup";
    engine.StepSeconds(0.5);
    EXPECT_TRUE(Take().empty()) << "no completion after destruction";
}

TEST_F(PopupsTest, AHookThatReversesTheStartingTransitionHasTheLastWord) {
    LogPopup& popup = MakePopup("popup");
    Start();
    // This hide runs inside Show, at a point where the popup already counts as shown; otherwise it
    // would do nothing. Show must then not start its own sequence over the hide, or the popup
    // would end up visible and with a completion.
    popup.showStarted.On([&popup] { popup.Hide(); });
    popup.Show();
    engine.StepSeconds(0.5);
    EXPECT_TRUE(popup.isHidden());
    EXPECT_FALSE(ContentOn(popup));
    EXPECT_EQ(popup.showCompleted.dispatchCount(), 0);
}

namespace {
// Guards the storage's first OtherPopup.
class TestGuard : public Marvek::Core::UI::Popups::PopupGuard {
    PLATFORM_OBJECT(TestGuard, Marvek::Core::UI::Popups::PopupGuard)
    Platform::Ref<BasePopup> guarded;
    // Returns whatever the test put into the field, so each test chooses the guarded popup itself
    // and no storage lookup takes part.
    BasePopup* GetPopupToGuardFrom() override { return guarded.get(); }
};
}  // namespace

TEST_F(PopupsTest, AGuardHidesItsGuardedPopupWhileItsOwnIsShownAndRestoresIt) {
    LogPopup& own = MakePopup("own");
    LogPopup& guarded = MakePopup("guarded");
    own.sceneObject().AddComponent<TestGuard>().guarded = Platform::Ref<BasePopup>(&guarded);
    Start();
    guarded.Show();
    engine.StepSeconds(0.4);

    own.Show();
    EXPECT_TRUE(guarded.isHidden());
    // A direct attempt during the guard's hold, which shows that the guard blocks the popup and
    // does not just hide it once.
    guarded.Show();
    EXPECT_TRUE(guarded.isHidden()) << "held hidden by the guard";
    engine.StepSeconds(0.4);
    own.Hide();
    engine.StepSeconds(0.3);
    EXPECT_FALSE(guarded.isHidden()) << "shown again, as it was before";

    // Second round with the guarded popup hidden beforehand. The guard has to use the state it
    // found when its own popup was shown; restoring without a condition would open a popup nobody
    // had opened.
    guarded.Hide();
    engine.StepSeconds(0.3);
    own.Show();
    engine.StepSeconds(0.4);
    own.Hide();
    engine.StepSeconds(0.3);
    EXPECT_TRUE(guarded.isHidden()) << "not shown when it was hidden before";
}
