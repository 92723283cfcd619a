#pragma once

#include "GameCore/Game/Scripts/Interactions/BaseInteractionPlace.h"
#include "GameCore/Game/Scripts/Interactions/TimeInteractionModel.h"

namespace GameCore::Game::Scripts::Interactions {

// A place whose interaction takes a duration (GetDuration, asked once per start).
class TimeInteractionPlace : public BaseInteractionPlace {
    PLATFORM_OBJECT(TimeInteractionPlace, BaseInteractionPlace)

    // Configured, seconds.
    float _startDuration = 0.f;

    float startDuration() const { return _startDuration; }
    virtual float GetDuration() { return _startDuration; }

    // Null until the local container asked for the model.
    TimeInteractionModel* timeInteractionModel() const { return _timeModel.get(); }

protected:
    std::shared_ptr<InteractionModelBase> GetModel() override;

private:
    std::shared_ptr<TimeInteractionModel> _timeModel;
};

}  // namespace GameCore::Game::Scripts::Interactions
