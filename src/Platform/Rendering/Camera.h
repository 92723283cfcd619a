#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"
#include "Platform/Core/Engine.h"
#include "Platform/Math/Ray.h"

namespace Platform {

class Camera;

// Every camera of the current engine that is switched on, in the order they were switched on.
class CameraRegistry final : public FrameSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::Continuations;
    void Tick() override {}

    void Add(Camera& camera);
    void Remove(Camera& camera);
    std::vector<Camera*> cameras();
    // The first switched-on main camera, found without building the list (read every frame).
    Camera* mainCamera() const;

private:
    std::vector<Ref<Camera>> _cameras;
};

// A view into the world with the transform's convention: +Z forward, +Y up, +X right (left-handed).
// Screen points are pixels from the lower-left corner of the screen; viewport points run from 0 to 1
// across it from the same corner. The z of a screen or viewport point is the distance in front of
// the camera along its forward axis. The camera covers the whole screen. A rendering back-end
// reads worldToCameraMatrix and projectionMatrix.
class Camera : public Component {
    PLATFORM_OBJECT(Camera, Component)

    // The first camera switched on (active and enabled) that is marked as the main camera;
    // null when there is none.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    bool isMain() const { return _isMain; }
    void isMain(bool value);

    bool orthographic() const { return _orthographic; }
    void orthographic(bool value) { _orthographic = value; }
    // Vertical field of view in degrees, kept within (0, 179].
    float fieldOfView() const { return _fieldOfView; }
    void fieldOfView(float degrees);
    // Half the height of the view in world units (orthographic cameras).
    float orthographicSize() const { return _orthographicSize; }
    void orthographicSize(float value);
    float nearClipPlane() const { return _near; }
    void nearClipPlane(float value);
    float farClipPlane() const { return _far; }
    void farClipPlane(float value);
    // Width over height: the screen's unless set explicitly.
    float aspect() const;
    void aspect(float value);
    void ResetAspect() { _aspect = 0.f; }
    int pixelWidth() const;
    int pixelHeight() const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;
    // Left-handed clip space with depth in [-1, 1].
    glm::mat4 projectionMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // A ray from the near plane through the point (perspective: away from the camera's position;
    // orthographic: along the forward axis).
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Camera-space point (x right, y up, z forward) to viewport coordinates and back.
    glm::vec3 CameraToViewport(const glm::vec3& c) const;
    glm::vec3 ViewportToCamera(const glm::vec3& v) const;

    bool _isMain = false;
    bool _orthographic = false;
    float _fieldOfView = 60.f;
    float _orthographicSize = 5.f;
    float _near = 0.3f;
    float _far = 1000.f;
    float _aspect = 0.f;  // 0: follow the screen
};

}  // namespace Platform
