/*
 * Shows a countdown for as long as a boost's delay model runs. While enabled it listens to the
 * booster's start signal; each start hands over a model, whose progress signal updates the text
 * and whose completion hides the view again. Two references remember what is subscribed, so
 * handlers are removed from the same objects they were added to.
 */
#include "GameCore/Game/Scripts/Boosters/SpeedBoosterView.h"

#include <cmath>

#include "CoreSdk/Core/Extentions/TextFormatter.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "GameCore/Game/Scripts/Boosters/PerksButton.h"

namespace Game::Boosters {

using Marvek::Core::Models::DelayModel;

void SpeedBoosterView::DeclareBinds(Platform::BindTable<SpeedBoosterView>& t) {
    t.Add(&SpeedBoosterView::booster, "booster");
}

void SpeedBoosterView::Awake() {
    if (auto* view = _view.get()) view->Hide(*this);
}

void SpeedBoosterView::OnEnable() {
    // The _listened check keeps a repeated enable from subscribing twice.
    if (auto* b = booster.get(); b && !_listened) {
        b->onBoostStart.On(this, &SpeedBoosterView::OnBoostStart);
        _listened = booster;
    }
}

void SpeedBoosterView::OnDisable() {
    // Uses _listened because `booster` may have been bound to another object since.
    if (auto* b = _listened.get()) b->onBoostStart.Off(this, &SpeedBoosterView::OnBoostStart);
    _listened = nullptr;
}

void SpeedBoosterView::OnBoostStart(DelayModel* model) {
    if (!model) return;
    // A boost that starts during another takes over the display; without this the older model
    // would keep writing its time and could hide the view early.
    if (auto* old = _model.get()) {
        old->onTimeProgress.Off(this, &SpeedBoosterView::OnProgress);
        old->onComplete.Off(this, &SpeedBoosterView::OnComplete);
    }
    _model = Platform::Ref<DelayModel>(model);
    model->onTimeProgress.On(this, &SpeedBoosterView::OnProgress);
    model->onComplete.On(this, &SpeedBoosterView::OnComplete);
    if (auto* view = _view.get()) view->Show(*this);
}

void SpeedBoosterView::OnProgress(const Marvek::Core::Utilities::Datas::TimeProgressData& data) {
    // The cast drops the fraction, so 12.9 seconds left are shown as 12.
    if (auto* text = _timerText.get())
        text->text(
            Marvek::Core::Extentions::TextFormatter::GetTimerFormat(static_cast<int>(data.leftTime())));
}

void SpeedBoosterView::OnComplete() {
    if (auto* model = _model.get()) {
        model->onTimeProgress.Off(this, &SpeedBoosterView::OnProgress);
        model->onComplete.Off(this, &SpeedBoosterView::OnComplete);
    }
    _model = nullptr;
    if (auto* view = _view.get()) view->Hide(*this);
}

}  // namespace Game::Boosters
