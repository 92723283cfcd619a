/*
 * Runs character tasks one after another in the order they were appended. RunNextTask subscribes
 * itself to each task it starts, so a completion leads to the next task, and past the last one the
 * sequence signals its own onComplete once.
 */
#include "GameCore/Game/Scripts/Interactions/Tasks/CharacterTaskSequence.h"

#include "GameCore/Game/Scripts/Characters/Character.h"
#include "Platform/Core/BlockPool.h"

namespace GameCore::Game::Scripts::Interactions::Tasks {

CharacterTaskSequence::CharacterTaskSequence(Character* interactor)
    : Platform::Object(Platform::CurrentBlocks()), _interactor(interactor) {}

CharacterTaskSequence& CharacterTaskSequence::Append(std::shared_ptr<ICharacterTask> task) {
    if (task) _tasks.push_back(std::move(task));
    return *this;
}

void CharacterTaskSequence::RunNextTask() {
    if (_completed) return;
    if (_currentTaskIndex >= static_cast<int>(_tasks.size())) {
        _completed = true;
        onComplete.Dispatch();
        return;
    }
    // Held here for the whole call: a task completing inside Execute recurses into this.
    std::shared_ptr<ICharacterTask> task = _tasks[static_cast<std::size_t>(_currentTaskIndex)];
    // Advanced before Execute, so that a nested call made by a task completing inside it finds the
    // next task.
    ++_currentTaskIndex;
    task->onComplete.Once(this, &CharacterTaskSequence::RunNextTask);
    task->Execute();
}

}  // namespace GameCore::Game::Scripts::Interactions::Tasks
