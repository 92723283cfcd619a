#pragma once

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Tweening/Sequence.h"

namespace CoreSdk::Core::Currencies {
class HardCurrencyModel;
}
namespace CoreSdk::Core::Views {
class ViewPresenter;
}
namespace Marvek::Core::UI::Popups {
class BasePopup;
}
namespace Platform {
class Label;
}

namespace Game::Level::Fx {

// The level-end reward: counted up on the popup after a short delay and paid in hard currency
// when the player takes it. Each offer is paid at most once.
class LevelRewardView : public Platform::Component {
    PLATFORM_OBJECT(LevelRewardView, Platform::Component)

    static constexpr float kPunch = 0.15f;
    static constexpr float kPunchDuration = 0.35f;
    static constexpr int kPunchVibrato = 10;

    LevelRewardView() {}

    // ---- editor data
    // Hidden while the reward is offered.
    Platform::Ref<Marvek::Core::UI::Popups::BasePopup> _battlePopup;
    Platform::Ref<Platform::Label> _rewardText;
    float _applyDuration = 1.f;
    float _showDelay = 0.65f;
    Platform::Ref<CoreSdk::Core::Views::ViewPresenter> _rewardView;
    Platform::Ref<CoreSdk::Core::Views::ViewPresenter> _completeView;

    Platform::Ref<CoreSdk::Core::Currencies::HardCurrencyModel> model;
    static void DeclareBinds(Platform::BindTable<LevelRewardView>& t);

    float reward() const { return _reward; }
    // An offer not yet taken.
    bool offered() const { return _offered; }

    // Offers `reward` (replacing an offer not taken); `isLose` halves the count-up.
    void ApplyReward(float reward, bool isLose);
    // Takes the offer: pays it, swaps the reward view for the complete view and dispatches
    // onApply. Nothing without an offer (a second tap pays nothing).
    void Apply();

    Marvek::Core::Signals::TheSignal<> onApply;

private:
    void SetText(float value);

    float _reward = 0.f;
    bool _offered = false;
    Platform::Tweening::Sequence _sequence;
};

}  // namespace Game::Level::Fx
