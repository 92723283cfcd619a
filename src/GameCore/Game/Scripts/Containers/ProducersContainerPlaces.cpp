// The part of ProducersContainer that walks the producer places.
#include "GameCore/Game/Scripts/Containers/ProducersContainer.h"

#include "GameCore/Game/Scripts/Items/ItemConfig.h"

namespace GameCore::Game::Scripts::Containers {

void ProducersContainer::Add(const Platform::Object& /*sender*/, const FloatModifier& /*modifier*/) {
    // Filled in once the producer places exist.
}

}  // namespace GameCore::Game::Scripts::Containers
