#include "CoreSdk/Core/Progress/Views/MonoProgressListener.h"

namespace CoreSdk::Core::Progress::Views {

MonoProgressListener::~MonoProgressListener() {
    if (_subscription) _subscription->Off();
}

void MonoProgressListener::OnEnable() {
    if (_subscription) _subscription->Off();
    _subscription.reset();
    if (auto* changer = progressChanger()) {
        _subscription = changer->onTimeProgress.On(this, &MonoProgressListener::OnTimeProgress);
    }
}

void MonoProgressListener::OnDisable() {
    // The subscription holds its signal weakly: a source that is gone is left alone.
    if (_subscription) _subscription->Off();
    _subscription.reset();
}

}  // namespace CoreSdk::Core::Progress::Views
