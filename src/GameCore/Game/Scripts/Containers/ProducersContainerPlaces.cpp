// The part of ProducersContainer that walks the producer places.
#include "GameCore/Game/Scripts/Containers/ProducersContainer.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Producers/WorkersProduceInteraction.h"

namespace GameCore::Game::Scripts::Containers {

void ProducersContainer::Add(const Platform::Object& sender, const FloatModifier& modifier) {
    // Repeats and switched-off places included; the replacement by sender makes repeats harmless.
    const std::size_t count = allItems().size();
    for (std::size_t i = 0; i < count && i < allItems().size(); ++i) {
        Producers::WorkersProduceInteraction* place = allItems()[i].get();
        if (place && place->produceConfig()) Add(sender, modifier, *place->produceConfig());
    }
}

}  // namespace GameCore::Game::Scripts::Containers
