#pragma once

#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Rendering/ParticleSystem.h"
#include "Platform/Rendering/VideoPlayer.h"

namespace Platform {

// Advances the particle systems and video players that run, once per frame after Update.
// Renderers and materials keep their state for a real renderer to read; nothing draws here.
class RenderingSystem : public FrameSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::Update;

    void Tick() override;
    void Track(ParticleSystem& p);
    void Track(VideoPlayer& v);

private:
    std::vector<Ref<ParticleSystem>> _particles;
    std::vector<Ref<VideoPlayer>> _videos;
};

}  // namespace Platform
