#pragma once

#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "GameCore/Game/BuyObjects/Price/PriceBlocker.h"
#include "Platform/Core/Ref.h"

namespace Game::Notifications {

// A badge shown while the watched balance reaches the price of its target and the target can
// still be had (CanShow). A target that can no longer be had hides the badge, so a zone bought
// while its badge was up does not keep it.
class Notification : public Game::BuyObjects::Price::PriceBlocker {
    PLATFORM_OBJECT(Notification, Game::BuyObjects::Price::PriceBlocker)

    Platform::Ref<CoreSdk::Core::Views::ViewPresenter> view;

    void OnEnough() override;
    void OnNotEnough() override;
    virtual bool CanShow() { return true; }

private:
    // The watched currency model is the views' sender; this badge without one.
    const Platform::Object& sender();
};

}  // namespace Game::Notifications
