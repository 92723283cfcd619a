/*
 * Builds the interaction each model hands out: both pass on the model's completion callback, and
 * the timed one adds a duration and a progress relay.
 */
#include "GameCore/Game/Scripts/Interactions/TimeInteractionModel.h"

#include "GameCore/Game/Scripts/Interactions/ManualInteractionModel.h"
#include "Platform/Core/BlockPool.h"

namespace GameCore::Game::Scripts::Interactions {

InteractionPtr TimeInteractionModel::GetInteraction(Character* character) {
    auto interaction = Platform::MakePooled<Interaction>(Platform::CurrentBlocks(), character, duration(),
                                                         CompleteCallback());
    // The model's own Dispatch is the handler, so progress listeners can stay subscribed to the
    // model across interactions.
    interaction->onTimeProgress.On(&onTimeProgress, &decltype(onTimeProgress)::Dispatch);
    return interaction;
}

InteractionPtr ManualInteractionModel::GetInteraction(Character* character) {
    return Platform::MakePooled<Interaction>(Platform::CurrentBlocks(), character, CompleteCallback());
}

}  // namespace GameCore::Game::Scripts::Interactions
