#include "GameCore/Game/Scripts/Interactions/InteractionModelBase.h"

#include "GameCore/Game/Scripts/Characters/Character.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Interactions {

namespace Tw = Platform::Tweening;

// A place's task waits for its model's completion with a one-shot subscription: made ready with
// the model, so that the first interaction at a place does not allocate it in its frame.
InteractionModelBase::InteractionModelBase() {
    onComplete.Reserve(1, true);
}

InteractionModelBase::~InteractionModelBase() {
    // Tweens of a model that is gone must not call back into it; the Refs they hold read empty,
    // but a dead model's delays have nothing left to do either.
    if (Platform::Engine::HasCurrent()) Dispose();
}

InteractionPtr InteractionModelBase::Start(Character* character) {
    if (!_started) {
        _started = true;
        _currentInteraction = GetInteraction(character);
        onStart.Dispatch();
    }
    return _currentInteraction;
}

void InteractionModelBase::SetDelay(float seconds) {
    _delayed = true;
    _delay = seconds;
}

void InteractionModelBase::Complete() {
    if (_completedInternal || !_currentInteraction) return;
    _completedInternal = true;
    if (!_delayed) {
        CompleteInternal();
        return;
    }
    Platform::Ref<InteractionModelBase> self(this);
    Tw::Tween wait = Tw::Tweens::DelayedCall(_delay, [self] {
                         if (InteractionModelBase* m = self.get()) m->CompleteInternal();
                     }).SetId(Tw::TweenId(this));
    Character* character = _currentInteraction->character();
    if (character) {
        wait.SetLink(character->sceneObject());
    } else {
        // Nobody to wait for: the character went before its interaction finished.
        wait.Kill();
    }
}

void InteractionModelBase::CompleteInternal() {
    InteractionPtr interaction = _currentInteraction;
    Platform::Ref<InteractionModelBase> self(this);
    onCompleteInteraction.Dispatch(interaction);
    if (!self) return;
    onComplete.Dispatch();
    if (!self) return;
    if (interaction) interaction->Dispose();
    // A handler may already have started the next interaction; only the finished one is cleared.
    if (_currentInteraction == interaction) {
        _currentInteraction.reset();
        _started = false;
    }
    _completedInternal = false;
}

void InteractionModelBase::Dispose() {
    Tw::Tweens::Kill(Tw::TweenId(this));
    Tw::Tweens::KillByTarget(instanceId());
}

Platform::InlineFunction<void()> InteractionModelBase::CompleteCallback() {
    Platform::Ref<InteractionModelBase> self(this);
    return [self] {
        if (InteractionModelBase* m = self.get()) m->Complete();
    };
}

}  // namespace GameCore::Game::Scripts::Interactions
