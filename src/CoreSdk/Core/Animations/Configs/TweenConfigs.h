#pragma once

#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "Platform/Core/Transform.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Tweening/Ease.h"
#include "Platform/Tweening/Tween.h"

// Tween parameters edited as data assets. In JSON every field is optional and keeps its
// default; an ease is written by name ("OutBack"), a curve as Platform::Math::AnimationCurve.
namespace Marvek::Core::Animations::Configs {

struct TweenConfig {
    float duration = 0.f;
};

struct MoveConfig : TweenConfig {
    bool curve = false;
    Platform::Math::AnimationCurve _animationCurve;
    Platform::Tweening::Ease _ease = Platform::Tweening::Ease::Linear;

    // The curve (evaluated as an ease) with `curve`, else the named ease.
    Platform::Tweening::EaseFunction ease() const;
};

struct ForceConfig : MoveConfig {
    float force = 0.f;

    glm::vec3 GetForceDelta(const glm::vec3& direction, float multiplier) const {
        return direction * force * multiplier;
    }
    glm::vec3 GetForceDestination(const Platform::Transform& target, const glm::vec3& direction,
                                  float multiplier) const {
        return target.position() + GetForceDelta(direction, multiplier);
    }
    // Moves the target to that destination over `duration` (scaled time).
    Platform::Tweening::Tween GetForce(Platform::Transform& target, const glm::vec3& direction,
                                       float multiplier) const;
};

struct ScaleConfig : MoveConfig {
    // Scales the target to `scale` over `duration` (scaled time).
    Platform::Tweening::Tween GetTween(const glm::vec3& scale, Platform::Transform& target) const;
};

struct JumpConfig : TweenConfig {
    float jumpHeight = 1.5f;
};

struct PunchConfig : TweenConfig {
    glm::vec3 punch{0.1f, 0.1f, 0.1f};
    int vibrato = 2;
    float elasticity = 1.f;

    // A scale punch of the target (scaled time).
    Platform::Tweening::Tween GetTween(Platform::Transform& target) const;
};

struct SmoothOffsetConfig : TweenConfig {
    Platform::Math::AnimationCurve curve;
    float power = 0.f;
    glm::vec3 axis{0.f};
};

struct ScaleOffsetConfig {};

// The name of an animator parameter.
struct AnimationParameterConfig {
    std::string parameter;
};

void from_json(const nlohmann::json& j, TweenConfig& c);
void from_json(const nlohmann::json& j, MoveConfig& c);
void from_json(const nlohmann::json& j, ForceConfig& c);
void from_json(const nlohmann::json& j, ScaleConfig& c);
void from_json(const nlohmann::json& j, JumpConfig& c);
void from_json(const nlohmann::json& j, PunchConfig& c);
void from_json(const nlohmann::json& j, SmoothOffsetConfig& c);
void from_json(const nlohmann::json& j, AnimationParameterConfig& c);

}  // namespace Marvek::Core::Animations::Configs
