#include "CoreSdk/Core/Fx/ParticlePlayer.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::Fx {

using Platform::Tweening::Tweens;

struct ParticlePlayer::Burst {
    Platform::Ref<Platform::ParticleSystem> system;
    CoreSdk::Core::Api::TransformSnapshot snapshot;
    Platform::Tweening::Tween putBack;
    bool over = false;

    // Back under the captured parent, or gone with it.
    void End() {
        if (over) return;
        over = true;
        Platform::ParticleSystem* s = system.get();
        if (!s) return;
        if (!snapshot.Apply(s->transform())) s->sceneObject().Destroy();
    }
};

void ParticlePlayer::Play(Platform::ParticleSystem& system, const glm::vec3& position,
                          const CoreSdk::Core::Api::TransformSnapshot& snapshot) {
    const Platform::ObjectId key = system.instanceId();
    // Played again while away: the new burst takes over, with the earlier put-back dropped.
    if (auto it = _bursts.find(key); it != _bursts.end()) {
        it->second->over = true;
        it->second->putBack.Kill();
        _bursts.erase(key);
    }
    std::erase_if(_bursts, [](const auto& entry) { return entry.second->over; });

    Platform::Transform& t = system.transform();
    t.SetParent(nullptr, true);
    t.position(position);
    system.Play();

    auto burst =
        std::make_shared<Burst>(Burst{Platform::Ref<Platform::ParticleSystem>(&system), snapshot, {}, false});
    // Linked to the parent when there is one (its destruction ends the burst), else to the system.
    Platform::SceneObject& link = snapshot.parent() ? snapshot.parent()->sceneObject() : system.sceneObject();
    // The closures own the burst (a tween lets go of them once killed), so a burst still ends
    // when this player is gone first.
    burst->putBack = Tweens::DelayedCall(system.main().duration, nullptr).SetLink(link).OnKill([burst] {
        if (burst->over) return;
        if (burst->putBack.completed()) {
            burst->End();
            return;
        }
        // Killed early: by a kill of all tweens (the level is about to despawn) or by the
        // parent's destruction, which is still under way here. A frame later the parent is
        // either still there to take the system back, or gone, and the system goes with it.
        Tweens::DelayedCall(0.f, nullptr).OnKill([burst] { burst->End(); });
    });
    _bursts.emplace(key, burst);
}

std::size_t ParticlePlayer::detachedCount() const {
    std::size_t n = 0;
    for (const auto& [key, burst] : _bursts) n += burst->over ? 0 : 1;
    return n;
}

}  // namespace Marvek::Core::Fx
