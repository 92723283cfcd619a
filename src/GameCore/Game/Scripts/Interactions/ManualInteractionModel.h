#pragma once

#include "GameCore/Game/Scripts/Interactions/InteractionModelBase.h"

namespace GameCore::Game::Scripts::Interactions {

// Interactions without a timer: they end when the owner calls Complete.
class ManualInteractionModel : public InteractionModelBase {
    PLATFORM_OBJECT(ManualInteractionModel, InteractionModelBase)

protected:
    InteractionPtr GetInteraction(Character* character) override;
};

}  // namespace GameCore::Game::Scripts::Interactions
