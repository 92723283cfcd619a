/*
 * Drives a completion from a delayed tween call: the constructor starts the wait, its updates
 * report elapsed time, and the destructor kills it.
 */
#include "CoreSdk/Core/Models/DelayModel.h"

#include <algorithm>

namespace Marvek::Core::Models {

DelayModel::DelayModel(float delay, std::function<void()> onComplete)
    : CompleteModel(std::move(onComplete)), _delay(delay) {
    Platform::Ref<DelayModel> self(this);
    _wait = Platform::Tweening::Tweens::DelayedCall(delay, [self] {
        if (DelayModel* m = self.get()) m->Complete();
    });
    _wait.OnUpdate([self] {
        DelayModel* m = self.get();
        if (!m || m->completed()) return;
        // Caps the progress at the delay: with a delay of 2, an elapsed 2.03 is reported as 2 of
        // 2.
        const float current = std::min(m->_wait.Elapsed(), m->_delay);
        m->onTimeProgress.Dispatch(Utilities::Datas::TimeProgressData(current, m->_delay));
    });
}

DelayModel::~DelayModel() {
    _wait.Kill();
}

DelayModel& DelayModel::SetLink(Platform::SceneObject& link) {
    _wait.SetLink(link);
    return *this;
}

}  // namespace Marvek::Core::Models
