#pragma once

#include <map>
#include <memory>
#include <vector>

#include "CoreSdk/Core/Animations/Configs/TweenConfigs.h"
#include "CoreSdk/Core/Fx/PunchModel.h"
#include "Platform/Core/Component.h"

namespace Marvek::Core::Fx {

// Sums overlapping scale punches on one transform: every frame a target's scale is (1, 1, 1)
// plus the deltas of its running punches, the k-th (in start order) weighted
// _decayFactor × _stepMultiplier^k, so each later punch weighs more than the one before it.
class TransformPuncher : public Platform::Component {
    PLATFORM_OBJECT(TransformPuncher, Platform::Component)

    TransformPuncher() { frameCalls(Platform::FrameCalls::Update); }

    float _decayFactor = 0.5f;
    float _stepMultiplier = 1.25f;

    // Starts a punch of the target (game time); it is dropped when it completes, or when its
    // tween is killed before its end.
    std::shared_ptr<PunchModel> Punch(Platform::Transform& target,
                                      const Animations::Configs::PunchConfig& config);
    // Takes the model out of its target's list; the target is put back to scale 1 and
    // forgotten once no punch is left on it.
    void Remove(PunchModel& model);

    std::size_t punchCount(const Platform::Transform& target) const;

protected:
    void Update() override;

private:
    struct Entry {
        Platform::Ref<Platform::Transform> target;
        std::vector<std::shared_ptr<PunchModel>> models;  // in start order
    };
    // Keyed by identity, so that a destroyed target is never reached through its address.
    std::map<Platform::ObjectId, Entry> _modelsByTarget;
};

}  // namespace Marvek::Core::Fx
