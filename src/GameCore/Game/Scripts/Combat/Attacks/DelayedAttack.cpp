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

std::shared_ptr<Combat::Damage> DelayedAttack::ApplyAttack(float amount, Character& target) {
    if (auto* effect = _attackEffect.get()) effect->Play();
    ::Game::Fx::ThrowSound::PlayStatic();
    Character* self = character();
    auto base = Platform::MakePooled<Combat::Damage>(Platform::CurrentBlocks(), amount, self, target);
    auto hits = Platform::MakePooled<std::vector<Hit>>(Platform::CurrentBlocks());
    hits->push_back({base, target.activationEpoch()});
    if (_aoeAttack && self) {
        if (auto* allies = CoreSdk::Core::Modules::Get<::Game::Characters::Core::Ally::AllyController>()) {
            const float range = self->attackModule ? self->attackModule->attackRange.Value() : 0.f;
            allies->targetGrid.GetInRange(range, self->transform(), _angle, 0.f, _cone);
            for (const auto& e : _cone) {
                Character* other = e.get();
                if (!other || other == &target) continue;
                hits->push_back(
                    {Platform::MakePooled<Combat::Damage>(Platform::CurrentBlocks(), *base, *other),
                     other->activationEpoch()});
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
                        for (const Hit& h : *hits) h.damage->Complete();
                        if (DelayedAttack* a = me.get()) {
                            if (auto* effect = a->_attackEffect.get()) effect->Stop();
                        }
                    })
                    .SetLink(sceneObject());
    if (_paused) _sequence.Pause();
    return base;
}

void DelayedAttack::Land(const std::vector<Hit>& hits) {
    for (const Hit& h : hits) {
        // A target that went back to its pool and came out again is someone else now.
        Character* t = h.damage->target();
        if (!t || t->activationEpoch() != h.spawn) continue;
        h.damage->Apply();
    }
}

void DelayedAttack::Awake() {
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
