#pragma once

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "GameCore/Game/Scripts/Interactions/Interaction.h"
#include "Platform/Core/BlockPool.h"
#include "Platform/Core/TypeInfo.h"

namespace GameCore::Game::Scripts::Interactions::Tasks {

using ::Game::Characters::Core::Character;

// A small command a character carries out; onComplete says it is done. Tasks are plain objects
// held by shared pointers: whoever runs one keeps it alive until it completes.
class ICharacterTask {
    PLATFORM_INTERFACE(ICharacterTask)

    // Null once the character is gone.
    virtual Character* interactor() const = 0;
    virtual void Execute() = 0;

    // Tasks are made per event: their subscriptions come from the engine's free lists.
    Marvek::Core::Signals::TheSignal<> onComplete{Platform::CurrentBlocks()};
};

}  // namespace GameCore::Game::Scripts::Interactions::Tasks
