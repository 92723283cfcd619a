/*
 * Declares the view that links a booster's start signal to a timer label. The booster is bound
 * from outside, while the private references track the current subscriptions.
 */
#pragma once

#include "CoreSdk/Core/Models/DelayModel.h"
#include "CoreSdk/Core/Utilities/Datas/TimeProgressData.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Label.h"

namespace CoreSdk::Core::Views {
class ViewPresenter;
}

namespace Game::Boosters {

class PerksButton;

// The countdown of a timed boost: shown while one runs, with its whole seconds left.
class SpeedBoosterView : public Platform::Component {
    PLATFORM_OBJECT(SpeedBoosterView, Platform::Component)

    SpeedBoosterView() { frameCalls(Platform::FrameCalls::None); }

    Platform::Ref<CoreSdk::Core::Views::ViewPresenter> _view;
    Platform::Ref<Platform::Label> _timerText;

    Platform::Ref<PerksButton> booster;
    static void DeclareBinds(Platform::BindTable<SpeedBoosterView>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBoostStart(Marvek::Core::Models::DelayModel* model);
    void OnProgress(const Marvek::Core::Utilities::Datas::TimeProgressData& data);
    void OnComplete();

    // The booster whose start signal is subscribed; null while disabled or if none was bound on
    // enabling.
    Platform::Ref<PerksButton> _listened;
    // The delay model being counted down; null before the first boost and after completion.
    Platform::Ref<Marvek::Core::Models::DelayModel> _model;
};

}  // namespace Game::Boosters
