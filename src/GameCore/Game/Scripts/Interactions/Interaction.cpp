/*
 * Runs the timer and the completion of one interaction. The timed constructor starts a tween that
 * feeds onTimeProgress and ends in Complete; the manual one leaves that call to the owner.
 * Complete signals the subscribers first and runs the stored callback last, while Dispose stops
 * the tween and empties both signals.
 */
#include "GameCore/Game/Scripts/Interactions/Interaction.h"

#include "GameCore/Game/Scripts/Characters/Character.h"
#include "Platform/Core/BlockPool.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Interactions {

using Marvek::Core::Utilities::Datas::TimeProgressData;
namespace Tw = Platform::Tweening;

Interaction::Interaction(Character* character, float duration, Callback onComplete)
    : Platform::Object(Platform::CurrentBlocks()),
      ITimeProgressChanger(Platform::CurrentBlocks()),
      _onComplete(std::move(onComplete)),
      _character(character),
      _duration(duration),
      _timed(true) {
    Platform::Ref<Interaction> self(this);
    // End value and length are both `duration`, so with the linear ease the value equals the
    // elapsed seconds: a 4 s run reports 1 of 4 after one second.
    _tween = Tw::Tweens::Virtual(0.f, duration, duration,
                                 [self](const float& value) {
                                     if (Interaction* i = self.get()) {
                                         i->onTimeProgress.Dispatch(TimeProgressData(value, i->_duration));
                                     }
                                 })
                 .SetEase(Tw::Ease::Linear)
                 .SetId(Tw::TweenId(this))
                 .OnComplete([self] {
                     if (Interaction* i = self.get()) i->Complete();
                 });
}

Interaction::Interaction(Character* character, Callback onComplete)
    : Platform::Object(Platform::CurrentBlocks()),
      ITimeProgressChanger(Platform::CurrentBlocks()),
      _onComplete(std::move(onComplete)),
      _character(character) {}

Interaction::~Interaction() {
    _tween.Kill();
}

void Interaction::Complete() {
    _completed = true;
    // A subscriber may destroy this interaction during the dispatch, so `self` is tested before
    // `_onComplete` is read.
    Platform::Ref<Interaction> self(this);
    onComplete.Dispatch();
    if (!self) return;
    // The callback may drop the last owner of this interaction: take it first.
    if (Callback cb = _onComplete) cb();
}

void Interaction::Dispose() {
    _tween.Kill();
    onTimeProgress.OffAll();
    onComplete.OffAll();
}

}  // namespace GameCore::Game::Scripts::Interactions
