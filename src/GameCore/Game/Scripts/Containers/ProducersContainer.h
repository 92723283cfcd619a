#pragma once

#include <map>
#include <memory>
#include <string>

#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "GameCore/Game/Scripts/Containers/WorldContainer.h"

namespace GameCore::Game::Scripts::Producers {
class WorkersProduceInteraction;
}
namespace GameCore::Game::Scripts::Items {
class ItemConfig;
}

namespace GameCore::Game::Scripts::Containers {

// The producer places, with the production-duration modifiers: `speed` for all, one entry per
// item for that item's places.
class ProducersContainer : public SpeedContainer<Producers::WorkersProduceInteraction> {
    PLATFORM_OBJECT(ProducersContainer, SpeedContainer<Producers::WorkersProduceInteraction>)

    ProducersContainer();
    ~ProducersContainer() override;

    // Replaces the sender's modifier on that item's durations.
    void Add(const Platform::Object& sender, const FloatModifier& modifier, const Items::ItemConfig& item);
    // The same for the item of every place ever announced.
    void Add(const Platform::Object& sender, const FloatModifier& modifier);
    using WorldContainer<Producers::WorkersProduceInteraction>::Add;

    // startDuration through the item's entry (when there is one), then through `speed`.
    float GetDuration(const Items::ItemConfig& item, float startDuration) const;

    Marvek::Core::Signals::TheSignal<const Items::ItemConfig*> onDurationChange;

private:
    std::map<std::string, std::unique_ptr<ModifiedValue<float>>, std::less<>> _durations;
};

}  // namespace GameCore::Game::Scripts::Containers
