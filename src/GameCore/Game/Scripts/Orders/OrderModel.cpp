/*
 * Counts the missing pieces of an order down and announces its completion once.
 */
#include "GameCore/Game/Scripts/Orders/OrderModel.h"

#include "GameCore/Game/Scripts/Items/ItemConfig.h"

namespace GameCore::Game::Scripts::Orders {

int OrderModel::totalAmount() const {
    return _config ? _startAmount * _config->useAmount : 0;
}

void OrderModel::Add() {
    if (_completed) return;
    --_amount;
    // An onChange handler may release this order's last owner, so the members are read again only
    // if it still exists.
    Platform::Ref<OrderModel> self(this);
    onChange.Dispatch();
    if (self && _amount <= 0) Complete();
}

void OrderModel::Complete() {
    if (_completed) return;
    _completed = true;
    onComplete.Dispatch();
}

}  // namespace GameCore::Game::Scripts::Orders
