/*
 * Carries out the tasks that tie a character to a place. InteractTask goes from Execute through
 * the movement's arrival callback to OnReachDestination, then waits for the place's model and
 * perhaps a pause before Complete. GetterTask hands the work to a task it builds on execution.
 * Both end in CharacterTask::Complete, which runs the optional action before it signals
 * onComplete.
 */
#include "GameCore/Game/Scripts/Interactions/Tasks/CharacterTask.h"

#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "Platform/Core/BlockPool.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Interactions::Tasks {

namespace Tw = Platform::Tweening;

CharacterTask::CharacterTask(Character* interactor, BaseInteractionPlace* place,
                             Platform::InlineFunction<void()> onComplete)
    : Platform::Object(Platform::CurrentBlocks()),
      _interactor(interactor),
      _place(place),
      _onComplete(std::move(onComplete)) {}

CharacterTask::~CharacterTask() {
    onComplete.OffAll();
}

void CharacterTask::Complete() {
    Platform::Ref<CharacterTask> self(this);
    if (auto cb = _onComplete) cb();
    // The action may have released the last owner of this task, and its signal with it.
    if (!self) return;
    onComplete.Dispatch();
}

void CharacterTask::Dispose() {
    onComplete.OffAll();
}

void InteractTask::Execute() {
    Character* character = _interactor.get();
    BaseInteractionPlace* place = _place.get();
    if (!character || !place) return;
    auto* movement = character->movement.get();
    if (!movement) return;
    Platform::Ref<InteractTask> self(this);
    movement->Move(place->interactPoint().position(), [self] {
        if (InteractTask* task = self.get()) task->OnReachDestination();
    });
}

void InteractTask::OnReachDestination() {
    BaseInteractionPlace* place = _place.get();
    if (!place) return;
    Platform::Ref<InteractTask> self(this);
    place->StartInteract(_interactor.get());
    if (!self) return;
    // The place's model is waited for even when the start was refused (another holds the
    // place): the task then completes with that other interaction.
    if (IInteractionModel* model = place->interactionModel.get()) {
        // One-shot, because the model stays with the place and completes again for later
        // interactions.
        model->onComplete.Once(this, &InteractTask::OnModelComplete);
        _waitedModel = place->interactionModel;
    }
    onReachDestination.Dispatch();
}

void InteractTask::OnModelComplete() {
    _waitedModel = Platform::Ref<IInteractionModel>();
    BaseInteractionPlace* place = _place.get();
    float pause = place ? place->completeDelay() : 0.f;
    // With kMinPause at 0.1, a pause of 0.05 s completes the task in this call, while 0.5 s goes
    // through the delayed call below.
    if (!place || pause <= BaseInteractionPlace::kMinPause) {
        Complete();
        return;
    }
    Platform::Ref<InteractTask> self(this);
    Tw::Tweens::DelayedCall(pause, [self] {
        if (InteractTask* task = self.get()) task->Complete();
    }).SetLink(place->sceneObject());
}

void GetterTask::Execute() {
    // The getter runs here and not at construction, so it can choose by the state of this moment;
    // an empty getter or a null result completes the task at once.
    _task = _getter ? _getter() : nullptr;
    if (!_task) {
        Complete();
        return;
    }
    // Subscribed before Execute, because a task such as CharacterCallback completes inside it and
    // its signal would be missed.
    _task->onComplete.Once(this, &GetterTask::Complete);
    _task->Execute();
}

}  // namespace GameCore::Game::Scripts::Interactions::Tasks
