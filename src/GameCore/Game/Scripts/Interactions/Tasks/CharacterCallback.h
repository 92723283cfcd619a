/*
 * Wraps a plain callback as a character task, so that it can stand between other tasks in a
 * sequence.
 */
#pragma once

#include <functional>

#include "GameCore/Game/Scripts/Interactions/Tasks/ICharacterTask.h"
#include "Platform/Core/InlineFunction.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::Interactions::Tasks {

// Runs a callback, then completes at once.
class CharacterCallback : public Platform::Object, public ICharacterTask {
    PLATFORM_OBJECT(CharacterCallback, Platform::Object, ICharacterTask)

    CharacterCallback(Character* interactor, Platform::InlineFunction<void()> callback);
    ~CharacterCallback() override { Dispose(); }

    // Null once the character is gone; Execute does not consult it, so the callback runs
    // regardless.
    Character* interactor() const override { return _interactor.get(); }
    void Execute() override;
    // Drops the subscribers only: the callback stays and a later Execute still runs it.
    void Dispose() { onComplete.OffAll(); }

private:
    Platform::Ref<Character> _interactor;
    Platform::InlineFunction<void()> _callback;
};

}  // namespace GameCore::Game::Scripts::Interactions::Tasks
