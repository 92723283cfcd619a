/*
 * Checks how the HUD fades its items out and in while senders hold it hidden. The fixture builds a
 * level with the HUD and two items, lets the container inject and initialize them, and then
 * switches the level on. The tests call Hide and Show with different senders, step the time, and
 * read each item's canvas group alpha, the blocker count and the number of live tweens.
 */
#include <gtest/gtest.h>

#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/UI/Menus/HudItem.h"
#include "Platform/Core/Engine.h"
#include "Platform/Tweening/Tweens.h"

using Marvek::Core::UI::Menus::Hud;
using Marvek::Core::UI::Menus::HudItem;
using Platform::SceneObject;
using Platform::Tweening::Tweens;

namespace {

// Has no content, since the HUD only needs distinct objects to tell its holders apart.
class Sender : public Platform::Object {
    PLATFORM_OBJECT(Sender, Platform::Object)
};

// A level with the HUD and two items, injected and initialized by its container.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& level = engine.Build("level", [](SceneObject& root) {
            root.SetActive(false);
            auto& c = root.AddComponent<CoreSdk::Core::Modules::SceneModulesContainer>();
            // The items are added after the level is built, so the container must wait for the
            // explicit Run() in SetUp.
            c._autoRun = false;
            c._scope = {Platform::Ref<Platform::Transform>(&root.transform())};
            root.AddComponent<Hud>();
        });
        a = &MakeItem(level, "coins");
        b = &MakeItem(level, "perks");
        level.GetComponent<CoreSdk::Core::Modules::SceneModulesContainer>()->Run();
        level.SetActive(true);
        hud = level.GetComponent<Hud>();
    }
    static HudItem& MakeItem(SceneObject& parent, const char* name) {
        SceneObject& o = SceneObject::CreateChild(parent, name, true);
        o.AddComponent<Platform::CanvasGroup>();
        return o.AddComponent<HudItem>();
    }
    static float Alpha(HudItem* item) { return item->canvasGroup()->alpha(); }

    Platform::Engine engine;
    Hud* hud = nullptr;
    HudItem* a = nullptr;
    HudItem* b = nullptr;
    Sender levelEnd, renovation;
};

}  // namespace

TEST_F(HudTest, StaysHiddenWhileAnySenderHoldsItAndFadesBackWhenTheLastLeaves) {
    ASSERT_EQ(hud->items().size(), 2u) << "items register at level start";
    hud->Hide(levelEnd);
    hud->Hide(renovation);
    // Just over the 0.5 s that a fade takes.
    engine.StepSeconds(0.51);
    EXPECT_FLOAT_EQ(Alpha(a), 0.f);
    EXPECT_FLOAT_EQ(Alpha(b), 0.f);
    hud->Show(levelEnd);
    engine.StepSeconds(0.6);
    EXPECT_TRUE(hud->isHide());
    EXPECT_FLOAT_EQ(Alpha(a), 0.f) << "the renovation still holds it";

    hud->Show(renovation);
    // The state changes within the call; the alpha follows over the next half second.
    EXPECT_FALSE(hud->isHide());
    engine.StepSeconds(0.25);
    EXPECT_GT(Alpha(a), 0.f);
    EXPECT_LT(Alpha(a), 1.f);
    engine.StepSeconds(0.26);
    EXPECT_FLOAT_EQ(Alpha(a), 1.f) << "in over 0.5 s";
    EXPECT_FLOAT_EQ(Alpha(b), 1.f);
}

TEST_F(HudTest, ASecondHideBySameSenderAddsNothingAndOneShowReleasesIt) {
    hud->Hide(levelEnd);
    // The count after the first Hide is the reference: a repeated Hide must leave it unchanged.
    const int fades = Tweens::activeCount();
    hud->Hide(levelEnd);
    EXPECT_EQ(Tweens::activeCount(), fades) << "no second fade";
    EXPECT_EQ(hud->showBlocker().blockersCount(), 1);
    engine.StepSeconds(0.6);
    hud->Show(levelEnd);
    engine.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Alpha(a), 1.f);
}

TEST_F(HudTest, FadesRunSideBySideAndAShowWithoutHideFadesIn) {
    // Set by hand to a value between the ends, so the check shows that Show fades in even when
    // nobody had hidden the HUD.
    a->canvasGroup()->alpha(0.3f);
    hud->Show(levelEnd);
    engine.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Alpha(a), 1.f);

    hud->Hide(levelEnd);
    engine.StepSeconds(0.25);
    hud->Show(levelEnd);
    // Two items, each with a fade-out that is half done and a new fade-in: 2 * 2 = 4.
    EXPECT_EQ(Tweens::activeCount(), 4) << "the fade-in does not stop the fade-out";
    // The fade-out ends 0.25 s after the Show and the fade-in after 0.5 s, so from then on the
    // fade-in alone sets the alpha and it ends at 1.
    engine.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Alpha(a), 1.f) << "the later fade writes last";
}

TEST_F(HudTest, AnItemAddedWhileHiddenKeepsItsAlphaUntilTheNextFadeAndStrayItemsAreHarmless) {
    hud->Hide(levelEnd);
    engine.StepSeconds(0.6);
    SceneObject& late = SceneObject::Create("late");
    late.AddComponent<Platform::CanvasGroup>().alpha(0.8f);
    HudItem& item = late.AddComponent<HudItem>();
    // This item is created outside the level, so its HUD is set by hand and Initialize is called
    // directly.
    item.hud = Platform::Ref<Hud>(hud);
    item.Initialize();
    item.Initialize();
    EXPECT_EQ(hud->items().size(), 3u) << "registered once";
    // Longer than a fade: had registering started one towards the hidden state, the alpha would
    // have left 0.8.
    engine.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(item.canvasGroup()->alpha(), 0.8f);
    hud->Show(levelEnd);
    engine.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(item.canvasGroup()->alpha(), 1.f);

    // No HUD and no canvas group: quietly nothing.
    HudItem& stray = SceneObject::Create("stray").AddComponent<HudItem>();
    // First without a HUD, then with a HUD but no canvas group. The Hide that follows must get
    // past this item; the test passes if nothing throws or crashes.
    stray.Initialize();
    stray.hud = Platform::Ref<Hud>(hud);
    stray.Initialize();
    hud->Hide(levelEnd);
    engine.StepSeconds(0.6);
}
