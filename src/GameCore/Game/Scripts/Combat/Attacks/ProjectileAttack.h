#pragma once

#include <memory>

#include "CoreSdk/Core/Pause/PauseManager.h"
#include "CoreSdk/Core/Signals/ABaseSignal.h"
#include "GameCore/Game/Scripts/Combat/Attacks/Attack.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tweening/Tween.h"

namespace Marvek::Core::Fx::Effects {
class EffectPlayer;
}
namespace CoreSdk::AutoBattlers::Projectiles {
class Projectile;
}

namespace GameCore::Game::Scripts::Combat::Attacks {

// Throws its one projectile at the target `_shotDelay` after the start; the hit lands on arrival
// and the attack ends `_completeDelay` later. Holds still while the level is paused.
class ProjectileAttack : public Attack, public CoreSdk::Core::Pause::IPaused {
    PLATFORM_OBJECT(ProjectileAttack, Attack, CoreSdk::Core::Pause::IPaused)

    using Projectile = CoreSdk::AutoBattlers::Projectiles::Projectile;

    ProjectileAttack();

    // Editor data.
    float _shotDelay = 0.1f;
    Platform::Ref<Projectile> _projectile;
    Platform::Ref<Platform::Transform> _projectileParent;
    Platform::Ref<Marvek::Core::Fx::Effects::EffectPlayer> _effect;
    float _completeDelay = 0.2f;

    std::shared_ptr<Combat::Damage> ApplyAttack(float amount,
                                                ::Game::Characters::Core::Character& target) override;

    bool paused() const override { return _paused; }
    void paused(bool value) override { _paused = value; }
    void Pause() override;
    void Unpause() override;

protected:
    // Pooled fighters are not injected, so the attack joins the level's pause itself.
    void Awake() override;

private:
    void Launch(const std::shared_ptr<Combat::Damage>& damage, unsigned spawn);
    void Home();
    void DropSubscriptions();

    Platform::Tweening::Tween _pending;
    std::shared_ptr<Marvek::Core::Signals::ABaseSignal<glm::vec3>::Callback> _hitCallback;
    std::shared_ptr<Marvek::Core::Signals::ABaseSignal<Projectile*>::Callback> _completeCallback;
    bool _paused = false;
};

}  // namespace GameCore::Game::Scripts::Combat::Attacks
