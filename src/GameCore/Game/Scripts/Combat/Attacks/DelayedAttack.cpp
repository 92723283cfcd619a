/*
 * Runs a timed blow from start to finish and reuses its allocations between blows. ApplyAttack
 * picks the targets and builds their hits at once, then hands the list to a tween sequence that
 * calls Land and later completes the hits. The sequence callbacks share ownership of the list and
 * reach the attack only through a checked handle, so the hits can still be completed when the
 * attack is gone. Finished hits return through Spend to a small store that NewDamage draws from,
 * and a use count of 1 is what marks a list or hit as free.
 */
#include "GameCore/Game/Scripts/Combat/Attacks/DelayedAttack.h"

#include <algorithm>

#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "GameCore/Game/Scripts/Characters/Ally/AllyController.h"
#include "GameCore/Game/Scripts/Characters/AttackModule.h"
#include "GameCore/Game/Scripts/Combat/Damage.h"
#include "GameCore/Game/Scripts/Fx/GameSounds.h"
#include "Platform/Core/BlockPool.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Combat::Attacks {

using ::Game::Characters::Core::Character;

DelayedAttack::DelayedAttack() {
    frameCalls(Platform::FrameCalls::None);
}

// Returns the main target's hit before it has landed; cone hits stay internal. The cone is read
// here, so enemies that enter it during the delay are not struck.
std::shared_ptr<Combat::Damage> DelayedAttack::ApplyAttack(float amount, Character& target) {
    if (auto* effect = _attackEffect.get()) effect->Play();
    ::Game::Fx::ThrowSound::PlayStatic();
    Character* self = character();
    std::shared_ptr<Combat::Damage> base = NewDamage(amount, self, target);
    std::shared_ptr<Hits> hits = SpareHits();
    // The activation epoch is stored with the hit so that Land can compare it after the delay.
    hits->push_back({base, target.activationEpoch()});
    if (_aoeAttack && self) {
        if (auto* allies = CoreSdk::Core::Modules::Get<::Game::Characters::Core::Ally::AllyController>()) {
            const float range = self->attackModule ? self->attackModule->attackRange.Value() : 0.f;
            allies->targetGrid.GetInRange(range, self->transform(), _angle, 0.f, _cone);
            for (const auto& e : _cone) {
                Character* other = e.get();
                // The main target already has the base hit and would otherwise be struck twice.
                if (!other || other == &target) continue;
                hits->push_back({NewDamage(*base, *other), other->activationEpoch()});
            }
            _cone.clear();
        }
    }
    Platform::Ref<DelayedAttack> me(this);
    namespace Tw = Platform::Tweening;
    _sequence = Tw::Tweens::Sequence()
                    .AppendInterval(_applyDelay)
                    .AppendCallback([me, hits] {
                        if (DelayedAttack* a = me.get()) a->Land(*hits);
                    })
                    .AppendInterval(std::max(0.f, _completeDelay - _applyDelay))
                    .AppendCallback([me, hits] {
                        // Hits that Land skipped are completed too.
                        for (const Hit& h : *hits) h.damage->Complete();
                        if (DelayedAttack* a = me.get()) {
                            if (auto* effect = a->_attackEffect.get()) effect->Stop();
                        }
                        // The hits end now, as they did with their sequence.
                        if (DelayedAttack* a = me.get()) {
                            a->Spend(*hits);
                        } else {
                            hits->clear();
                        }
                    })
                    .SetLink(sceneObject());
    // A blow started during a pause has to be held here, as Pause acted on the sequence that
    // existed when it was called.
    if (_paused) _sequence.Pause();
    return base;
}

std::shared_ptr<DelayedAttack::Hits> DelayedAttack::SpareHits() {
    for (std::shared_ptr<Hits>& kept : _hitLists) {
        if (!kept) {
            kept = Platform::MakePooled<Hits>(Platform::CurrentBlocks());
            return kept;
        }
        // A count of 1 means that only this array holds the list. With both lists in use, the
        // fallback below makes one that is not kept and goes with its last holder.
        if (kept.use_count() == 1) {
            kept->clear();
            return kept;
        }
    }
    return Platform::MakePooled<Hits>(Platform::CurrentBlocks());
}

std::shared_ptr<Combat::Damage> DelayedAttack::NewDamage(float amount, Character* sender, Character& target) {
    for (auto it = _spentDamages.rbegin(); it != _spentDamages.rend(); ++it) {
        if (it->use_count() != 1 || !(*it)->Reuse(amount, sender, target)) continue;
        std::shared_ptr<Combat::Damage> damage = std::move(*it);
        // A reverse iterator's base is one past its element, so the next one's base is the element
        // itself: for the last of three, index 2.
        _spentDamages.erase(std::next(it).base());
        return damage;
    }
    return Platform::MakePooled<Combat::Damage>(Platform::CurrentBlocks(), amount, sender, target);
}

std::shared_ptr<Combat::Damage> DelayedAttack::NewDamage(const Combat::Damage& other, Character& target) {
    for (auto it = _spentDamages.rbegin(); it != _spentDamages.rend(); ++it) {
        if (it->use_count() != 1 || !(*it)->Reuse(other, target)) continue;
        std::shared_ptr<Combat::Damage> damage = std::move(*it);
        _spentDamages.erase(std::next(it).base());
        return damage;
    }
    return Platform::MakePooled<Combat::Damage>(Platform::CurrentBlocks(), other, target);
}

void DelayedAttack::Spend(Hits& hits) {
    for (Hit& h : hits) {
        // Held elsewhere it lives on as before; otherwise it ends here and waits for reuse.
        if (h.damage.use_count() != 1) continue;
        // Retired before it is stored, so NewDamage only ever finds ended hits here.
        h.damage->Retire();
        // One a handle pins for good must not take the place for ever: the oldest goes.
        if (_spentDamages.size() >= kReservedHits) _spentDamages.erase(_spentDamages.begin());
        _spentDamages.push_back(std::move(h.damage));
    }
    hits.clear();
}

void DelayedAttack::Land(const Hits& hits) {
    for (const Hit& h : hits) {
        // A target that went back to its pool and came out again is someone else now.
        Character* t = h.damage->target();
        // With epoch 3 stored and 4 now, the hit is dropped.
        if (!t || t->activationEpoch() != h.spawn) continue;
        h.damage->Apply();
    }
}

void DelayedAttack::Awake() {
    // The hit lists are made at the first activation (a pool's warm-up), not by the first blow.
    for (std::shared_ptr<Hits>& kept : _hitLists) {
        kept = Platform::MakePooled<Hits>(Platform::CurrentBlocks());
        kept->reserve(kReservedHits);
    }
    _spentDamages.reserve(kReservedHits);
    if (_aoeAttack) _cone.reserve(kReservedCone);
    if (auto* manager = CoreSdk::Core::Modules::Get<CoreSdk::Core::Pause::PauseManager>())
        manager->Add(*this);
}

void DelayedAttack::Pause() {
    _sequence.Pause();
}
void DelayedAttack::Unpause() {
    _sequence.Play();
}

}  // namespace GameCore::Game::Scripts::Combat::Attacks
