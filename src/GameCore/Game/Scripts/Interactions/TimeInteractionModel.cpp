/*
 * Builds the interactions of the timed and the manual model; both pass CompleteCallback(), and the
 * timed one adds a duration.
 */
#include "GameCore/Game/Scripts/Interactions/TimeInteractionModel.h"

#include "GameCore/Game/Scripts/Interactions/ManualInteractionModel.h"

namespace GameCore::Game::Scripts::Interactions {

InteractionPtr TimeInteractionModel::GetInteraction(Character* character) {
    auto interaction = std::make_shared<Interaction>(character, duration(), CompleteCallback());
    // Relays into the model's own signal, so listeners can subscribe to the model instead of to
    // each new interaction.
    interaction->onTimeProgress.On(&onTimeProgress, &decltype(onTimeProgress)::Dispatch);
    return interaction;
}

InteractionPtr ManualInteractionModel::GetInteraction(Character* character) {
    return std::make_shared<Interaction>(character, CompleteCallback());
}

}  // namespace GameCore::Game::Scripts::Interactions
