#pragma once

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "GameCore/Game/Scripts/Interactions/Interaction.h"
#include "Platform/Core/TypeInfo.h"

namespace GameCore::Game::Scripts::Interactions {

// The model of one interaction place: at most one interaction at a time, announced at start and
// at completion. The interface holds the signals, so every model exposes them by these names.
class IInteractionModel {
    PLATFORM_INTERFACE(IInteractionModel)

    virtual bool started() const = 0;
    // The running interaction, or null.
    virtual const InteractionPtr& currentInteraction() const = 0;
    // Starts an interaction for `character` unless one runs; answers the running one either way.
    virtual InteractionPtr Start(Character* character) = 0;
    virtual void Complete() = 0;
    // Delays every later completion by `seconds` of scaled game time.
    virtual void SetDelay(float seconds) = 0;

    Marvek::Core::Signals::TheSignal<> onStart;
    // The finished interaction, before onComplete.
    Marvek::Core::Signals::TheSignal<InteractionPtr> onCompleteInteraction;
    Marvek::Core::Signals::TheSignal<> onComplete;
};

}  // namespace GameCore::Game::Scripts::Interactions
