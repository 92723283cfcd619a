#pragma once

#include <cstdint>
#include <vector>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfig.h"
#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/UI/Popups/TypePopup.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "Platform/Core/Ref.h"
#include "Platform/Tweening/Sequence.h"
#include "Platform/UI/Button.h"

namespace CoreSdk::Core::Analytics {
class IAnalytics;
}
namespace CoreSdk::Core::Currencies {
class SoftCurrencyDisplay;
}
namespace CoreSdk::Core::Tools::Haptic {
class IHapticService;
}

namespace CoreSdk::AutoBattlers::SelectUpgrade {
class RewardSelector;
}

namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts {

class SelectableUpgradeView;

// The perk selection: every show rolls one rarity and spins a card per offered perk; the player
// skips the spin or picks a card, and the popup closes. The roll, the reels and the cards run on
// unscaled time, so a selection works while the game is paused. A scene module of its level.
class SelectUpgradePopUp : public Marvek::Core::UI::Popups::TypePopup,
                           public Core::Modules::ISceneModule,
                           public Core::Api::IStart,
                           public Core::Api::IAfterStart {
    PLATFORM_OBJECT(SelectUpgradePopUp, Marvek::Core::UI::Popups::TypePopup, Core::Modules::ISceneModule,
                    Core::Api::IStart, Core::Api::IAfterStart)

    // The roll-at-start selection is read after the saved perks and talents are back.
    static constexpr int kRollsOnStartOrder = 10;
    static constexpr float kRollsOnStartDelay = 3.f;
    static constexpr float kScaleInDuration = 0.35f;

    SelectUpgradePopUp();
    ~SelectUpgradePopUp() override;

    // ---- authored
    Platform::Ref<RewardSelector> _raritySelector;
    Platform::Ref<Platform::SceneObject> _title;
    Platform::Ref<Platform::SceneObject> _select;
    Platform::Ref<Platform::Button> _skipButton;
    Platform::Ref<Platform::Button> _rerollButton;
    std::vector<Platform::Ref<SelectableUpgradeView>> _upgradeViews;
    float _rotatingTime = 0.75f;  // not read: spin times come from the selector
    float _slowDownTime = 0.5f;
    float _stopRollsInterval = 0.5f;

    // ---- injected; each may be absent
    Platform::Ref<Core::Currencies::SoftCurrencyDisplay> currencyDisplay;
    Platform::Ref<Core::Tools::Haptic::IHapticService> hapticService;
    Platform::Ref<Core::Analytics::IAnalytics> analytics;
    static void DeclareBinds(Platform::BindTable<SelectUpgradePopUp>& t);

    // Free selections at the level's start; raised by the roll-at-start perk.
    ModifiedValue<int> rollsOnStart{0};

    Marvek::Core::Signals::TheSignal<const Configs::SelectableUpgradeConfigPtr&> onSelect;
    Marvek::Core::Signals::TheSignal<SelectableUpgradeView*, const Configs::SelectableUpgradeConfigPtr&>
        onSelectView;
    Marvek::Core::Signals::TheSignal<> onRotateStart;
    // All reels stopped or skipped, or the popup hid while they spun.
    Marvek::Core::Signals::TheSignal<> onRotateEnd;
    // Once per hide that followed a pick: when the hide completes, or when a show cuts it short
    // (before that show rolls). The pick's effect belongs here.
    Marvek::Core::Signals::TheSignal<> onClosed;

    // True when a Show now would open the popup with at least one perk to offer: it is hidden,
    // nothing holds it back, and some perk can execute. Callers that charge for a selection ask
    // this first; after Show, `!isHidden()` tells whether it opened.
    bool CanShow() const;
    // Refused, like every popup's, when it may not open; also when no perk can execute.
    void Show() override;

    // Whether a new roll would have a perk to offer (else StartRotate hides the popup); the
    // re-roll buttons ask before they charge.
    bool CanRotate() const;
    // A new roll; also the re-roll buttons' action.
    void StartRotate();
    // Stops every reel at once (the skip button).
    void Skip();

    const std::vector<Platform::Ref<SelectableUpgradeView>>& upgradeViews() const { return _upgradeViews; }
    bool rotating() const { return _rotating; }
    bool selectionEnded() const { return _selectionEnded; }
    int awaitedRolls() const { return _awaitedRolls; }

    // Fills every card's reel with random perk icons.
    void OnStart() override;
    int afterStartOrder() const override { return kRollsOnStartOrder; }
    // Reads the roll-at-start count; one selection follows after 3 s of game time, whatever the count.
    void OnAfterStart() override;

protected:
    void OnShowStart() override;
    void OnHideStart() override;
    void OnHideComplete() override;

private:
    void Rotate(Settings::Rarity rarity, int count);
    void OnReelEnded(std::uint64_t roll);
    void OnRotationEnded(bool skip);
    void OnSelect(SelectableUpgradeView* view, const Configs::SelectableUpgradeConfigPtr& config);
    void ResetSelection();
    void SetSkipButton(bool shown);
    void Close();

    bool _selectionEnded = false;
    bool _rotating = false;
    // A pick's hide is running: its effect is owed at the hide's end or at the show that cuts it.
    bool _closing = false;
    int _awaitedRolls = 0;
    int _stoppedReels = 0;
    int _reelsCount = 0;
    // Raised by every roll and hide, so that the ends of an earlier roll's reels are ignored.
    std::uint64_t _roll = 0;
    int _skipListener = -1;
    Platform::Tweening::Sequence _intro;
};

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts
