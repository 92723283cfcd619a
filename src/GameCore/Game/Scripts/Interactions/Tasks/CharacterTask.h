#pragma once

#include <functional>
#include <memory>

#include "GameCore/Game/Scripts/Interactions/BaseInteractionPlace.h"
#include "GameCore/Game/Scripts/Interactions/Tasks/ICharacterTask.h"
#include "Platform/Core/BlockPool.h"
#include "Platform/Core/InlineFunction.h"
#include "Platform/Core/Object.h"

namespace GameCore::Game::Scripts::Interactions::Tasks {

// A task of one character at one place.
class CharacterTask : public Platform::Object, public ICharacterTask {
    PLATFORM_OBJECT(CharacterTask, Platform::Object, ICharacterTask)

    CharacterTask(Character* interactor, BaseInteractionPlace* place,
                  Platform::InlineFunction<void()> onComplete = {});
    ~CharacterTask() override;

    Character* interactor() const override { return _interactor.get(); }
    BaseInteractionPlace* place() const { return _place.get(); }

    // Runs the optional action, then dispatches onComplete.
    void Complete();
    // Drops every subscriber of onComplete.
    virtual void Dispose();

protected:
    Platform::Ref<Character> _interactor;
    Platform::Ref<BaseInteractionPlace> _place;
    Platform::InlineFunction<void()> _onComplete;
};

// Walks the character to the place's interact point and interacts there; completes once the
// place's model completes, after the place's complete-effects pause when that is above 0.1 s.
class InteractTask : public CharacterTask {
    PLATFORM_OBJECT(InteractTask, CharacterTask)

    using CharacterTask::CharacterTask;

    void Execute() override;
    // Arrival: starts the interaction, waits for the model, then dispatches onReachDestination.
    void OnReachDestination();

    Marvek::Core::Signals::TheSignal<> onReachDestination{Platform::CurrentBlocks()};

private:
    void OnModelComplete();
    Platform::Ref<IInteractionModel> _waitedModel;
};

// Builds the real task when executed and completes with it.
class GetterTask : public CharacterTask {
    PLATFORM_OBJECT(GetterTask, CharacterTask)

    GetterTask(Character* interactor, BaseInteractionPlace* place,
               std::function<std::shared_ptr<ICharacterTask>()> getter,
               Platform::InlineFunction<void()> onComplete = {})
        : CharacterTask(interactor, place, std::move(onComplete)), _getter(std::move(getter)) {}

    void Execute() override;

private:
    std::function<std::shared_ptr<ICharacterTask>()> _getter;
    std::shared_ptr<ICharacterTask> _task;
};

}  // namespace GameCore::Game::Scripts::Interactions::Tasks
