/*
 * Keeps a speed modifier in the shared `speed` and also hands it to the workers registered at that
 * moment.
 */
#include "GameCore/Game/Scripts/Containers/WorkersContainer.h"

#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Workers/Worker.h"

namespace GameCore::Game::Scripts::Containers {

WorkersContainer::WorkersContainer() = default;

WorkersContainer::~WorkersContainer() = default;

void WorkersContainer::Add(const Platform::Object& sender, const FloatModifier& modifier) {
    speed.AddModifier(sender, modifier, "null", true);
    // Entries are weak: a destroyed worker reads null and is skipped, as is one without a
    // movement.
    for (const auto& r : items()) {
        Workers::Worker* worker = r.get();
        if (worker && worker->movement) worker->movement->speed().AddModifier(sender, modifier, "", false);
    }
}

}  // namespace GameCore::Game::Scripts::Containers
