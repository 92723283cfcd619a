#pragma once

#include <functional>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfig.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Views/SelectableUpgradeViewRotator.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Component.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts {

// A perk card of the selection: a button with the perk's icon and description over its reel.
// Its button is not clickable while the reel spins.
class SelectableUpgradeView : public Platform::Component {
    PLATFORM_OBJECT(SelectableUpgradeView, Platform::Component)

    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<Platform::Label> _description;
    Platform::Ref<Platform::Button> _button;
    Platform::Ref<Views::SelectableUpgradeViewRotator> _selectableUpgradeViewRotator;

    Marvek::Core::Signals::TheSignal<SelectableUpgradeView*, const Configs::SelectableUpgradeConfigPtr&>
        onSelect;

    Views::SelectableUpgradeViewRotator* rotator() const { return _selectableUpgradeViewRotator.get(); }
    const Configs::SelectableUpgradeConfigPtr& config() const { return _config; }

    void SpawnItems(const std::vector<Configs::SelectableUpgradeConfigPtr>& configs);
    void SetPreRotate();
    void RotateToConfig(Configs::SelectableUpgradeConfigPtr config, float duration, float slowDownDuration,
                        std::function<void()> onEnd);
    void SetConfig(Configs::SelectableUpgradeConfigPtr config);
    void OnRotationEnded(bool kill);
    // The card's click: onSelect when it shows a perk.
    void Click();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetClickable(bool on);

    Configs::SelectableUpgradeConfigPtr _config;
    int _listener = -1;
    Platform::Ref<Platform::Button> _listening;
};

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts
