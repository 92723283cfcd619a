/*
 * Runs the stored callback and then signals onComplete within the same Execute call, so whoever
 * waits for the task moves on at once.
 */
#include "GameCore/Game/Scripts/Interactions/Tasks/CharacterCallback.h"

#include "GameCore/Game/Scripts/Characters/Character.h"
#include "Platform/Core/BlockPool.h"

namespace GameCore::Game::Scripts::Interactions::Tasks {

CharacterCallback::CharacterCallback(Character* interactor, Platform::InlineFunction<void()> callback)
    : Platform::Object(Platform::CurrentBlocks()), _interactor(interactor), _callback(std::move(callback)) {}

void CharacterCallback::Execute() {
    Platform::Ref<CharacterCallback> self(this);
    // Called through a copy, since the callback may destroy this task and its member.
    if (auto cb = _callback) cb();
    if (!self) return;
    onComplete.Dispatch();
}

}  // namespace GameCore::Game::Scripts::Interactions::Tasks
