/*
 * Keeps the registry of enabled cameras and converts points between world, viewport and screen
 * space. World conversions go through camera space, where z is the distance along the camera's
 * forward axis, and carry that z through unchanged so that they can be reversed. Screen size
 * supplies the pixel scale and, unless an aspect is set, the aspect ratio. Changes to the registry
 * or the main flag bump the hierarchy version.
 */
#include "Platform/Rendering/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "Platform/Core/HierarchyVersion.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/Screen.h"

namespace Platform {

// ---- CameraRegistry ----

void CameraRegistry::Add(Camera& camera) {
    // Removing first prevents duplicates and moves a camera that is added again to the end, which
    // matters to mainCamera's search order.
    Remove(camera);
    _cameras.emplace_back(&camera);
    HierarchyVersion::Bump();
}

void CameraRegistry::Remove(Camera& camera) {
    std::erase_if(_cameras, [&](const Ref<Camera>& r) { return !r || r.get() == &camera; });
    HierarchyVersion::Bump();
}

std::vector<Camera*> CameraRegistry::cameras() {
    std::vector<Camera*> out;
    for (const auto& r : _cameras) {
        if (Camera* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
    }
    return out;
}

Camera* CameraRegistry::mainCamera() const {
    // When several active cameras are flagged as main, the earliest registered one wins.
    for (const auto& r : _cameras) {
        if (Camera* c = r.get(); c && c->isMain() && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

// ---- Camera ----

void Camera::isMain(bool value) {
    _isMain = value;
    HierarchyVersion::Bump();  // world canvases without a camera of their own take the main one
}

Camera* Camera::main() {
    return Engine::Current().System<CameraRegistry>().mainCamera();
}

std::vector<Camera*> Camera::allCameras() {
    return Engine::Current().System<CameraRegistry>().cameras();
}

void Camera::OnEnable() {
    Engine::Current().System<CameraRegistry>().Add(*this);
}
void Camera::OnDisable() {
    Engine::Current().System<CameraRegistry>().Remove(*this);
}

void Camera::fieldOfView(float degrees) {
    // Non-finite values are ignored because clamping would let NaN through; the limits keep the
    // tangent of the half angle positive and finite.
    if (std::isfinite(degrees)) _fieldOfView = std::clamp(degrees, 1e-3f, 179.f);
}

void Camera::orthographicSize(float value) {
    if (std::isfinite(value) && value > 0.f) _orthographicSize = value;
}

void Camera::nearClipPlane(float value) {
    if (std::isfinite(value) && value > 0.f) _near = value;
}

void Camera::farClipPlane(float value) {
    if (std::isfinite(value) && value > 0.f) _far = value;
}

float Camera::aspect() const {
    if (_aspect > 0.f) return _aspect;
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

void Camera::aspect(float value) {
    if (std::isfinite(value) && value > 0.f) _aspect = value;
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    // Built from position and rotation only, so scale on the object or its parents does not
    // stretch the view.
    return glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    return glm::inverse(cameraToWorldMatrix());
}

glm::mat4 Camera::projectionMatrix() const {
    // The two setters check their values separately, so far may lie before near; near 5 and far 2
    // give 5.001 here.
    const float far = std::max(_far, _near + 1e-3f);
    if (_orthographic) {
        const float h = _orthographicSize;
        const float w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, _near, far);
    }
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), aspect(), _near, far);
}

glm::vec3 Camera::CameraToViewport(const glm::vec3& c) const {
    float halfH = _orthographicSize;
    float depth = 1.f;
    if (!_orthographic) {
        halfH = std::tan(glm::radians(_fieldOfView) * 0.5f);
        // A point in the camera's own plane has no projection; keep the sign and stay finite.
        depth = std::abs(c.z) < 1e-7f ? std::copysign(1e-7f, c.z) : c.z;
    }
    const float halfW = halfH * aspect();
    // With a 90 degree field of view and aspect 1, (1, 0, 2) maps to (0.75, 0.5, 2). Behind a
    // perspective camera the depth is negative, which mirrors x and y, so the negative z is what
    // marks such points.
    return {c.x / (depth * halfW) * 0.5f + 0.5f, c.y / (depth * halfH) * 0.5f + 0.5f, c.z};
}

glm::vec3 Camera::ViewportToCamera(const glm::vec3& v) const {
    float halfH = _orthographicSize;
    float depth = 1.f;
    if (!_orthographic) {
        halfH = std::tan(glm::radians(_fieldOfView) * 0.5f);
        // Undoes the division in CameraToViewport for the same z. A z of 0 brings every viewport
        // point to the camera's own position.
        depth = v.z;
    }
    const float halfW = halfH * aspect();
    return {(v.x * 2.f - 1.f) * halfW * depth, (v.y * 2.f - 1.f) * halfH * depth, v.z};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    const glm::vec3 c = glm::inverse(t.rotation()) * (world - t.position());
    return CameraToViewport(c);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * ViewportToCamera(viewport);
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const glm::vec3 origin = ViewportToWorldPoint({viewport, _near});
    if (_orthographic) return Ray{origin, transform().forward()};
    // The origin lies on the near plane, and the setter accepts only positive near distances, so
    // this difference points from the camera through the viewport point.
    return Ray{origin, glm::normalize(origin - transform().position())};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    // The depth of 0 is only a filler: the conversion to vec2 drops it, and the ray starts at the
    // near distance.
    return ViewportPointToRay(glm::vec2(ScreenToViewportPoint({screen, 0.f})));
}

}  // namespace Platform
