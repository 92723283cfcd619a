#pragma once

#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "GameCore/Game/Scripts/Containers/WorldContainer.h"

namespace GameCore::Game::Scripts::Workers {
class Worker;
}

namespace GameCore::Game::Scripts::Containers {

// The level's workers; `speed` holds the movement-speed modifiers every worker copies.
class WorkersContainer : public SpeedContainer<Workers::Worker> {
    PLATFORM_OBJECT(WorkersContainer, SpeedContainer<Workers::Worker>)

    WorkersContainer();
    ~WorkersContainer() override;

    // Replaces the sender's modifier on `speed`, and stacks it onto every current worker's speed.
    void Add(const Platform::Object& sender, const FloatModifier& modifier);
    using WorldContainer<Workers::Worker>::Add;
};

}  // namespace GameCore::Game::Scripts::Containers
