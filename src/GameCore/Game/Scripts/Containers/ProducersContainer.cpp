/*
 * Applies production-duration modifiers in two layers: an optional entry per item id, then the
 * `speed` shared by all items. Entries are created on the first Add for an id.
 */
#include "GameCore/Game/Scripts/Containers/ProducersContainer.h"

#include "GameCore/Game/Scripts/Items/ItemConfig.h"

namespace GameCore::Game::Scripts::Containers {

ProducersContainer::ProducersContainer() = default;

ProducersContainer::~ProducersContainer() = default;

void ProducersContainer::Add(const Platform::Object& sender, const FloatModifier& modifier,
                             const Items::ItemConfig& item) {
    auto it = _durations.find(item.id);
    if (it == _durations.end())
        it = _durations.emplace(item.id, std::make_unique<ModifiedValue<float>>(0.f)).first;
    it->second->AddModifier(sender, modifier, "null", true);
    // Sent after the modifier is stored, so a handler that calls GetDuration already gets the new
    // duration.
    onDurationChange.Dispatch(&item);
}

float ProducersContainer::GetDuration(const Items::ItemConfig& item, float startDuration) const {
    float d = startDuration;
    if (auto it = _durations.find(item.id); it != _durations.end()) d = it->second->Calculate(d);
    return speed.Calculate(d);
}

}  // namespace GameCore::Game::Scripts::Containers
