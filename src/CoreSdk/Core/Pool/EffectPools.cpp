#include "CoreSdk/Core/Pool/ParticlePool.h"
#include "CoreSdk/Core/Pool/SoundPool.h"
#include "Platform/Tweening/Tweens.h"

namespace CoreSdk::Core::Pool {

using Platform::Tweening::Tweens;

namespace {
// The first T below `root` (root itself left out), inactive objects included.
template <class T>
T* FirstInChildren(Platform::SceneObject& root) {
    for (const auto& child : root.children()) {
        if (Platform::SceneObject* c = child.get()) {
            if (T* hit = c->GetComponentInChildren<T>(true)) return hit;
        }
    }
    return nullptr;
}

// Takes `item` back into `pool` after `seconds`; linked to the pool's object, so that a pool
// destroyed in the meantime is never touched.
template <class P, class T>
void ReturnLater(P& pool, T& item, float seconds) {
    Platform::Ref<P> p(&pool);
    Platform::Ref<T> i(&item);
    Tweens::DelayedCall(seconds, [p, i] {
        if (p && i) p->Return(i.get());
    }).SetLink(pool.sceneObject());
}
}  // namespace

SoundPool::SoundEffect* SoundPool::GetTemplate() {
    if (!_soundLooked) {
        _soundLooked = true;
        _sound = Platform::Ref<SoundEffect>(FirstInChildren<SoundEffect>(sceneObject()));
    }
    return _sound.get();
}

void SoundPool::Play() {
    if (!GetTemplate()) return;
    SoundEffect* item = Get();
    if (!item) return;
    item->Play();
    ReturnLater(*this, *item, item->clipLength() * 1.5f);
}

ParticlePool::ParticleEffect* ParticlePool::GetTemplate() {
    if (!_particleLooked) {
        _particleLooked = true;
        _particle = Platform::Ref<ParticleEffect>(FirstInChildren<ParticleEffect>(sceneObject()));
    }
    return _particle.get();
}

void ParticlePool::Play(const glm::vec3& position) {
    if (!GetTemplate()) return;
    ParticleEffect* item = Get();
    if (!item) return;
    item->transform().position(position + _playDelta);
    item->Play();
    ReturnLater(*this, *item, 2.f * item->duration());
    OnPlay();
}

}  // namespace CoreSdk::Core::Pool
