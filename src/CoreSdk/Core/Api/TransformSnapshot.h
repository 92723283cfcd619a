#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"

namespace CoreSdk::Core::Api {

// The placement of a transform at one moment, to put it (or another transform) back there.
class TransformSnapshot {
public:
    explicit TransformSnapshot(const Platform::Transform& source);

    // Re-parents `target` to the captured parent (keeping its world placement while it moves),
    // then gives it the captured local position, rotation and scale. A captured parent that has
    // been destroyed since leaves the target untouched and answers false.
    bool Apply(Platform::Transform& target) const;

    const glm::vec3& position() const { return _position; }
    const glm::vec3& localPosition() const { return _localPosition; }
    const glm::quat& rotation() const { return _rotation; }
    const glm::quat& localRotation() const { return _localRotation; }
    const glm::vec3& localScale() const { return _localScale; }
    // The captured parent: empty for a root, or once that parent is gone.
    Platform::Transform* parent() const { return _parent.get(); }
    // True when the captured parent was set and has been destroyed since.
    bool parentLost() const { return _parent.destroyed(); }

private:
    glm::vec3 _position;
    glm::vec3 _localPosition;
    glm::quat _rotation;
    glm::quat _localRotation;
    Platform::Ref<Platform::Transform> _parent;
    glm::vec3 _localScale;
};

}  // namespace CoreSdk::Core::Api
