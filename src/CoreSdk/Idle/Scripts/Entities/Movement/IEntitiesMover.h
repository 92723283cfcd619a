#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Utilities/Blocker.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "Platform/Core/InlineFunction.h"
#include "Platform/Core/TypeInfo.h"

namespace CoreSdk::Idle::Scripts::Entities::Movement {

struct IMoveEntity;
class MoveModel;

struct IEntitiesMover {
    PLATFORM_INTERFACE(IEntitiesMover)
    // Inline room for a callback holding a Ref or a shared_ptr: it costs the walk no allocation.
    using ReachCallback = Platform::InlineFunction<void()>;

    virtual ModifiedValue<float>& speed() = 0;
    virtual Marvek::Core::Utilities::Blocker& moveBlocker() = 0;
    virtual std::shared_ptr<MoveModel> Move(IMoveEntity& entity, const glm::vec3& destination,
                                            ReachCallback onReach) = 0;
    // Hands back a model its entity no longer needs (replaced by a newer move), for the mover to
    // reuse once it ended and nothing else holds it.
    virtual void Recycle(std::shared_ptr<MoveModel> model) { (void)model; }
};

}  // namespace CoreSdk::Idle::Scripts::Entities::Movement
