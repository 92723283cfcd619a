/*
 * Adds the wave perk giver, the HUD bar that shows progress to the next perk, and the sounds of
 * the perk popup. BuildWavePerks creates the giver and the bar under the level without linking one
 * to the other, then hands over to BuildPerkSounds. That step looks up a popup already in the
 * level and hangs an audio tree on its content, with timings from the level data and clips named
 * here.
 */
#include "GameCore/Game/Loading/Levels/WavePerksBuilder.h"

#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"

#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/UpgradeSpinSfx.h"
#include "CoreSdk/Core/Fx/Effects/SoundEffect.h"
#include "CoreSdk/Core/Pool/SoundPool.h"
#include "CoreSdk/Core/UI/Sliders/ImageSlider.h"
#include "GameCore/Game/Scripts/Combat/Waves/WavePerkGiver.h"
#include "GameCore/Game/Scripts/Combat/Waves/WavePerkProgressSlider.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

namespace GameCore::Game::Loading::Levels {

namespace {

using Platform::Ref;
using Platform::SceneObject;
namespace Waves = Scripts::Combat::Waves;

// Builds a pool object with one "Sound" child, an audio source plus its effect, and then adds the
// pool component, so the child is in place first. Name and length are captured by value, and the
// same name serves both the pool object and its clip. The returned reference belongs to the scene
// object.
CoreSdk::Core::Pool::SoundPool& SoundPoolChild(SceneObject& parent, const std::string& name, double length) {
    SceneObject& o = SceneObject::BuildChild(parent, name, [name, length](SceneObject& pool) {
        SceneObject::BuildChild(pool, "Sound", [name, length](SceneObject& s) {
            auto& source = s.AddComponent<Platform::AudioSource>();
            // Without this the source could sound as soon as its object becomes active, not when
            // the pool plays it.
            source.playOnAwake(false);
            source.clip(Platform::AudioClip::Create(name, length));
            s.AddComponent<Marvek::Core::Fx::Effects::SoundEffect>();
        });
        pool.AddComponent<CoreSdk::Core::Pool::SoundPool>()._startSize = 2;
    });
    return *o.GetComponent<CoreSdk::Core::Pool::SoundPool>();
}

// The perk popup's sounds, on its content so that each show plays the show sound.
void BuildPerkSounds(const LevelBuildContext& c) {
    using CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp;
    auto* popup = c.level.GetComponentInChildren<SelectUpgradePopUp>(true);
    SceneObject* content = popup ? popup->_content.get() : nullptr;
    // A level without a perk popup, or with one whose content is not set, simply gets no perk
    // sounds; the giver and the bar are already built by then.
    if (!content) return;
    const LevelData::PerkSoundsData& s = c.shopData().perkSounds;
    SceneObject& sounds = SceneObject::CreateChild(*content, "Sounds");
    SceneObject& show = SceneObject::CreateChild(sounds, "ShowSound");
    auto& showSource = show.AddComponent<Platform::AudioSource>();
    showSource.playOnAwake(false);
    showSource.clip(Platform::AudioClip::Create("PerkShow", 0.6));
    auto& sfx = sounds.AddComponent<CoreSdk::AutoBattlers::SelectUpgrade::UpgradeSpinSfx>();
    // The show sound is a single source, while the three sounds below are pools, so that repeated
    // ticks and stops can overlap instead of cutting each other off.
    sfx._showSound = Ref<Platform::AudioSource>(&showSource);
    sfx._upgradePopUp = Ref<SelectUpgradePopUp>(popup);
    sfx._spinSound = Ref<CoreSdk::Core::Pool::SoundPool>(&SoundPoolChild(sounds, "PerkTick", 0.05));
    sfx._upgradeRowSound = Ref<CoreSdk::Core::Pool::SoundPool>(&SoundPoolChild(sounds, "PerkRarity", 0.4));
    sfx._itemSpinCompleteSound =
        Ref<CoreSdk::Core::Pool::SoundPool>(&SoundPoolChild(sounds, "PerkReelStop", 0.2));
    // Both timings come from the level data, but the clip lengths above are fixed in code. A tick
    // interval below the tick clip's 0.05 makes neighbouring ticks overlap.
    sfx._tickInterval = s.tickInterval;
    sfx._spinDuration = s.spinDuration;
    // The reels slow down toward their stop, and so do the ticks.
    sfx._spinSpeedCurve = Platform::Math::AnimationCurve::Linear(0.f, 1.f, 1.f, 0.25f);
}

}  // namespace

// The perk costs go to the giver alone; the bar receives just its own slider and label.
void BuildWavePerks(const LevelBuildContext& c) {
    auto& giver = SceneObject::CreateChild(c.level, "WavePerkGiver").AddComponent<Waves::WavePerkGiver>();
    giver._levelCost = c.shopData().wavePerks.levelCost;

    SceneObject& hud = SceneObject::CreateChild(c.level, "WavePerkHud", true);
    hud.AddComponent<Platform::Canvas>();
    SceneObject& sliderObject = UiChild(hud, "WavePerkProgress", {0.f, 620.f}, {400.f, 40.f});
    auto& progress = sliderObject.AddComponent<Waves::WavePerkProgressSlider>();
    SceneObject& fillObject = UiChild(sliderObject, "Fill", {0.f, 0.f}, {400.f, 40.f});
    auto& fill = fillObject.AddComponent<Platform::Image>();
    fill.raycastTarget(false);
    // The slider component sits on the bar object and drives the image of its child. The progress
    // component then sees it through the MonoSlider base, so another slider type could be put in
    // without changing that component.
    auto& slider = sliderObject.AddComponent<Marvek::Core::UI::Sliders::ImageSlider>();
    slider._image = Ref<Platform::Image>(&fill);
    progress._slider = Ref<Marvek::Core::UI::Sliders::MonoSlider>(&slider);
    auto& label =
        UiChild(sliderObject, "Level", {-260.f, 0.f}, {120.f, 40.f}).AddComponent<Platform::Label>();
    label.alignment(Platform::TextAlignment::Center);
    progress._levelLabel = Ref<Platform::Label>(&label);

    // Runs last but needs nothing built above; what it needs is the popup, made by an earlier
    // builder.
    BuildPerkSounds(c);
}

}  // namespace GameCore::Game::Loading::Levels
