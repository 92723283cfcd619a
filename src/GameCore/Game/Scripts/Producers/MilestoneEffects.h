#pragma once

#include <vector>

#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"
#include "CoreSdk/Core/Fx/Effects/IEffect.h"
#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "GameCore/Game/Scripts/Fx/GameSounds.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"

namespace Game::BuyObjects::Box {
class BoxThrower;
}
namespace GameCore::Game::Scripts::Items {
class ItemsController;
}
namespace GameCore::Game::Scripts::Renovate {
class GroupRenovateManager;
}

namespace GameCore::Game::Scripts::Producers {

class ProducerMilestone;
class ProducersUpgradePoint;
class UpgradeMessagePresenter;

// What a milestone does when reached; `init` is true when it is applied while the level loads.
class MilestoneEffect : public Platform::Component {
    PLATFORM_OBJECT(MilestoneEffect, Platform::Component)

    MilestoneEffect() { frameCalls(Platform::FrameCalls::None); }

    Platform::Ref<ProducersUpgradePoint> upgradePoint;
    static void DeclareBinds(Platform::BindTable<MilestoneEffect>& t);

    ProducerMilestone* milestone();
    virtual void Reach(bool init) = 0;

private:
    Platform::Ref<ProducerMilestone> _milestone;
    bool _looked = false;
};

// Drops a box onto each reward (shown at once while loading), then switches its objects on.
class ActivateMilestone : public MilestoneEffect, public CoreSdk::Core::Modules::ISceneInitializer {
    PLATFORM_OBJECT(ActivateMilestone, MilestoneEffect, CoreSdk::Core::Modules::ISceneInitializer)

    // Configured.
    std::vector<Platform::Ref<Platform::SceneObject>> _rewards;
    std::vector<Platform::Ref<Platform::SceneObject>> _objects;

    Platform::Ref<::Game::BuyObjects::Box::BoxThrower> boxThrower;
    static void DeclareBinds(Platform::BindTable<ActivateMilestone>& t);

    CoreSdk::Core::Modules::InitializeOrder order() const override {
        return CoreSdk::Core::Modules::InitializeOrder::Init;
    }
    // Hides every reward and object until the milestone is reached.
    void Initialize() override;
    void Reach(bool init) override;
};

// Extra damage for the producer's item, held by the effect.
class DamageMilestone : public MilestoneEffect {
    PLATFORM_OBJECT(DamageMilestone, MilestoneEffect)

    // Configured.
    FloatModifier _modifier;

    Platform::Ref<Items::ItemsController> itemsController;
    static void DeclareBinds(Platform::BindTable<DamageMilestone>& t);

    void Reach(bool init) override;
};

// Raises the group's renovation to `_targetLevel` when it is lower.
class RenovateMilestoneEffect : public MilestoneEffect {
    PLATFORM_OBJECT(RenovateMilestoneEffect, MilestoneEffect)

    // Configured.
    int _targetLevel = 0;

    Platform::Ref<Renovate::GroupRenovateManager> renovateManager;
    static void DeclareBinds(Platform::BindTable<RenovateMilestoneEffect>& t);

    void Reach(bool init) override;
};

// Floats `_message` over the producer popup when played.
class MilestoneMessage : public Platform::Component, public Marvek::Core::Fx::Effects::IPlayEffect {
    PLATFORM_OBJECT(MilestoneMessage, Platform::Component, Marvek::Core::Fx::Effects::IPlayEffect)

    MilestoneMessage() { frameCalls(Platform::FrameCalls::None); }

    // Configured.
    std::string _message;

    Platform::Ref<UpgradeMessagePresenter> messagePresenter;
    static void DeclareBinds(Platform::BindTable<MilestoneMessage>& t);

    void Play() override;
};

// Plays a sound and an effect at every level-up (`_playEveryLevel`) or at every reached milestone.
class ReachMilestoneEffectPlayer : public Platform::Component {
    PLATFORM_OBJECT(ReachMilestoneEffectPlayer, Platform::Component)

    ReachMilestoneEffectPlayer() { frameCalls(Platform::FrameCalls::None); }

    // Configured.
    Platform::Ref<Marvek::Core::Fx::Effects::EffectPlayer> _player;
    bool _playEveryLevel = false;

    Platform::Ref<ProducersUpgradePoint> point;
    Platform::Ref<::Game::Fx::CompleteSound> sound;
    static void DeclareBinds(Platform::BindTable<ReachMilestoneEffectPlayer>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayAll();
    void OnLevelUp(int) { PlayAll(); }
    Platform::Ref<ProducersUpgradePoint> _subscribed;
    bool _everyLevel = false;
};

}  // namespace GameCore::Game::Scripts::Producers
