#pragma once

#include <nlohmann/json_fwd.hpp>

#include "Platform/Assets/DataAsset.h"
#include "Platform/Math/AnimationCurve.h"

namespace CoreSdk::Core::Configs {

// A reusable curve. Its asset is {"curve": {"keys": [...]}} (see AnimationCurve); a missing
// curve has no keys and evaluates to 0.
class CurveConfig : public Platform::DataAsset {
    PLATFORM_OBJECT(CurveConfig, Platform::DataAsset)

    Platform::Math::AnimationCurve curve;

    float Evaluate(float t) const { return curve.Evaluate(t); }
};

void from_json(const nlohmann::json& j, CurveConfig& config);

}  // namespace CoreSdk::Core::Configs
