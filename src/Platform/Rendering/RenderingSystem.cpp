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
    // By the system's own flag rather than a search of the list: a crowd's systems start while
    // thousands of others run.
    if (p._tracked) return;
    p._tracked = true;
    _particles.emplace_back(&p);
}
void RenderingSystem::Track(VideoPlayer& v) {
    TrackOnce(_videos, v);
}

void RenderingSystem::Tick() {
    const auto& t = Engine::Current().time();
    const long frame = t.frameCount;
    // One pass advances and drops the finished (an advance touches no other entry). With
    // thousands running, each one's token and state are fetched a few entries ahead.
    constexpr std::size_t kAhead = 8;
    const std::size_t count = _particles.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const Ref<ParticleSystem>& ahead = _particles[i + kAhead];
            __builtin_prefetch(ahead.token().get());
            ParticleSystem::PrefetchState(ahead.raw());
        }
        ParticleSystem* p = _particles[i].get();
        if (p && p->playFrame() != frame) p->Advance(t.unscaledDeltaTime, t.deltaTime);
        if (p && p->IsAlive()) {
            if (kept != i) _particles[kept] = std::move(_particles[i]);
            ++kept;
        } else if (p) {
            p->_tracked = false;
        }
    }
    _particles.resize(kept);

    // Listeners of a video may start others (or this one again): walk a snapshot.
    const auto videos = _videos;
    for (const auto& r : videos) {
        if (VideoPlayer* v = r.get()) v->Advance(frame, t.unscaledDeltaTime);
    }
    std::erase_if(_videos, [](const Ref<VideoPlayer>& r) { return !r || !r->busy(); });
}

}  // namespace Platform
