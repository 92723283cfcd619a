#pragma once

#include <memory>

#include "CoreSdk/Core/Animations/AnimationApplier.h"
#include "CoreSdk/Core/Pool/IPool.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Transform.h"

namespace GameCore::Game::Scripts::Items {

// The visual of one carried or stacked item; pooled by ItemsPool by its config's id.
class ItemView : public Platform::Component, public CoreSdk::Core::Pool::IPoolItem<ItemView> {
    PLATFORM_OBJECT(ItemView, Platform::Component, CoreSdk::Core::Pool::IPoolItem<ItemView>)

    ItemView() { frameCalls(Platform::FrameCalls::None); }

    // Editor data.
    std::shared_ptr<const ItemConfig> _config;
    Platform::Ref<Marvek::Core::Animations::AnimationApplier> _throw;
    Platform::Ref<Marvek::Core::Animations::AnimationApplier> _shot;
    Platform::Ref<Platform::Transform> _shotPoint;
    float _returnDelay = 2.f;

    const std::shared_ptr<const ItemConfig>& config() const { return _config; }
    Platform::Ref<CoreSdk::Core::Pool::IPool<ItemView>> pool() const override { return _pool; }
    void pool(Platform::Ref<CoreSdk::Core::Pool::IPool<ItemView>> value) override { _pool = value; }

    // The throw animation, then the view switches off `_returnDelay` s later.
    void Throw();
    void Shot();

private:
    // Set by the pool that made the view, which outlives it (both belong to the level).
    Platform::Ref<CoreSdk::Core::Pool::IPool<ItemView>> _pool;
};

}  // namespace GameCore::Game::Scripts::Items
