#pragma once

#include <memory>
#include <vector>

#include "GameCore/Game/Scripts/Interactions/Tasks/ICharacterTask.h"
#include "Platform/Core/BlockPool.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::Interactions::Tasks {

// Runs its tasks one after the other and completes once after the last. A task that completes
// inside its own Execute moves the sequence on at once.
class CharacterTaskSequence : public Platform::Object, public ICharacterTask {
    PLATFORM_OBJECT(CharacterTaskSequence, Platform::Object, ICharacterTask)

    explicit CharacterTaskSequence(Character* interactor);

    Character* interactor() const override { return _interactor.get(); }
    CharacterTaskSequence& Append(std::shared_ptr<ICharacterTask> task);
    void Execute() override { RunNextTask(); }
    void RunNextTask();

    bool completed() const { return _completed; }
    int currentTaskIndex() const { return _currentTaskIndex; }
    using TaskPtr = std::shared_ptr<ICharacterTask>;
    using TaskList = std::vector<TaskPtr, Platform::BlockAllocator<TaskPtr>>;
    const TaskList& tasks() const { return _tasks; }

private:
    Platform::Ref<Character> _interactor;
    TaskList _tasks{Platform::BlockAllocator<TaskPtr>(Platform::CurrentBlocks())};  // made per trip
    int _currentTaskIndex = 0;
    bool _completed = false;
};

}  // namespace GameCore::Game::Scripts::Interactions::Tasks
