#pragma once

#include "GameCore/Game/Scripts/Interactions/BaseInteractionPlace.h"
#include "GameCore/Game/Scripts/Interactions/ManualInteractionModel.h"

namespace GameCore::Game::Scripts::Interactions {

// A place whose interaction lasts until its owner completes the place and its model.
class ManualCompletePlace : public BaseInteractionPlace {
    PLATFORM_OBJECT(ManualCompletePlace, BaseInteractionPlace)

protected:
    std::shared_ptr<InteractionModelBase> GetModel() override {
        return std::make_shared<ManualInteractionModel>();
    }
};

}  // namespace GameCore::Game::Scripts::Interactions
