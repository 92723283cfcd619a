#pragma once

#include "GameCore/Game/Scripts/Notifications/Notification.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Producers/UpgradePointPopup.h"

namespace Game::Notifications {

// Marks a producer whose next upgrade the soft balance can pay for. Hidden while the producer's
// popup is open and for a fully upgraded producer.
class ProducersUpgradeNotification : public Notification {
    PLATFORM_OBJECT(ProducersUpgradeNotification, Notification)

    Platform::Ref<GameCore::Game::Scripts::Producers::ProducersUpgradePoint> upgradePoint;
    Platform::Ref<GameCore::Game::Scripts::Producers::UpgradePointPopup> popup;
    static void DeclareBinds(Platform::BindTable<ProducersUpgradeNotification>& t) {
        t.Add(&ProducersUpgradeNotification::upgradePoint, "upgradePoint");
        t.Add(&ProducersUpgradeNotification::popup, "popup");
    }

    float GetPrice() override;
    bool CanShow() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnShowStarted();
    void OnHideStarted();

    Platform::Ref<GameCore::Game::Scripts::Producers::UpgradePointPopup> _subscribedPopup;
};

}  // namespace Game::Notifications
