#include "CoreSdk/Core/Models/DelayModel.h"

#include <algorithm>
#include <vector>

#include "Platform/Core/Engine.h"

namespace Marvek::Core::Models {

namespace {

// Steps the running delays in the engine's tween phase.
class DelayTicker : public Platform::FrameSystem {
public:
    static constexpr Platform::FramePhase kPhase = Platform::FramePhase::Tweens;

    void Add(DelayModel& model) { _running.emplace_back(&model); }

    void Tick() override {
        const float dt = Platform::Time::deltaTime();
        // Delays made by a handler during this step start on the next one.
        std::vector<Platform::Ref<DelayModel>> due = std::move(_running);
        _running.clear();
        std::vector<Platform::Ref<DelayModel>> keep;
        for (auto& r : due) {
            if (DelayModel* m = r.get(); m && m->Advance(dt)) keep.push_back(r);
        }
        keep.insert(keep.end(), _running.begin(), _running.end());
        _running = std::move(keep);
    }

private:
    std::vector<Platform::Ref<DelayModel>> _running;
};

}  // namespace

DelayModel::DelayModel(float delay, std::function<void()> onComplete)
    : CompleteModel(std::move(onComplete)), _delay(delay) {
    Platform::Engine::Current().System<DelayTicker>().Add(*this);
}

DelayModel& DelayModel::SetLink(Platform::SceneObject& link) {
    _link = Platform::Ref<Platform::SceneObject>(link);
    _linked = true;
    return *this;
}

bool DelayModel::Advance(float deltaTime) {
    if (completed()) return false;
    if (_linked && !_link) return false;  // its object is gone: the wait is killed
    _elapsed += deltaTime;
    const float current = std::min(_elapsed, _delay);
    Platform::Ref<DelayModel> self(this);
    onTimeProgress.Dispatch(Utilities::Datas::TimeProgressData(current, _delay));
    if (!self || completed()) return false;
    if (_elapsed < _delay) return true;
    Complete();
    return false;
}

}  // namespace Marvek::Core::Models
