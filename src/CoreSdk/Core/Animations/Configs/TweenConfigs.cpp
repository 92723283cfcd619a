/*
 * Turns config data into tweens and fills the same configs from JSON. The tween builders read the
 * duration and, for moves and scales, the easing from ease(), and hand the tween back to the
 * caller. Each from_json of a derived config first fills its base part, then its own fields, so
 * shared keys such as duration are read in one place.
 */
#include "CoreSdk/Core/Animations/Configs/TweenConfigs.h"

#include <nlohmann/json.hpp>

#include "Platform/Json/Fields.h"
#include "Platform/Json/Glm.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::Animations::Configs {

using Platform::Json::ReadOptional;
using Platform::Tweening::Tweens;

Platform::Tweening::EaseFunction MoveConfig::ease() const {
    if (curve) {
        // The curve is captured by value, so the returned function does not depend on this config
        // staying alive.
        return [c = _animationCurve](float t) { return c.Evaluate(t); };
    }
    return [e = _ease](float t) { return Platform::Tweening::Evaluate(e, t); };
}

Platform::Tweening::Tween ForceConfig::GetForce(Platform::Transform& target, const glm::vec3& direction,
                                                float multiplier) const {
    // The destination is fixed from the target's position at the call: from (1,0,0), direction
    // (0,0,1), force 2 and multiplier 3 it is (1,0,6).
    return Tweens::Move(target, GetForceDestination(target, direction, multiplier), duration).SetEase(ease());
}

Platform::Tweening::Tween ScaleConfig::GetTween(const glm::vec3& scale, Platform::Transform& target) const {
    return Tweens::Scale(target, scale, duration).SetEase(ease());
}

Platform::Tweening::Tween PunchConfig::GetTween(Platform::Transform& target) const {
    return Tweens::PunchScale(target, punch, duration, vibrato, elasticity);
}

void from_json(const nlohmann::json& j, TweenConfig& c) {
    ReadOptional(j, "duration", c.duration);
}

void from_json(const nlohmann::json& j, MoveConfig& c) {
    // The cast selects the base overload; without it this function would call itself without end.
    from_json(j, static_cast<TweenConfig&>(c));
    ReadOptional(j, "curve", c.curve);
    ReadOptional(j, "_animationCurve", c._animationCurve);
    // A missing or null ease keeps the current one.
    if (auto it = j.find("_ease"); it != j.end() && !it->is_null()) {
        const auto name = Platform::Json::Get<std::string>(*it);
        const auto ease = Platform::Tweening::EaseFromName(name);
        // Fail has to leave the function here, because the next line dereferences the lookup
        // result.
        if (!ease) Platform::Json::Fail(*it, "unknown ease \"" + name + "\"");
        c._ease = *ease;
    }
}

void from_json(const nlohmann::json& j, ForceConfig& c) {
    from_json(j, static_cast<MoveConfig&>(c));
    ReadOptional(j, "force", c.force);
}

void from_json(const nlohmann::json& j, ScaleConfig& c) {
    from_json(j, static_cast<MoveConfig&>(c));
}

void from_json(const nlohmann::json& j, JumpConfig& c) {
    from_json(j, static_cast<TweenConfig&>(c));
    ReadOptional(j, "jumpHeight", c.jumpHeight);
}

void from_json(const nlohmann::json& j, PunchConfig& c) {
    from_json(j, static_cast<TweenConfig&>(c));
    ReadOptional(j, "punch", c.punch);
    ReadOptional(j, "vibrato", c.vibrato);
    ReadOptional(j, "elasticity", c.elasticity);
}

void from_json(const nlohmann::json& j, SmoothOffsetConfig& c) {
    from_json(j, static_cast<TweenConfig&>(c));
    ReadOptional(j, "curve", c.curve);
    ReadOptional(j, "power", c.power);
    ReadOptional(j, "axis", c.axis);
}

void from_json(const nlohmann::json& j, AnimationParameterConfig& c) {
    ReadOptional(j, "parameter", c.parameter);
}

}  // namespace Marvek::Core::Animations::Configs
