#pragma once

#include <functional>

#include "CoreSdk/Core/Progress/ITimeProgressChanger.h"
#include "GameCore/Game/Scripts/Interactions/InteractionModelBase.h"

namespace GameCore::Game::Scripts::Interactions {

// Timed interactions: the duration is asked of `getDuration` once per start; every progress step
// of the running interaction is relayed on this model's onTimeProgress.
class TimeInteractionModel : public InteractionModelBase,
                             public Marvek::Core::Progress::ITimeProgressChanger {
    PLATFORM_OBJECT(TimeInteractionModel, InteractionModelBase, Marvek::Core::Progress::ITimeProgressChanger)

    // The relay of each interaction's progress is tracked by this model's signal's token: made
    // now, not in the frame of the first interaction.
    explicit TimeInteractionModel(std::function<float()> getDuration) : _getDuration(std::move(getDuration)) {
        (void)onTimeProgress.lifeToken();
    }

    // The present result of the duration function.
    float duration() const { return _getDuration ? _getDuration() : 0.f; }

protected:
    InteractionPtr GetInteraction(Character* character) override;

private:
    std::function<float()> _getDuration;
};

}  // namespace GameCore::Game::Scripts::Interactions
