/*
 * Gathers the shop's four registers in one scene module, so that code such as the income estimate
 * can read points, places and workers through a single object. The accessors expose only what is
 * registered now. They return references to the live vectors rather than copies, so an Add or
 * Remove made while a caller iterates can invalidate its iterators.
 */
#pragma once

#include <vector>

#include "CoreSdk/Core/Modules/IModule.h"
#include "GameCore/Game/Scripts/Containers/ProducersContainer.h"
#include "GameCore/Game/Scripts/Containers/WorkersContainer.h"
#include "GameCore/Game/Scripts/Containers/WorldContainer.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/TypeInfo.h"

namespace GameCore::Game::Scripts::Orders {
class OrderPoint;
}
namespace GameCore::Game::Scripts::Producers {
class ProducersUpgradePoint;
}

namespace GameCore::Game::Scripts::Containers {

// The level's registers of the shop: order points, producer points, producer places, workers.
class World : public Platform::Object, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(World, Platform::Object, CoreSdk::Core::Modules::ISceneModule)

    WorkersContainer workersContainer;
    WorldContainer<Orders::OrderPoint> orderPoints;
    WorldContainer<Producers::ProducersUpgradePoint> producersPoints;
    ProducersContainer producersContainer;

    const std::vector<Platform::Ref<Orders::OrderPoint>>& orderPlaces() const { return orderPoints.items(); }
    const std::vector<Platform::Ref<Producers::ProducersUpgradePoint>>& points() const {
        return producersPoints.items();
    }
    // Places that were removed or only announced are missing here; producersContainer.allItems()
    // still has them.
    const std::vector<Platform::Ref<Producers::WorkersProduceInteraction>>& producers() const {
        return producersContainer.items();
    }
    const std::vector<Platform::Ref<Workers::Worker>>& workers() const { return workersContainer.items(); }

    void Log() {}
};

}  // namespace GameCore::Game::Scripts::Containers
