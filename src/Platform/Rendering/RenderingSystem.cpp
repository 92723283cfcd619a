/*
 * Holds the lists of running particle systems and videos, advances each entry once per Tick and
 * then drops those that are gone or finished. Components add themselves through Track when they
 * start, so a dropped one returns on its next start.
 */
#include "Platform/Rendering/RenderingSystem.h"

#include "Platform/Rendering/ParticleSystem.h"
#include "Platform/Rendering/VideoPlayer.h"

namespace Platform {

namespace {
// A second entry for the same object would advance it twice per frame.
template <class T>
void TrackOnce(std::vector<Ref<T>>& list, T& item) {
    for (const auto& r : list) {
        if (r.get() == &item) return;
    }
    list.emplace_back(&item);
}
}  // namespace

void RenderingSystem::Track(ParticleSystem& p) {
    TrackOnce(_particles, p);
}
void RenderingSystem::Track(VideoPlayer& v) {
    TrackOnce(_videos, v);
}

void RenderingSystem::Tick() {
    const auto& t = Engine::Current().time();
    const long frame = t.frameCount;
    for (const auto& r : _particles) {
        ParticleSystem* p = r.get();
        // One started during this frame waits until the next, so its time begins at 0.
        if (p && p->playFrame() != frame) p->Advance(t.unscaledDeltaTime, t.deltaTime);
    }
    std::erase_if(_particles, [](const Ref<ParticleSystem>& r) { return !r || !r->IsAlive(); });

    // Listeners of a video may start others (or this one again): walk a snapshot.
    const auto videos = _videos;
    for (const auto& r : videos) {
        if (VideoPlayer* v = r.get()) v->Advance(frame, t.unscaledDeltaTime);
    }
    // Checked after the listeners ran, so a video they restarted stays listed.
    std::erase_if(_videos, [](const Ref<VideoPlayer>& r) { return !r || !r->busy(); });
}

}  // namespace Platform
