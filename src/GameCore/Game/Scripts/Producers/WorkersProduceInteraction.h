#pragma once

#include <memory>

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "GameCore/Game/Scripts/Interactions/InteractionEffect.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::Containers {
class World;
}
namespace GameCore::Game::Scripts::Items {
class ItemConfig;
class ItemsPool;
}  // namespace GameCore::Game::Scripts::Items
namespace GameCore::Game::Scripts::Interactions {
class TimeInteractionPlace;
}

namespace GameCore::Game::Scripts::Producers {

// A producer place: registered with the world while switched on, it hands the made item to the
// worker `_addDelay` seconds after the production ends.
class WorkersProduceInteraction : public Interactions::InteractionEffect, public CoreSdk::Core::Api::IAwake {
    PLATFORM_OBJECT(WorkersProduceInteraction, Interactions::InteractionEffect, CoreSdk::Core::Api::IAwake)

    WorkersProduceInteraction();
    ~WorkersProduceInteraction() override;

    // Configured.
    std::shared_ptr<const Items::ItemConfig> _produceConfig;
    float _addDelay = 1.f;

    Platform::Ref<Items::ItemsPool> itemsPool;
    Platform::Ref<Containers::World> world;
    static void DeclareBinds(Platform::BindTable<WorkersProduceInteraction>& t);

    const std::shared_ptr<const Items::ItemConfig>& config() const { return _produceConfig; }
    const std::shared_ptr<const Items::ItemConfig>& produceConfig() const { return _produceConfig; }
    // The timed place on the same object, looked up once.
    Interactions::TimeInteractionPlace* place();

    void OnAwake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnComplete(const Interactions::InteractionPtr& interaction) override;

private:
    Platform::Ref<Interactions::TimeInteractionPlace> _place;
    bool _placeLooked = false;
};

}  // namespace GameCore::Game::Scripts::Producers
