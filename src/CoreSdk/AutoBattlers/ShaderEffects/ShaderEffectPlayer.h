#pragma once

#include <vector>

#include "CoreSdk/AutoBattlers/ShaderEffects/ShaderEffectTweener.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/UI/UiEffect.h"
#include "Platform/UI/UiEffectReplica.h"

namespace CoreSdk::AutoBattlers::ShaderEffects {

// Makes every ShaderEffectUser below `_effectUsersParent` show one chosen effect: each user gets
// a replica of it, switched on by UseEffect. `_effect` is the look at switch-on.
class ShaderEffectPlayer : public Platform::Component {
    PLATFORM_OBJECT(ShaderEffectPlayer, Platform::Component)

    Platform::Ref<Platform::UiEffect> _effect;
    Platform::Ref<Platform::Transform> _effectUsersParent;

    void UseEffect(Platform::UiEffect* effect);
    void PlayerEffect(Platform::UiEffect* effect, ShaderEffectTweener* tweener);

    const std::vector<Platform::Ref<Platform::UiEffectReplica>>& replicas() const { return _replicas; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::vector<Platform::Ref<Platform::UiEffectReplica>> _replicas;
};

}  // namespace CoreSdk::AutoBattlers::ShaderEffects
