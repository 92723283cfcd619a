#include "GameCore/Game/Scripts/Containers/WorkersContainer.h"

namespace GameCore::Game::Scripts::Containers {

WorkersContainer::WorkersContainer() = default;

WorkersContainer::~WorkersContainer() = default;

void WorkersContainer::Add(const Platform::Object& sender, const FloatModifier& modifier) {
    speed.AddModifier(sender, modifier, "null", true);
    // Stacking onto the current workers' speeds follows once the workers exist.
}

}  // namespace GameCore::Game::Scripts::Containers
