/*
 * Times one thrown projectile from the start of an attack to its end. ApplyAttack hands the hit
 * back at once and starts the shot delay, after which Launch sends the projectile off. One of the
 * projectile's signals then offers the hit to the target's damageModule, and the other starts the
 * delay that ends in the hit's onComplete. Both delays share _pending, so pausing acts on
 * whichever one is current. The callbacks reach the attack through a Ref and keep the hit alive
 * through its shared_ptr.
 */
#include "GameCore/Game/Scripts/Combat/Attacks/ProjectileAttack.h"

#include "CoreSdk/AutoBattlers/Projectiles/Projectile.h"
#include "CoreSdk/AutoBattlers/Projectiles/ProjectileMover.h"
#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Damage.h"
#include "Platform/Core/BlockPool.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Combat::Attacks {

using CoreSdk::AutoBattlers::Projectiles::ProjectileMover;
using ::Game::Characters::Core::Character;

ProjectileAttack::ProjectileAttack() {
    frameCalls(Platform::FrameCalls::None);
}

std::shared_ptr<Combat::Damage> ProjectileAttack::ApplyAttack(float amount, Character& target) {
    if (auto* effect = _effect.get()) effect->Play();
    auto damage =
        Platform::MakePooled<Combat::Damage>(Platform::CurrentBlocks(), amount, character(), target);
    Home();
    // Read now, not at launch, so that a target recycled during the delay or the flight no longer
    // matches. If it reads 7 here and 8 on arrival, the hit is skipped.
    const unsigned spawn = target.activationEpoch();
    Platform::Ref<ProjectileAttack> me(this);
    namespace Tw = Platform::Tweening;
    _pending = Tw::Tweens::Sequence()
                   .AppendInterval(_shotDelay)
                   .AppendCallback([me, damage, spawn] {
                       if (ProjectileAttack* a = me.get()) a->Launch(damage, spawn);
                   })
                   .SetLink(sceneObject());
    // Pause() reaches only the tween held when it is called, so one made during a pause has to be
    // held here.
    if (_paused) _pending.Pause();
    return damage;
}

void ProjectileAttack::Launch(const std::shared_ptr<Combat::Damage>& damage, unsigned spawn) {
    Projectile* projectile = _projectile.get();
    Platform::Transform* parent = _projectileParent.get();
    auto* mover = CoreSdk::Core::Modules::Get<ProjectileMover>();
    Character* target = damage->target();
    Platform::Ref<ProjectileAttack> me(this);
    auto hit = [damage, spawn] {
        // A target that went back to its pool and came out again is someone else now.
        Character* t = damage->target();
        if (t && t->activationEpoch() == spawn && t->damageModule) t->damageModule->TryDamage(*damage);
    };
    // Reuses _pending, whose shot delay has run out by now, so that a pause also holds the closing
    // delay.
    auto finish = [me, damage] {
        ProjectileAttack* a = me.get();
        if (!a) return;
        namespace Tw = Platform::Tweening;
        a->_pending = Tw::Tweens::DelayedCall(a->_completeDelay, [damage] {
                          damage->onComplete.Dispatch();
                      }).SetLink(a->sceneObject());
        if (a->_paused) a->_pending.Pause();
    };
    if (!projectile || !parent || !mover || !target) {
        // Nothing to throw with: the blow lands at once, so the attacker is not left waiting.
        hit();
        finish();
        return;
    }
    // Handlers left from an earlier flight would otherwise fire on this one too and offer their
    // old hit again.
    DropSubscriptions();
    // Subscribed before the shot: a flight of no length lands inside Shot.
    using namespace Marvek::Core::Signals;
    // The projectile is hidden and back at its parent before the hit is offered, so whatever the
    // hit sets off finds it there.
    _hitCallback = projectile->onHit.Once(SignalHandler<glm::vec3>::Tied(*this, [me, hit](const glm::vec3&) {
        if (ProjectileAttack* a = me.get()) a->Home();
        hit();
    }));
    _completeCallback = projectile->onComplete.Once(
        SignalHandler<Projectile*>::Tied(*this, [finish](Projectile* const&) { finish(); }));
    projectile->sceneObject().SetActive(true);
    mover->Shot(*projectile, *parent, target->transform());
}

// Switches the projectile off and lays it exactly on its parent, with zero offset and identity
// rotation. Does nothing when either is missing.
void ProjectileAttack::Home() {
    Projectile* projectile = _projectile.get();
    Platform::Transform* parent = _projectileParent.get();
    if (!projectile || !parent) return;
    projectile->sceneObject().SetActive(false);
    projectile->transform().SetParent(parent, false);
    projectile->transform().localPosition(glm::vec3(0.f));
    projectile->transform().localRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
}

void ProjectileAttack::DropSubscriptions() {
    // Off comes before the reset, because once the handle is given up nothing here can reach the
    // subscription.
    if (_hitCallback) _hitCallback->Off();
    if (_completeCallback) _completeCallback->Off();
    _hitCallback.reset();
    _completeCallback.reset();
}

void ProjectileAttack::Awake() {
    if (auto* manager = CoreSdk::Core::Modules::Get<CoreSdk::Core::Pause::PauseManager>())
        manager->Add(*this);
}

// Holds the current delay only; a projectile in flight is not touched here.
void ProjectileAttack::Pause() {
    _pending.Pause();
}
void ProjectileAttack::Unpause() {
    _pending.Play();
}

}  // namespace GameCore::Game::Scripts::Combat::Attacks
