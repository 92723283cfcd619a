/*
 * Gives the place a timed model that asks the place for its duration.
 */
#include "GameCore/Game/Scripts/Interactions/TimeInteractionPlace.h"

namespace GameCore::Game::Scripts::Interactions {

std::shared_ptr<InteractionModelBase> TimeInteractionPlace::GetModel() {
    // A Ref, so a model that outlives the place reads 0 s.
    Platform::Ref<TimeInteractionPlace> self(this);
    _timeModel = std::make_shared<TimeInteractionModel>([self] {
        TimeInteractionPlace* place = self.get();
        return place ? place->GetDuration() : 0.f;
    });
    return _timeModel;
}

}  // namespace GameCore::Game::Scripts::Interactions
