/*
 * Placements are computed lazily here: a setter stores the local value and, if it differs, calls
 * Moved, which raises the shared placement version and marks cached world values stale. A later
 * read pulls the chain above up to date through the parent's Matrix or WorldRotation, then sets a
 * flag on the parent so that its next change reaches this child again. World setters convert into
 * the parent's space and end in the local ones. The RectTransform methods derive offsets and sizes
 * from anchors, pivot and parent rectangle, storing the outcome as an ordinary local position.
 */
#include "Platform/Core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "Platform/Core/HierarchyVersion.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Math/Rotation.h"

namespace Platform {

glm::vec3 Transform::localEulerAngles() const {
    return Math::EulerAngles(_localRotation);
}

void Transform::localEulerAngles(const glm::vec3& degrees) {
    const glm::quat q = Math::Euler(degrees);
    const bool same = q == _localRotation;
    _localRotation = q;
    if (!same) Moved();
}

// Passes false to Moved because a shift leaves the world rotations of the object and its
// descendants as they were.
void Transform::localPosition(const glm::vec3& v) {
    const bool same = v == _localPosition;
    _localPosition = v;
    if (!same) Moved(false);
}

// Compares the normalised value, which is also the one stored. The test is by component, so q and
// -q count as a change although they turn alike.
void Transform::localRotation(const glm::quat& q) {
    const glm::quat n = Math::Normalize(q);
    const bool same = n == _localRotation;
    _localRotation = n;
    if (!same) Moved();
}

void Transform::localScale(const glm::vec3& v) {
    const bool same = v == _localScale;
    _localScale = v;
    if (!same) Moved(false);
}

void Transform::Moved(bool turned) {
    // Raised even if Mark then stops at once on an object already stale, since the placement has
    // changed all the same for whoever compares versions.
    ++s_placementVersion;
    Mark(true, turned);
}

// Placement and rotation are followed separately down the tree. If the position is stale but the
// rotation fresh, a turn goes on with `world` false and `turned` true, and the walk ends where
// both are false.
void Transform::Mark(bool world, bool turned) {
    // A stale object's descendants are all stale already (see the class comment), for the
    // placement and the rotation each.
    world = world && !_worldStale;
    turned = turned && !_rotationStale;
    if (world) _worldStale = true;
    if (turned) _rotationStale = true;
    // Children are fresh only through a refresh, which sets the flag; a child that joins later
    // comes stale (SceneObject::DetachSelf marks it).
    world = world && _childFresh;
    turned = turned && _childTurnFresh;
    if (world) _childFresh = false;
    if (turned) _childTurnFresh = false;
    if (!world && !turned) return;
    const SceneObject& o = sceneObject();
    for (std::size_t i = 0, n = o.childCount(); i < n; ++i) o.GetChild(i).transform().Mark(world, turned);
}

void Transform::Refresh() const {
    if (const Transform* p = parent()) {
        // Matrix() must come before the parent's lossyScale is read below, as it is what brings
        // that field up to date.
        const glm::mat4& up = p->Matrix();
        // Without this flag the parent's next Mark would stop at the parent and leave this
        // object's cached values wrongly fresh.
        p->_childFresh = true;
        // The w of 1 lets the parent's translation count: under an unturned parent at (10, 0, 0)
        // with scale 2, local (1, 0, 0) lands at (12, 0, 0).
        _world.position = glm::vec3(up * glm::vec4(_localPosition, 1.f));
        _world.lossyScale = p->_world.lossyScale * _localScale;
    } else {
        _world.position = _localPosition;
        _world.lossyScale = _localScale;
    }
    _worldStale = false;
    // The inverse needs no mark here: composing the matrix marks it, and WorldInverse asks for the
    // matrix first.
    _matrixStale = true;
}

namespace {
// translate * rotate * scale, written out: the products with the identity's zeros and ones give
// these values exactly, so cached and freshly composed placements agree.
glm::mat4 LocalMatrix(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    return glm::mat4(glm::vec4(r[0] * scale.x, 0.f), glm::vec4(r[1] * scale.y, 0.f),
                     glm::vec4(r[2] * scale.z, 0.f), glm::vec4(position, 1.f));
}
}  // namespace

void Transform::RefreshWithMatrix() const {
    const glm::mat4 local = LocalMatrix(_localPosition, _localRotation, _localScale);
    if (const Transform* p = parent()) {
        const glm::mat4& up = p->Matrix();
        p->_childFresh = true;
        _world.matrix = up * local;
        _world.position = glm::vec3(up * glm::vec4(_localPosition, 1.f));
        _world.lossyScale = p->_world.lossyScale * _localScale;
    } else {
        _world.matrix = local;
        _world.position = _localPosition;
        _world.lossyScale = _localScale;
    }
    _worldStale = false;
    _matrixStale = false;
    _inverseStale = true;
}

void Transform::ComposeMatrix() const {
    const glm::mat4 local = LocalMatrix(_localPosition, _localRotation, _localScale);
    // The parent's matrix is the one the position was placed by: a change above since would have
    // marked this object stale, and Matrix() refreshed it first.
    const Transform* p = parent();
    _world.matrix = p ? p->Matrix() * local : local;
    _matrixStale = false;
    _inverseStale = true;
}

const glm::quat& Transform::WorldRotation() const {
    if (_rotationStale) {
        const Transform* p = parent();
        if (p) {
            // Recurses up to the nearest ancestor with a fresh rotation. Normalising at each level
            // keeps rounding errors from growing with depth.
            _world.rotation = Math::Normalize(p->WorldRotation() * _localRotation);
            p->_childTurnFresh = true;
        } else {
            _world.rotation = _localRotation;
        }
        _rotationStale = false;
    }
    return _world.rotation;
}

const glm::mat4& Transform::WorldInverse() const {
    // Fetched before the flag is tested, because composing the matrix may set _inverseStale. A
    // zero scale in the chain leaves no finite inverse.
    const glm::mat4& m = Matrix();
    if (_inverseStale) {
        _world.inverse = glm::inverse(m);
        _inverseStale = false;
    }
    return _world.inverse;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(Matrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldInverse() * glm::vec4(world, 1.f));
}

void Transform::position(const glm::vec3& world) {
    const Transform* p = parent();
    localPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::rotation(const glm::quat& world) {
    const Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left to solve for the
    // local one.
    localRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const {
    return Math::EulerAngles(rotation());
}
void Transform::eulerAngles(const glm::vec3& degrees) {
    rotation(Math::Euler(degrees));
}

glm::vec3 Transform::lossyScale() const {
    return World().lossyScale;
}

glm::vec3 Transform::forward() const {
    return rotation() * Math::Forward;
}
glm::vec3 Transform::up() const {
    return rotation() * Math::Up;
}
glm::vec3 Transform::right() const {
    return rotation() * Math::Right;
}

void Transform::Rotate(const glm::vec3& degrees) {
    localRotation(_localRotation * Math::Euler(degrees));
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    glm::vec3 dir = worldPoint - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // Within about 0.8 degrees of the up axis the sideways direction is ill-defined, so z stands
    // in as up. With the default up this covers points straight above or below.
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

std::size_t Transform::childCount() const {
    return sceneObject().childCount();
}
Transform& Transform::GetChild(std::size_t index) const {
    return sceneObject().GetChild(index).transform();
}
int Transform::GetSiblingIndex() const {
    return sceneObject().GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    sceneObject().SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    sceneObject().SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    sceneObject().SetSiblingIndex(0);
}

const RectTransform* RectTransform::ParentRect() const {
    const Transform* p = parent();
    // The cast rests on _rect, which the RectTransform constructor sets.
    return p && p->_rect ? static_cast<const RectTransform*>(p) : nullptr;
}

glm::vec2 RectTransform::ParentSize() const {
    const RectTransform* p = ParentRect();
    return p ? p->size() : glm::vec2(0.f);
}

glm::vec2 RectTransform::ParentPivot() const {
    const RectTransform* p = ParentRect();
    return p ? p->pivot() : glm::vec2(0.5f);
}

// Offset from the parent's pivot to the anchor point, taken between the two anchors by this pivot.
// With both anchors at (1, 1), a centred parent pivot and a 200 x 100 parent it is (100, 50).
// Without a parent rectangle the size is zero, and so is the offset.
glm::vec2 RectTransform::AnchorReference() const {
    const glm::vec2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return (anchor - ParentPivot()) * ParentSize();
}

// Worked out on each call, up through the parent rectangles. Anchors from 0 to 1 with a size delta
// of (-20, -20) in a 200 x 100 parent give 180 x 80. A root size with either side positive is
// returned whole.
glm::vec2 RectTransform::size() const {
    const RectTransform* p = ParentRect();
    if (!p && (_rootSize.x > 0.f || _rootSize.y > 0.f)) return _rootSize;
    return _sizeDelta + (_anchorMax - _anchorMin) * ParentSize();
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(_localPosition) - AnchorReference();
}

void RectTransform::anchoredPosition(const glm::vec2& v) {
    const glm::vec2 p = v + AnchorReference();
    localPosition({p.x, p.y, _localPosition.z});
}

void RectTransform::sizeDelta(const glm::vec2& v) {
    if (v != _sizeDelta) HierarchyVersion::BumpLayout();
    _sizeDelta = v;
}

void RectTransform::rootSize(const glm::vec2& v) {
    if (v != _rootSize) HierarchyVersion::BumpLayout();
    _rootSize = v;
}

void RectTransform::anchorMin(const glm::vec2& v) {
    // Read before the anchor changes, since the reference it is measured from depends on the
    // anchors. Writing it back moves the local position instead: in a 200 wide parent, all pivots
    // centred, taking anchorMin.x from 0.5 to 0 shifts the reference from 0 to -50, so an anchored
    // x of 10 goes from local 10 to -40.
    const glm::vec2 ap = anchoredPosition();
    if (v != _anchorMin) HierarchyVersion::BumpLayout();
    _anchorMin = v;
    anchoredPosition(ap);
}

void RectTransform::anchorMax(const glm::vec2& v) {
    const glm::vec2 ap = anchoredPosition();
    if (v != _anchorMax) HierarchyVersion::BumpLayout();
    _anchorMax = v;
    anchoredPosition(ap);
}

void RectTransform::pivot(const glm::vec2& v) {
    const glm::vec2 ap = anchoredPosition();
    if (v != _pivot) HierarchyVersion::BumpLayout();
    _pivot = v;
    // With equal anchors the pivot drops out of the reference, so the local position stays put,
    // rounding aside.
    anchoredPosition(ap);
}

}  // namespace Platform
