/*
 * Runs the level-end reward in two stages. ApplyReward stores the offer, swaps the battle popup
 * for the reward view and starts the count-up; Apply pays the stored amount and brings the battle
 * popup back. The animation drives only the label, so payment does not depend on it.
 */
#include "GameCore/Game/Scripts/Level/Fx/LevelRewardView.h"

#include <glm/glm.hpp>

#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Extentions/TextFormatter.h"
#include "CoreSdk/Core/UI/Popups/BasePopup.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/Label.h"

namespace Game::Level::Fx {

using Platform::Ref;
using Platform::Tweening::Tweens;

void LevelRewardView::DeclareBinds(Platform::BindTable<LevelRewardView>& t) {
    t.Add(&LevelRewardView::model, "model");
}

void LevelRewardView::SetText(float value) {
    if (Platform::Label* label = _rewardText.get()) {
        label->text("+" + Marvek::Core::Extentions::TextFormatter::ResourceCountIdleFormat(value));
    }
}

void LevelRewardView::ApplyReward(float reward, bool isLose) {
    _reward = reward;
    _offered = true;
    if (auto* battle = _battlePopup.get()) battle->Hide();
    // A new offer replaces the running count-up rather than racing it on the same label.
    _sequence.Kill();
    if (auto* view = _rewardView.get()) view->Show(*this);
    SetText(0.f);
    // With the default timings a win takes 0.65 + 1 + 0.35 = 2 s including the punch, and a loss
    // 0.65 + 0.5 + 0.35 = 1.5 s.
    const float duration = isLose ? _applyDuration * 0.5f : _applyDuration;
    Ref<LevelRewardView> self(this);
    auto sequence = Tweens::Sequence();
    sequence.AppendInterval(_showDelay);
    sequence.Append(Tweens::Virtual<float>(0.f, reward, duration, [self](float v) {
                        if (LevelRewardView* s = self.get()) s->SetText(v);
                    }).SetEase(Platform::Tweening::Ease::Linear));
    if (Platform::Label* label = _rewardText.get()) {
        sequence.Append(
            Tweens::PunchScale(label->transform(), glm::vec3(kPunch), kPunchDuration, kPunchVibrato, 1.f));
    }
    sequence.SetLink(sceneObject());
    // Kept so that the next offer can kill it.
    _sequence = sequence;
}

void LevelRewardView::Apply() {
    if (!_offered) return;
    // Cleared before paying, so a call to Apply from a listener below finds no offer and cannot
    // pay twice.
    _offered = false;
    // Pays the full reward, even when the label is still counting.
    if (auto* m = model.get()) m->Earn(_reward);
    if (auto* view = _rewardView.get()) view->Hide(*this);
    if (auto* battle = _battlePopup.get()) battle->Show();
    if (auto* view = _completeView.get()) view->Show(*this);
    onApply.Dispatch();
}

}  // namespace Game::Level::Fx
