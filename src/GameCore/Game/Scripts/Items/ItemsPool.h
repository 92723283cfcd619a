#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "CoreSdk/Core/Pool/IFabric.h"
#include "CoreSdk/Core/Pool/Pool.h"
#include "CoreSdk/Core/Pool/SceneFabrics.h"
#include "GameCore/Game/Scripts/Items/ItemView.h"
#include "GameCore/Game/Scripts/Items/ItemsCollection.h"
#include "Platform/Core/Component.h"

namespace GameCore::Game::Scripts::Items {

// Pools the view of every item and is the scene's fabric of ItemView.
class ItemsPool : public Platform::Component,
                  public CoreSdk::Core::Modules::ISceneModule,
                  public CoreSdk::Core::Modules::ISceneInitializer,
                  public CoreSdk::Core::Pool::IFabric<ItemView> {
    PLATFORM_OBJECT(ItemsPool, Platform::Component, CoreSdk::Core::Modules::ISceneModule,
                    CoreSdk::Core::Modules::ISceneInitializer, CoreSdk::Core::Pool::IFabric<ItemView>)

    ItemsPool();
    ~ItemsPool() override;

    // Editor data.
    std::shared_ptr<const ItemsCollection> _itemsCollection;
    int _startSize = 3;

    Platform::Ref<CoreSdk::Core::Pool::SceneFabrics> fabrics;
    static void DeclareBinds(Platform::BindTable<ItemsPool>& t);

    CoreSdk::Core::Modules::InitializeOrder order() const override {
        return CoreSdk::Core::Modules::InitializeOrder::Init;
    }
    void Initialize() override;

    // Null when no pool serves the id.
    ItemView* Get(const std::string& id) override;
    ItemView* Get(const ItemConfig& config) { return Get(config.id); }
    // Back to the pool of its item; a view of an unknown item gets a pool of its own.
    void Return(ItemView* view) override;
    bool Contains(const std::string& id) override;

private:
    using ViewPool = CoreSdk::Core::Pool::Pool<ItemView>;
    ViewPool* PoolOf(const std::string& id) const;

    std::vector<std::unique_ptr<ViewPool>> _pools;
};

}  // namespace GameCore::Game::Scripts::Items
