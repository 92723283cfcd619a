#pragma once

#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Api/TransformSnapshot.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "Platform/Core/Component.h"
#include "Platform/Rendering/ParticleSystem.h"
#include "Platform/Tweening/Tween.h"

namespace Marvek::Core::Fx {

// Plays particle bursts detached from their parents, so that a burst on a moving character stays
// where it started, and puts each system back under its parent once its main duration is over.
//
// A burst never outlives its parent's level: when the put-back is killed early (the level's
// tweens are killed before it despawns) the system goes back at once, and when the parent is
// destroyed first the detached system is destroyed with it.
class ParticlePlayer : public Platform::Component, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(ParticlePlayer, Platform::Component, CoreSdk::Core::Modules::ISceneModule)

    void Play(Platform::ParticleSystem& system, const glm::vec3& position,
              const CoreSdk::Core::Api::TransformSnapshot& snapshot);

    // Bursts whose systems are still away from their parents.
    std::size_t detachedCount() const;

private:
    struct Burst;
    std::unordered_map<Platform::ObjectId, std::shared_ptr<Burst>> _bursts;
};

}  // namespace Marvek::Core::Fx
