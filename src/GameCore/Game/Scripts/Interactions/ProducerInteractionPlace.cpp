/*
 * Works out how long a producer's interaction lasts by passing the configured start duration
 * through the world's producers container, for the item of the bound upgrade point.
 */
#include "GameCore/Game/Scripts/Interactions/ProducerInteractionPlace.h"

#include "GameCore/Game/Scripts/Containers/World.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"

namespace GameCore::Game::Scripts::Interactions {

void ProducerInteractionPlace::DeclareBinds(Platform::BindTable<ProducerInteractionPlace>& t) {
    t.Add(&ProducerInteractionPlace::world, "world");
    t.Add(&ProducerInteractionPlace::producerPoint, "producerPoint");
}

float ProducerInteractionPlace::GetDuration() {
    Containers::World* w = world.get();
    Producers::ProducersUpgradePoint* point = producerPoint.get();
    // The point and its config can each be null. Either gap, like a missing world, leaves the
    // start duration unmodified.
    const Items::ItemConfig* item = point ? point->itemConfig().get() : nullptr;
    if (!w || !item) return _startDuration;
    return w->producersContainer.GetDuration(*item, _startDuration);
}

}  // namespace GameCore::Game::Scripts::Interactions
