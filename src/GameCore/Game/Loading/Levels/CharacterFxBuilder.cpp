/*
 * Gives character templates their visible parts and builds the canvas for floating damage numbers.
 * AddCharacterFx first makes the model with its animator and linker, then the colorizer that
 * points at the model's renderer, then the effect players under an "Fx" child. The effect
 * components sit on the root and refer to those players, so the players are made first.
 * BuildCharacterFx works apart from this: it runs on the level, with a switched-off panel as the
 * template of a pool.
 */
#include "GameCore/Game/Loading/Levels/CharacterFxBuilder.h"

#include <memory>
#include <string>

#include "CoreSdk/Core/Animations/AnimationApplier.h"
#include "CoreSdk/Core/Animations/AnimatorLinker.h"
#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"
#include "CoreSdk/Core/Fx/Effects/ParticleEffect.h"
#include "CoreSdk/Core/UI/Elements/IconLabelDataPanel.h"
#include "CoreSdk/Idle/Scripts/Utils/CanvasWorldPositionLinker.h"
#include "GameCore/Game/Scripts/Characters/Effects/CharacterColorizer.h"
#include "GameCore/Game/Scripts/Characters/Effects/CharacterMovementEffect.h"
#include "GameCore/Game/Scripts/Characters/Effects/CharacterSpeedEffect.h"
#include "GameCore/Game/Scripts/Characters/Effects/DamageEffect.h"
#include "GameCore/Game/Scripts/Characters/Effects/DamageMessagePresenter.h"
#include "GameCore/Game/Scripts/Characters/Effects/DieEffect.h"
#include "GameCore/Game/Scripts/Characters/Effects/IdleAnimation.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Rendering/ParticleSystem.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

namespace GameCore::Game::Loading::Levels {

namespace {

using Marvek::Core::Fx::Effects::EffectPlayer;
using Platform::Ref;
using Platform::SceneObject;
namespace Chars = ::Game::Characters::Core;
namespace Math = Platform::Math;

// Names the animator parameter in two places, where it is added to the animator and where the
// applier is told what to set. Both must use the same text, or the walking speed would not reach
// the animator.
constexpr const char* kSpeedParameter = "Speed";
// Above the level's HUD, below the popups.
constexpr int kDamageNumbersSortOrder = 50;

// Runs from one colour at 0 to the other at 1. Opacity comes from the second list, which holds 1
// at both ends, so the gradient is opaque throughout.
Math::Gradient TwoColours(const glm::vec4& from, const glm::vec4& to) {
    return Math::Gradient({{from, 0.f}, {to, 1.f}}, {{1.f, 0.f}, {1.f, 1.f}});
}

Math::Gradient GradientOf(CharacterFxKind kind) {
    switch (kind) {
        case CharacterFxKind::Customer:
            return TwoColours({0.95f, 0.75f, 0.45f, 1.f}, {0.35f, 0.6f, 0.95f, 1.f});
        case CharacterFxKind::Enemy:
            return TwoColours({0.3f, 0.55f, 0.2f, 1.f}, {0.75f, 0.2f, 0.15f, 1.f});
        case CharacterFxKind::Worker:
            // Workers take the colours returned after the switch, and so would a value outside the
            // enum. Without a default label, a compiler that warns about unhandled enumerators can
            // point here when a kind is added.
            break;
    }
    return TwoColours({0.95f, 0.9f, 0.8f, 1.f}, {0.95f, 0.55f, 0.15f, 1.f});
}

// A one-shot burst (or, with `loop`, a running emission) on its own object under `parent`,
// played by an effect player there.
EffectPlayer& BurstPlayer(SceneObject& parent, const std::string& name, bool loop) {
    SceneObject& o = SceneObject::CreateChild(parent, name);
    auto& player = o.AddComponent<EffectPlayer>();
    // The particle's object is named after the player's, as in "Hit" and "HitParticle". No
    // reference is set between the two here: what ties them in this code is that the effect's
    // object is a child of the player's.
    SceneObject& burst = SceneObject::CreateChild(o, name + "Particle");
    auto& particle = burst.AddComponent<Platform::ParticleSystem>();
    particle.main().loop = loop;
    // Emission waits for the player; otherwise a template's hit and death bursts would go off as
    // soon as the character appeared.
    particle.main().playOnAwake = false;
    // A one-shot emits for half a second and its particles live half a second, so the last of them
    // is gone one second after the start.
    particle.main().duration = loop ? 1.f : 0.5f;
    particle.main().startLifetime = 0.5f;
    burst.AddComponent<Marvek::Core::Fx::Effects::ParticleEffect>();
    return player;
}

}  // namespace

void AddCharacterFx(SceneObject& root, CharacterFxKind kind, float maxSpeed) {
    SceneObject& model = SceneObject::CreateChild(root, "Model");
    auto& renderer = model.AddComponent<Platform::SkinnedMeshRenderer>();
    // One material asset for every character, as an authored one would be; the colorizer shows
    // each character's gradient through its renderer's property block.
    static const std::shared_ptr<Platform::Material> material = Platform::Material::CreateLit("Character");
    renderer.sharedMaterial(material);
    auto& animator = model.AddComponent<Platform::Animator>();
    animator.AddParameter(kSpeedParameter, Platform::AnimatorParameterType::Float);
    auto& linker = model.AddComponent<Marvek::Core::Animations::AnimatorLinker>();
    // The linker is given its animator by hand, on the line below; the speed applier further down
    // then reaches the animator through this linker.
    linker._assignManualy = true;
    linker._animator = Ref<Platform::Animator>(&animator);
    model.AddComponent<Chars::Fx::IdleAnimation>();

    auto& colorizer = root.AddComponent<Chars::CharacterColorizer>();
    colorizer._renderer = Ref<Platform::Renderer>(&renderer);
    colorizer._defaultColor = GradientOf(kind);

    SceneObject& fx = SceneObject::CreateChild(root, "Fx");
    EffectPlayer& idle = BurstPlayer(fx, "Idle", true);
    EffectPlayer& move = BurstPlayer(fx, "Move", true);
    auto& speed = move.sceneObject().AddComponent<Chars::Effects::CharacterSpeedEffect>();
    auto& speedParameter = move.sceneObject().AddComponent<Marvek::Core::Animations::AnimationApplier>();
    speedParameter._animation = kSpeedParameter;
    // The parameter was added to the animator as a float, so the applier is switched from trigger
    // to float to match.
    speedParameter._trigger = false;
    speedParameter._float = true;
    speedParameter._linker = Ref<Marvek::Core::Animations::AnimatorLinker>(&linker);
    speed._speed = Ref<Marvek::Core::Animations::AnimationApplier>(&speedParameter);
    // Keeps the top speed above zero: 3.5 stays 3.5, while 0 or a negative speed becomes 1. The
    // walking speed is measured against this number, so it must not be zero.
    speed._maxSpeed = maxSpeed > 0.f ? maxSpeed : 1.f;
    auto& walking = root.AddComponent<Chars::Effects::CharacterMovementEffect>();
    walking._idleEffect = Ref<EffectPlayer>(&idle);
    walking._moveEffect = Ref<EffectPlayer>(&move);

    // Workers do not fight, so they stop here with the model and the idle and walking effects.
    // Parts meant for every kind belong above this line.
    if (kind == CharacterFxKind::Worker) return;
    auto& damage = root.AddComponent<Chars::Effects::DamageEffect>();
    damage._player = Ref<EffectPlayer>(&BurstPlayer(fx, "Hit", false));
    damage._messages = true;
    root.AddComponent<Chars::Effects::DieEffect>()._player =
        Ref<EffectPlayer>(&BurstPlayer(fx, "Die", false));
}

void BuildCharacterFx(const LevelBuildContext& c) {
    const LevelData::DamageNumbersData& s = c.shopData().damageNumbers;
    SceneObject& canvasObject = SceneObject::CreateChild(c.level, "DamageNumbers", true);
    canvasObject.AddComponent<Platform::Canvas>().sortingOrder(kDamageNumbersSortOrder);
    // The numbers never catch a tap meant for the world or the HUD.
    canvasObject.AddComponent<Platform::CanvasGroup>().blocksRaycasts(false);

    // The panel is filled in by the function passed to BuildChild, so its icon and label exist and
    // are linked to it there. The label has the panel's full size of 160 by 60, and the icon is a
    // 48 by 48 square.
    SceneObject& panelObject = SceneObject::BuildChild(
        canvasObject, "DamageNumber",
        [](SceneObject& p) {
            p.rectTransform()->sizeDelta({160.f, 60.f});
            p.AddComponent<Platform::CanvasGroup>().blocksRaycasts(false);
            p.AddComponent<Marvek::Idle::Scripts::Utils::CanvasWorldPositionLinker>();
            auto& panel = p.AddComponent<Marvek::Core::UI::Elements::IconLabelDataPanel>();
            SceneObject& icon = SceneObject::CreateChild(p, "Icon", true);
            icon.rectTransform()->sizeDelta({48.f, 48.f});
            auto& image = icon.AddComponent<Platform::Image>();
            image.raycastTarget(false);
            SceneObject& text = SceneObject::CreateChild(p, "Label", true);
            text.rectTransform()->sizeDelta({160.f, 60.f});
            auto& label = text.AddComponent<Platform::Label>();
            label.raycastTarget(false);
            label.alignment(Platform::TextAlignment::Center);
            panel._icon = Ref<Platform::Image>(&image);
            panel._txtLabel = Ref<Platform::Label>(&label);
        },
        true);
    // This panel is the pool's template and not a number to show, so it is switched off once it is
    // complete.
    panelObject.SetActive(false);

    auto& presenter = canvasObject.AddComponent<Chars::Fx::DamageMessagePresenter>();
    // The panel component is fetched again from its object, since the reference used to build it
    // was local to the function above. The pool's parent is the canvas, which puts its panels
    // under the same sorting order and the same tap-through group.
    presenter._panelsPool._itemTemplate = Ref<Marvek::Core::UI::Elements::IconLabelDataPanel>(
        panelObject.GetComponent<Marvek::Core::UI::Elements::IconLabelDataPanel>());
    presenter._panelsPool._parent = Ref<Platform::Transform>(&canvasObject.transform());
    presenter._panelsPool._startSize = s.poolSize;
    presenter._defaultHideDuraion = s.hideDuration;
}

}  // namespace GameCore::Game::Loading::Levels
