#pragma once

#include <memory>

#include "GameCore/Game/Scripts/Tutorial/TutorialStep.h"

namespace Game::BuyObjects {
class BuyZone;
}
namespace Game::BuyObjects::Box {
class BoxThrower;
class BoxData;
}  // namespace Game::BuyObjects::Box

namespace GameCore::Game::Scripts::Tutorial {

// Teaches buying a zone: the spotlight goes to the zone, then to its popup's unlock button, then
// to the box that falls from the purchase; opening that box completes the step.
class BuyZoneStep : public TutorialStep {
    PLATFORM_OBJECT(BuyZoneStep, TutorialStep)

    BuyZoneStep();
    ~BuyZoneStep() override;

    // ---- authored
    Platform::Ref<::Game::BuyObjects::BuyZone> _buyZone;
    MaskData _zoneMask;
    MaskData _popupMask;
    MaskData _boxMask;

    Platform::Ref<::Game::BuyObjects::Box::BoxThrower> thrower;
    static void DeclareBinds(Platform::BindTable<BuyZoneStep>& t);

    bool IsCompleted() override;

protected:
    void OnStart() override;
    void OnComplete() override;

private:
    void OnPopupShown();
    void OnThrow(const std::shared_ptr<::Game::BuyObjects::Box::BoxData>& box);
    void OnZoneBought();
    void OnBoxOpened();

    std::shared_ptr<::Game::BuyObjects::Box::BoxData> _box;
    bool _waitingThrow = false;
};

}  // namespace GameCore::Game::Scripts::Tutorial
