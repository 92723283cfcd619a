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
    // Pooled fighters are not injected, so the attack joins the level's pause itself (and makes
    // its hit lists, at a pool's warm-up).
    void Awake() override;

private:
    // One hit of the blow and the life of its target when the blow started.
    struct Hit {
        std::shared_ptr<Combat::Damage> damage;
        unsigned spawn = 0;
    };
    using Hits = std::vector<Hit>;
    // A blow's hits made room for ahead: its target and one more in its cone.
    static constexpr std::size_t kReservedHits = 2;
    // The enemies an area blow finds in its cone, made room for ahead.
    static constexpr std::size_t kReservedCone = 8;
    void Land(const Hits& hits);
    // A kept list no blow holds any more, emptied, or a new one kept.
    std::shared_ptr<Hits> SpareHits();
    // A spent hit made anew, or a new one.
    std::shared_ptr<Combat::Damage> NewDamage(float amount, ::Game::Characters::Core::Character* sender,
                                              ::Game::Characters::Core::Character& target);
    std::shared_ptr<Combat::Damage> NewDamage(const Combat::Damage& other,
                                              ::Game::Characters::Core::Character& target);
    // Ends the blow's hits; those nobody else holds are kept for the next blows.
    void Spend(Hits& hits);

    Platform::Tweening::Sequence _sequence;
    std::vector<Platform::Ref<::Game::Characters::Core::Character>> _cone;
    // The blows' hit lists, reused: the next blow starts from the end of the one before, whose
    // list its sequence still holds, so two take turns.
    std::shared_ptr<Hits> _hitLists[2];
    std::vector<std::shared_ptr<Combat::Damage>> _spentDamages;
    bool _paused = false;
};

}  // namespace GameCore::Game::Scripts::Combat::Attacks
