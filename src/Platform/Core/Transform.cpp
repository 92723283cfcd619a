#include "Platform/Core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "Platform/Core/SceneObject.h"
#include "Platform/Math/Rotation.h"

namespace Platform {

glm::vec3 Transform::localEulerAngles() const { return Math::EulerAngles(_localRotation); }
void Transform::localEulerAngles(const glm::vec3& degrees) { _localRotation = Math::Euler(degrees); }

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.f), _localScale);
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.f));
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::position(const glm::vec3& world) {
    const Transform* p = parent();
    _localPosition = p ? p->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * _localRotation) : _localRotation;
}

void Transform::rotation(const glm::quat& world) {
    const Transform* p = parent();
    _localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return Math::EulerAngles(rotation()); }
void Transform::eulerAngles(const glm::vec3& degrees) { rotation(Math::Euler(degrees)); }

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::forward() const { return rotation() * Math::Forward; }
glm::vec3 Transform::up() const { return rotation() * Math::Up; }
glm::vec3 Transform::right() const { return rotation() * Math::Right; }

void Transform::Rotate(const glm::vec3& degrees) { localRotation(_localRotation * Math::Euler(degrees)); }

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    glm::vec3 dir = worldPoint - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0.f, 0.f, 1.f);
    rotation(glm::quatLookAtLH(dir, up));
}

Transform* Transform::parent() const {
    SceneObject* p = sceneObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    sceneObject().SetParent(parent ? &parent->sceneObject() : nullptr, worldPositionStays);
}

std::size_t Transform::childCount() const { return sceneObject().childCount(); }
Transform& Transform::GetChild(std::size_t index) const { return sceneObject().GetChild(index).transform(); }
int Transform::GetSiblingIndex() const { return sceneObject().GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { sceneObject().SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { sceneObject().SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { sceneObject().SetSiblingIndex(0); }

glm::vec2 RectTransform::ParentSize() const {
    const auto* p = dynamic_cast<const RectTransform*>(parent());
    return p ? p->size() : glm::vec2(0.f);
}

glm::vec2 RectTransform::ParentPivot() const {
    const auto* p = dynamic_cast<const RectTransform*>(parent());
    return p ? p->pivot() : glm::vec2(0.5f);
}

glm::vec2 RectTransform::AnchorReference() const {
    const glm::vec2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return (anchor - ParentPivot()) * ParentSize();
}

glm::vec2 RectTransform::size() const {
    const auto* p = dynamic_cast<const RectTransform*>(parent());
    if (!p && (_rootSize.x > 0.f || _rootSize.y > 0.f)) return _rootSize;
    return _sizeDelta + (_anchorMax - _anchorMin) * ParentSize();
}

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(_localPosition) - AnchorReference(); }

void RectTransform::anchoredPosition(const glm::vec2& v) {
    const glm::vec2 p = v + AnchorReference();
    _localPosition.x = p.x;
    _localPosition.y = p.y;
}

void RectTransform::anchorMin(const glm::vec2& v) {
    const glm::vec2 ap = anchoredPosition();
    _anchorMin = v;
    anchoredPosition(ap);
}

void RectTransform::anchorMax(const glm::vec2& v) {
    const glm::vec2 ap = anchoredPosition();
    _anchorMax = v;
    anchoredPosition(ap);
}

void RectTransform::pivot(const glm::vec2& v) {
    const glm::vec2 ap = anchoredPosition();
    _pivot = v;
    anchoredPosition(ap);
}

}  // namespace Platform
