#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Views/SelectableUpgradeView.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/UpgradeSpinSfx.h"
#include "CoreSdk/Core/Fx/Effects/SoundEffect.h"
#include "CoreSdk/Core/Pool/SoundPool.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/Engine.h"

namespace {

using CoreSdk::AutoBattlers::SelectUpgrade::UpgradeSpinSfx;
using CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp;
using CoreSdk::Core::Pool::SoundPool;
using Platform::Ref;
using Platform::SceneObject;

// The popup's content with the sounds on it, at the engine's default frame time (1/60 s). Each
// sound has a clip of its own name, so the audio record tells them apart.
class UpgradeSpinSfxTest : public ::testing::Test {
protected:
    UpgradeSpinSfxTest() {
        popup = &engine.Build("popup", [](SceneObject&) {}).AddComponent<SelectUpgradePopUp>();
        content = &engine.Build("content", [](SceneObject& r) {
            r.SetActive(false);
            SceneObject::BuildChild(r, "show", [](SceneObject& s) {
                auto& source = s.AddComponent<Platform::AudioSource>();
                source.playOnAwake(false);
                source.clip(Platform::AudioClip::Create("show", 0.05));
            });
            for (const char* name : {"tick", "rarity", "stop"}) {
                SceneObject::BuildChild(r, name, [name](SceneObject& s) {
                    SceneObject::BuildChild(s, "sound", [name](SceneObject& o) {
                        auto& source = o.AddComponent<Platform::AudioSource>();
                        source.playOnAwake(false);
                        source.clip(Platform::AudioClip::Create(name, 0.05));
                        o.AddComponent<Marvek::Core::Fx::Effects::SoundEffect>();
                    });
                    s.AddComponent<SoundPool>();
                });
            }
            r.AddComponent<UpgradeSpinSfx>();
        });
        sfx = content->GetComponent<UpgradeSpinSfx>();
        sfx->_upgradePopUp = Ref<SelectUpgradePopUp>(popup);
        popup->_content = Ref<SceneObject>(content);
        sfx->_showSound =
            Ref<Platform::AudioSource>(content->GetChild(0).GetComponent<Platform::AudioSource>());
        sfx->_spinSound = Ref<SoundPool>(content->GetChild(1).GetComponent<SoundPool>());
        sfx->_upgradeRowSound = Ref<SoundPool>(content->GetChild(2).GetComponent<SoundPool>());
        sfx->_itemSpinCompleteSound = Ref<SoundPool>(content->GetChild(3).GetComponent<SoundPool>());
        sfx->_tickInterval = 0.1f;
        sfx->_spinDuration = 1.f;
        sfx->_spinSpeedCurve = Platform::Math::AnimationCurve::Constant(0.f, 1.f, 1.f);
    }

    // The frames at which `clip` was played, in order.
    std::vector<long> Plays(const std::string& clip) {
        std::vector<long> frames;
        for (const auto& r : engine.System<Platform::AudioSystem>().record()) {
            if (r.action == Platform::AudioAction::Play && r.clip == clip) frames.push_back(r.frame);
        }
        return frames;
    }

    Platform::Engine engine;
    SelectUpgradePopUp* popup = nullptr;
    SceneObject* content = nullptr;
    UpgradeSpinSfx* sfx = nullptr;
};

// A 1 s spin at a 0.1 s interval and a constant curve of 1: the start sound, then a tick every
// sixth frame, ten in all. The 60th frame's sum of 1/60 s in single precision is just below 1 s,
// so one more frame runs and adds nothing.
TEST_F(UpgradeSpinSfxTest, ASpinTicksAtItsIntervalForItsDurationAndOnlyOnce) {
    content->SetActive(true);
    content->SetActive(false);
    EXPECT_TRUE(Plays("show").empty()) << "the panel on while the popup is hidden (the level's build)";
    popup->ShowInternal();
    EXPECT_EQ(Plays("show").size(), 1u);
    engine.Step();
    const long start = Platform::Time::frameCount();
    popup->onRotateStart.Dispatch();
    EXPECT_TRUE(sfx->spinning());
    engine.StepFrames(3);
    popup->onRotateStart.Dispatch();  // a second start while it runs changes nothing
    engine.StepSeconds(2.0);
    EXPECT_FALSE(sfx->spinning());

    std::vector<long> expected{start};
    for (long k = 1; k <= 10; ++k) expected.push_back(start + 6 * k);
    EXPECT_EQ(Plays("tick"), expected);

    // The end of the reels stops the ticks at once.
    engine.System<Platform::AudioSystem>().ClearRecord();
    popup->onRotateStart.Dispatch();
    engine.StepFrames(13);
    popup->onRotateEnd.Dispatch();
    EXPECT_FALSE(sfx->spinning());
    engine.StepSeconds(1.0);
    EXPECT_EQ(Plays("tick").size(), 3u) << "the start and the ticks of frames 6 and 12";
}

// Switching the content off mid-spin ends the routine and clears its handle: the next show's
// spin ticks again, and every show plays the show sound.
TEST_F(UpgradeSpinSfxTest, ASpinCutByASwitchOffDoesNotBlockTheNextOne) {
    popup->ShowInternal();
    popup->onRotateStart.Dispatch();
    engine.StepFrames(7);
    popup->ForceHide();
    EXPECT_FALSE(sfx->spinning());
    popup->onRotateStart.Dispatch();
    EXPECT_FALSE(sfx->spinning()) << "switched off, it listens to nothing";
    engine.StepSeconds(1.0);
    EXPECT_EQ(Plays("tick").size(), 2u);

    popup->ShowInternal();
    EXPECT_EQ(Plays("show").size(), 2u);
    popup->onRotateStart.Dispatch();
    EXPECT_TRUE(sfx->spinning());
    engine.StepSeconds(2.0);
    EXPECT_EQ(Plays("tick").size(), 2u + 11u);
}

// Each card's rarity raises and reel end play their sounds while the panel is on.
TEST_F(UpgradeSpinSfxTest, ACardsRarityRaisesAndReelEndPlayTheirSoundsWhileSwitchedOn) {
    namespace Scripts = CoreSdk::AutoBattlers::SelectUpgrade::Scripts;
    SceneObject& cardObject = engine.Build("card", [](SceneObject& o) {
        auto& view = o.AddComponent<Scripts::SelectableUpgradeView>();
        view._selectableUpgradeViewRotator = Ref<Scripts::Views::SelectableUpgradeViewRotator>(
            &o.AddComponent<Scripts::Views::SelectableUpgradeViewRotator>());
    });
    auto* card = cardObject.GetComponent<Scripts::SelectableUpgradeView>();
    popup->_upgradeViews.emplace_back(card);
    Scripts::Views::SelectableUpgradeViewRotator& rotator = *card->rotator();

    popup->ShowInternal();
    rotator.onRarityUpgrade.Dispatch();
    rotator.onRarityUpgrade.Dispatch();
    rotator.onComplete.Dispatch();
    EXPECT_EQ(Plays("rarity").size(), 2u);
    EXPECT_EQ(Plays("stop").size(), 1u);

    popup->ForceHide();
    rotator.onRarityUpgrade.Dispatch();
    rotator.onComplete.Dispatch();
    EXPECT_EQ(Plays("rarity").size(), 2u);
    EXPECT_EQ(Plays("stop").size(), 1u);

    popup->ShowInternal();  // watched once per switch-on, not once more per show
    rotator.onComplete.Dispatch();
    EXPECT_EQ(Plays("stop").size(), 2u);
}

}  // namespace
