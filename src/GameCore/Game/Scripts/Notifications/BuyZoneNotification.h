#pragma once

#include "GameCore/Game/BuyObjects/BuyZone.h"
#include "GameCore/Game/Scripts/Notifications/Notification.h"

namespace Game::Notifications {

// Marks a buy zone the soft balance can pay for; never a bought one.
class BuyZoneNotification : public Notification {
    PLATFORM_OBJECT(BuyZoneNotification, Notification)

    Platform::Ref<Game::BuyObjects::BuyZone> _buyZone;

    float GetPrice() override {
        auto* zone = _buyZone.get();
        return zone ? static_cast<float>(zone->price()) : 0.f;
    }
    bool CanShow() override {
        auto* zone = _buyZone.get();
        return zone && !zone->completed();
    }
};

}  // namespace Game::Notifications
