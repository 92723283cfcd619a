#pragma once

#include <nlohmann/json.hpp>

#include "Platform/Json/Fields.h"

namespace Game::Characters::Core::Movement::Data {

// The player avatar's movement numbers. The jump values are kept for the data but not read.
struct MovementConfiguration {
    float movementSpeed = 4.f;
    float maxMoveSpeed = 10.f;
    // 0 never turns the avatar: a loaded configuration must set a positive rate.
    float angularSpeed = 0.f;
    float jumpHeight = 1.5f;
    float jumpDuration = 0.2f;
};

inline void from_json(const nlohmann::json& j, MovementConfiguration& c) {
    // Value gives its fallback for a non-object; the asset itself must be one.
    if (!j.is_object()) Platform::Json::Fail(j, std::string("type must be object, but is ") + j.type_name());
    c.movementSpeed = Platform::Json::Value(j, "movementSpeed", c.movementSpeed);
    c.maxMoveSpeed = Platform::Json::Value(j, "maxMoveSpeed", c.maxMoveSpeed);
    c.angularSpeed = Platform::Json::Value(j, "angularSpeed", c.angularSpeed);
    c.jumpHeight = Platform::Json::Value(j, "jumpHeight", c.jumpHeight);
    c.jumpDuration = Platform::Json::Value(j, "jumpDuration", c.jumpDuration);
    // An avatar that never turns is a data fault, so a configuration must name a positive rate.
    if (!(c.angularSpeed > 0.f)) {
        Platform::Json::Fail(j.contains("angularSpeed") ? j.at("angularSpeed") : j,
                             "angularSpeed must be above 0 (0 never turns the avatar)");
    }
}

}  // namespace Game::Characters::Core::Movement::Data
