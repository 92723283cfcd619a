#pragma once

#include <memory>

#include "CoreSdk/Core/Models/ICompletable.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/BlockPool.h"
#include "Platform/Core/Object.h"

namespace GameCore::Game::Scripts::Items {
class ItemConfig;
}

namespace GameCore::Game::Scripts::Orders {

// One customer's order: `startAmount` pieces of one item, counted down as they arrive.
class OrderModel : public Platform::Object, public Marvek::Core::Models::ICompletable {
    PLATFORM_OBJECT(OrderModel, Platform::Object, Marvek::Core::Models::ICompletable)

    OrderModel(std::shared_ptr<const Items::ItemConfig> item, int amount)
        : Platform::Object(Platform::CurrentBlocks()),
          Marvek::Core::Models::ICompletable(Platform::CurrentBlocks()),
          _config(std::move(item)),
          _startAmount(amount),
          _amount(amount) {}

    const Items::ItemConfig* config() const { return _config.get(); }
    const std::shared_ptr<const Items::ItemConfig>& configPtr() const { return _config; }

    int startAmount() const { return _startAmount; }
    // Pieces still missing.
    int amount() const { return _amount; }
    int completedAmount() const { return _startAmount - _amount; }
    // Every use of every piece ordered.
    int totalAmount() const;
    bool completed() const override { return _completed; }

    // One piece arrived: ignored once completed; with none missing the order completes.
    void Add();
    // Once only.
    void Complete();

    Marvek::Core::Signals::TheSignal<> onChange{Platform::CurrentBlocks()};

private:
    std::shared_ptr<const Items::ItemConfig> _config;
    int _startAmount;
    int _amount;
    bool _completed = false;
};

using OrderModelPtr = std::shared_ptr<OrderModel>;

}  // namespace GameCore::Game::Scripts::Orders
