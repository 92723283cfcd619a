#pragma once

#include "GameCore/Game/Scripts/Interactions/TimeInteractionPlace.h"

namespace GameCore::Game::Scripts::Containers {
class World;
}
namespace GameCore::Game::Scripts::Producers {
class ProducersUpgradePoint;
}

namespace GameCore::Game::Scripts::Interactions {

// A producer's place: its production lasts the start duration through the world's duration
// modifiers for the point's item (global and per item).
class ProducerInteractionPlace : public TimeInteractionPlace {
    PLATFORM_OBJECT(ProducerInteractionPlace, TimeInteractionPlace)

    static void DeclareBinds(Platform::BindTable<ProducerInteractionPlace>& t);
    Platform::Ref<Containers::World> world;
    // From the producer group's container.
    Platform::Ref<Producers::ProducersUpgradePoint> producerPoint;

    // The start duration as it stands without a world or a point's item.
    float GetDuration() override;
};

}  // namespace GameCore::Game::Scripts::Interactions
