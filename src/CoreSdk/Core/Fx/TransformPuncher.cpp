/*
 * Lets several scale punches share one transform without their tweens writing to it. Each tween
 * moves only the scale in its own PunchModel, and Update combines the models of a target into one
 * write per frame. A finished punch leaves through its onComplete signal and a killed one through
 * OnKill; both end in Remove, which resets the target after its last punch.
 */
#include "CoreSdk/Core/Fx/TransformPuncher.h"

#include <algorithm>

#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::Fx {

using Platform::Tweening::Tweens;

std::shared_ptr<PunchModel> TransformPuncher::Punch(Platform::Transform& target,
                                                    const Animations::Configs::PunchConfig& config) {
    auto model = std::make_shared<PunchModel>();
    model->target = &target;
    // The callbacks hold the model weakly; what keeps it alive is the target's list and the
    // pointer returned to the caller.
    std::weak_ptr<PunchModel> weak = model;
    Platform::Ref<TransformPuncher> self(this);
    model->tween = Tweens::Punch(
                       [weak] {
                           auto m = weak.lock();
                           return m ? m->scale() : glm::vec3(1.f);
                       },
                       [weak](const glm::vec3& v) {
                           if (auto m = weak.lock()) m->scale(v);
                       },
                       config.punch, config.duration, config.vibrato, config.elasticity)
                       .SetUnscaled(false)
                       .SetTarget(target)
                       .SetLink(sceneObject())
                       .OnComplete([weak] {
                           // The locked pointer keeps the model alive during the dispatch, in
                           // which Remove drops the list's reference to it.
                           auto m = weak.lock();
                           if (!m) return;
                           // Set before the dispatch, so that OnKill can tell a finished punch
                           // from an interrupted one and leaves its removal to the signal.
                           m->completed = true;
                           m->onComplete.Dispatch(m.get());
                       })
                       .OnKill([weak, self] {
                           // Killed on its way: its last delta would stay on the target for good.
                           auto m = weak.lock();
                           if (!m || m->completed) return;
                           if (TransformPuncher* p = self.get()) p->Remove(*m);
                       });
    model->onComplete.Once([self](PunchModel* m) {
        if (TransformPuncher* p = self.get()) p->Remove(*m);
    });
    Entry& entry = _modelsByTarget[target.instanceId()];
    entry.target = &target;
    entry.models.push_back(model);
    return model;
}

void TransformPuncher::Remove(PunchModel& model) {
    const auto it = _modelsByTarget.find(model.target.id());
    if (it == _modelsByTarget.end()) return;
    auto& models = it->second.models;
    models.erase(
        std::remove_if(models.begin(), models.end(), [&model](const auto& m) { return m.get() == &model; }),
        models.end());
    if (!models.empty()) return;
    // Update no longer visits the target once its entry is gone, so the last written sum would
    // stay on it without this.
    if (Platform::Transform* t = it->second.target.get()) t->localScale(glm::vec3(1.f));
    _modelsByTarget.erase(it);
}

std::size_t TransformPuncher::punchCount(const Platform::Transform& target) const {
    const auto it = _modelsByTarget.find(target.instanceId());
    return it == _modelsByTarget.end() ? 0 : it->second.models.size();
}

void TransformPuncher::Update() {
    for (auto it = _modelsByTarget.begin(); it != _modelsByTarget.end();) {
        Platform::Transform* t = it->second.target.get();
        if (!t) {
            it = _modelsByTarget.erase(it);
            continue;
        }
        // With the default factors the weights run 0.5, 0.625, 0.78125. Two punches with a delta
        // of 0.2 each add 0.1 + 0.125, giving scale 1.225. Weights follow the position in the
        // list, so when the first punch is removed the second drops from 0.625 to 0.5.
        float weight = _decayFactor;
        glm::vec3 sum(0.f);
        for (const auto& model : it->second.models) {
            sum += model->delta() * weight;
            weight *= _stepMultiplier;
        }
        // Written from 1 each frame rather than added to the current scale, so nothing builds up,
        // and scale changes made elsewhere are overwritten while punches remain.
        t->localScale(glm::vec3(1.f) + sum);
        ++it;
    }
}

}  // namespace Marvek::Core::Fx
