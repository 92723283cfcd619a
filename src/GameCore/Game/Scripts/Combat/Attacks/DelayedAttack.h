#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/Core/Pause/PauseManager.h"
#include "GameCore/Game/Scripts/Combat/Attacks/Attack.h"
#include "Platform/Core/Ref.h"
#include "Platform/Tweening/Sequence.h"

namespace Marvek::Core::Fx::Effects {
class EffectPlayer;
}

namespace GameCore::Game::Scripts::Combat::Attacks {

// A melee blow: the hit lands `_applyDelay` after the start, the attack ends `_completeDelay`
// after it. With `_aoeAttack` every other enemy in the cone of `_angle` degrees ahead of the
// attacker, as far as its attack range, takes a copy of the hit. Holds still while the level is paused.
class DelayedAttack : public Attack, public CoreSdk::Core::Pause::IPaused {
    PLATFORM_OBJECT(DelayedAttack, Attack, CoreSdk::Core::Pause::IPaused)

    DelayedAttack();

    // Editor data; `_completeDelay` is at least `_applyDelay`.
    float _applyDelay = 0.2f;
    float _completeDelay = 0.5f;
    Platform::Ref<Marvek::Core::Fx::Effects::EffectPlayer> _attackEffect;
    bool _aoeAttack = false;
    float _angle = 45.f;
    float _aoeRange = 0.f;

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
    // One hit of the blow and the life of its target when the blow started.
    struct Hit {
        std::shared_ptr<Combat::Damage> damage;
        unsigned spawn = 0;
    };
    void Land(const std::vector<Hit>& hits);

    Platform::Tweening::Sequence _sequence;
    std::vector<Platform::Ref<::Game::Characters::Core::Character>> _cone;
    bool _paused = false;
};

}  // namespace GameCore::Game::Scripts::Combat::Attacks
