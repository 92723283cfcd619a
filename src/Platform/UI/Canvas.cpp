/*
 * Resolves which canvas governs a UI subtree by climbing through switched-on parents, and fits
 * screen-space roots to the screen or to a camera's view. Settings that the event system's draw
 * list depends on (mode, camera, sort order) bump the hierarchy version so that the list is
 * rebuilt. Settings that affect the rectangle call Refit, which leaves world-space and nested
 * canvases alone. Enabling registers the canvas with the event system and fits it at once;
 * disabling removes it.
 */
#include "Platform/UI/Canvas.h"

#include <cmath>
#include <vector>

#include "Platform/Core/HierarchyVersion.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Screen.h"

namespace Platform {

namespace {
Canvas* ParentCanvas(const Canvas& c) {
    for (SceneObject* o = c.sceneObject().parent(); o; o = o->parent()) {
        if (auto* pc = o->GetComponent<Canvas>(); pc && pc->isActiveAndEnabled()) return pc;
    }
    return nullptr;
}

// Rect transforms keep their anchored position in the local position, which is relative to the
// parent's pivot; when the canvas changes size, each descendant's anchored position is put back so
// that anchored layouts follow the new screen.
void CollectRects(SceneObject& o, std::vector<std::pair<RectTransform*, glm::vec2>>& out) {
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        SceneObject& child = o.GetChild(i);
        if (auto* rt = child.rectTransform()) out.emplace_back(rt, rt->anchoredPosition());
        CollectRects(child, out);
    }
}

glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 out;
    // A parent axis scaled to nearly zero leaves that component undivided, so that the division
    // adds no infinity or NaN to the local scale.
    for (int i = 0; i < 3; ++i) out[i] = std::abs(b[i]) > 1e-12f ? a[i] / b[i] : a[i];
    return out;
}
}  // namespace

void Canvas::renderMode(RenderMode mode) {
    _renderMode = mode;
    HierarchyVersion::Bump();
    Refit();
}

void Canvas::worldCamera(Camera* camera) {
    _worldCamera.Reset(camera);
    HierarchyVersion::Bump();
    Refit();
}

void Canvas::sortingOrder(int value) {
    _sortingOrder = value;
    HierarchyVersion::Bump();
}

void Canvas::overrideSorting(bool value) {
    _overrideSorting = value;
    HierarchyVersion::Bump();
}

void Canvas::planeDistance(float value) {
    if (std::isfinite(value) && value > 0.f) _planeDistance = value;
    Refit();
}

void Canvas::scaleFactor(float value) {
    // Refit divides the screen size by this factor, so zero, negative and non-finite values leave
    // the old one in place.
    if (std::isfinite(value) && value > 0.f) _scaleFactor = value;
    Refit();
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* p = ParentCanvas(*c)) c = p;
    return *c;
}

int Canvas::effectiveSortingOrder() const {
    const Canvas* c = this;
    // A canvas that overrides sorting ends the climb, and so does the root, whose own order counts
    // even without the flag.
    while (!c->_overrideSorting) {
        const Canvas* p = ParentCanvas(*c);
        if (!p) break;
        c = p;
    }
    return c->_sortingOrder;
}

Camera* Canvas::eventCamera() const {
    const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
    switch (root._renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root._worldCamera.get();
        case RenderMode::WorldSpace:
            return root._worldCamera ? root._worldCamera.get() : Camera::main();
    }
    return nullptr;
}

void Canvas::Refit() {
    if (_renderMode == RenderMode::WorldSpace) return;
    auto* rt = sceneObject().rectTransform();
    if (!rt || !isRootCanvas()) return;
    Camera* cam = _renderMode == RenderMode::ScreenSpaceCamera ? _worldCamera.get() : nullptr;

    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const glm::vec2 size = screen / _scaleFactor;
    std::vector<std::pair<RectTransform*, glm::vec2>> kept;
    // Anchored positions are read before the resize and written back after it; an unchanged size
    // needs no walk of the subtree.
    if (rt->size() != size) CollectRects(sceneObject(), kept);
    rt->anchorMin({0.5f, 0.5f});
    rt->anchorMax({0.5f, 0.5f});
    rt->sizeDelta(size);
    rt->rootSize(size);
    for (auto& [child, anchored] : kept) child->anchoredPosition(anchored);

    glm::vec3 worldPos;
    glm::quat worldRot;
    float unit;  // world units per canvas unit
    if (!cam) {
        unit = _scaleFactor;
        worldRot = glm::quat(1.f, 0.f, 0.f, 0.f);
        // Puts the rectangle's lower-left corner at the world origin: a 1920x1080 screen with
        // factor 2 gives size 960x540, unit 2 and, for a centred pivot, position (960, 540).
        worldPos = glm::vec3(rt->pivot() * size * unit, 0.f);
    } else {
        const Transform& ct = cam->transform();
        const float viewHeight =
            cam->orthographic() ? 2.f * cam->orthographicSize()
                                : 2.f * _planeDistance * std::tan(glm::radians(cam->fieldOfView()) * 0.5f);
        // The rectangle's height spans the view: orthographic size 5 sees 10 world units, so a
        // canvas 500 units high gets 0.02 per unit.
        unit = viewHeight / size.y;
        worldRot = ct.rotation();
        const glm::vec3 centre = ct.position() + ct.forward() * _planeDistance;
        worldPos = centre - worldRot * glm::vec3((glm::vec2(0.5f) - rt->pivot()) * size * unit, 0.f);
    }
    Transform* parent = rt->parent();
    const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.f);
    // Dividing by the parent's scale cancels it, so that one canvas unit measures `unit` in the
    // world.
    rt->localScale(SafeDivide(glm::vec3(unit), parentScale));
    rt->rotation(worldRot);
    rt->position(worldPos);
}

void Canvas::OnEnable() {
    EventSystem::current().Register(*this);
    Refit();
}

void Canvas::OnDisable() {
    EventSystem::current().Unregister(*this);
}

}  // namespace Platform
