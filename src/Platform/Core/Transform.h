#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

#include "Platform/Core/Component.h"
#include "Platform/Core/Prefetch.h"
#include "Platform/Math/Rotation.h"

namespace Platform {

// Placement of a scene object. Every object has exactly one, as its first component; the
// hierarchy itself lives on SceneObject and is mirrored here for convenience.
//
// The world placement is cached: reads cost nothing while nothing above moved. A change of the
// local placement or of the parent marks the object and its descendants stale, stopping where a
// descendant is stale already; that is sound because a read refreshes the whole chain above the
// object first, so a fresh object never has a stale ancestor (nor a stale one a fresh descendant).
// A parent also knows whether any child was refreshed since it last marked them: a character
// moved every frame whose parts nobody reads then marks itself alone, without visiting them.
// The world rotation is kept apart under the same rules, and only a turn (or a new parent) marks
// it: a walker stepping straight on reads its heading without composing it again. The world
// matrix is composed on its first read after a refresh, which needs the parent's matrix alone.
class Transform : public Component {
    PLATFORM_OBJECT(Transform, Component)

    // Local placement relative to the parent.
    const glm::vec3& localPosition() const { return _localPosition; }
    void localPosition(const glm::vec3& v);
    const glm::quat& localRotation() const { return _localRotation; }
    void localRotation(const glm::quat& q);
    const glm::vec3& localScale() const { return _localScale; }
    void localScale(const glm::vec3& v);
    glm::vec3 localEulerAngles() const;
    void localEulerAngles(const glm::vec3& degrees);
    // The three local writes at once (the rotation normalised), marking the world placement once:
    // for a pose written every frame.
    // Inline, so that a pose worked out in the caller's registers is not stored and read back.
    void SetLocalPlacement(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
        const glm::quat n = Math::Normalize(rotation);
        const bool turned = !(n == _localRotation);
        const bool moved = turned || !(position == _localPosition) || !(scale == _localScale);
        _localPosition = position;
        _localRotation = n;
        _localScale = scale;
        if (moved) Moved(turned);
    }

    // World placement.
    glm::vec3 position() const { return World().position; }
    void position(const glm::vec3& world);
    glm::quat rotation() const {
        if (_rotationStale) return WorldRotation();
        return _world.rotation;
    }
    void rotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void eulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;

    glm::mat4 localToWorldMatrix() const { return Matrix(); }
    glm::mat4 worldToLocalMatrix() const { return WorldInverse(); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }

    void Translate(const glm::vec3& delta) { position(position() + delta); }
    // Turns about the local axes: rotation = rotation * Euler(degrees).
    void Rotate(const glm::vec3& degrees);
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0.f, 1.f, 0.f});

    // Hierarchy shortcuts (see SceneObject).
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform& GetChild(std::size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Raised by every change of any transform's local placement or parent: while it holds, every
    // world placement reads as it did. Lets a cache of positions know it is still current.
    static std::uint64_t placementVersion() { return s_placementVersion; }

    // Asks for the lines of `t`'s local placement, flags and world position and rotation, which
    // follow the base's fields (a hint; `t` may be gone or null: nothing is read).
    static void PrefetchPlacement(const Transform* t) {
        PrefetchBytes(t, sizeof(Component) - 8, sizeof(Component) + 84);
    }

protected:
    // The local placement changed: this object's and its descendants' world placements are stale,
    // and with `turned` their world rotations too.
    void Moved(bool turned = true);

    glm::vec3 _localPosition{0.f};
    glm::quat _localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 _localScale{1.f};

private:
    friend class SceneObject;
    friend class RectTransform;

    // What a step reads and writes every frame (the flags, rotation and position) comes first,
    // next to the local placement, and the matrices last: a walker's step touches two or three
    // cache lines of its transform rather than five. The spare float puts the matrices on 16-byte
    // boundaries of the object (the placement starts 4 bytes past one), so that no matrix column
    // straddles two cache lines; an alignment of the member would cost the object 16 bytes.
    struct WorldPlacement {
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 position{0.f};
        glm::vec3 lossyScale{1.f};
        float spare = 0.f;
        glm::mat4 matrix{1.f};
        glm::mat4 inverse{1.f};
    };
    // Position and scale.
    const WorldPlacement& World() const {
        if (_worldStale) Refresh();
        return _world;
    }
    const glm::mat4& Matrix() const {
        if (_worldStale)
            RefreshWithMatrix();
        else if (_matrixStale)
            ComposeMatrix();
        return _world.matrix;
    }
    const glm::mat4& WorldInverse() const;
    const glm::quat& WorldRotation() const;
    void Refresh() const;
    // Refresh and ComposeMatrix in one pass over the parent.
    void RefreshWithMatrix() const;
    void ComposeMatrix() const;
    void Mark(bool world, bool turned);

    bool _rect = false;                    // a RectTransform: lets lookups answer without a cast
    mutable bool _worldStale = true;       // position and scale; the matrix and inverse with them
    mutable bool _matrixStale = true;      // while the world is fresh
    mutable bool _inverseStale = true;     // while the matrix is fresh
    mutable bool _rotationStale = true;    // on its own, marked by turns only
    mutable bool _childFresh = false;      // some child refreshed since the last marking
    mutable bool _childTurnFresh = false;  // some child's rotation composed since the last turn

    mutable WorldPlacement _world;
    static inline std::uint64_t s_placementVersion = 1;
};

// Placement of a UI element inside its parent rectangle. The anchored position is kept in the
// local position, so world positions of UI elements follow the ordinary transform chain.
class RectTransform : public Transform {
    PLATFORM_OBJECT(RectTransform, Transform)

    RectTransform() { _rect = true; }

    glm::vec2 anchoredPosition() const;
    void anchoredPosition(const glm::vec2& v);
    const glm::vec2& sizeDelta() const { return _sizeDelta; }
    void sizeDelta(const glm::vec2& v);
    const glm::vec2& anchorMin() const { return _anchorMin; }
    void anchorMin(const glm::vec2& v);
    const glm::vec2& anchorMax() const { return _anchorMax; }
    void anchorMax(const glm::vec2& v);
    const glm::vec2& pivot() const { return _pivot; }
    void pivot(const glm::vec2& v);

    // The rectangle's size: the size delta plus the anchors' share of the parent's size.
    glm::vec2 size() const;
    // An explicit size for a root rectangle (a canvas), which has no parent rectangle.
    void rootSize(const glm::vec2& v);

private:
    const RectTransform* ParentRect() const;
    glm::vec2 ParentSize() const;
    glm::vec2 ParentPivot() const;
    glm::vec2 AnchorReference() const;

    glm::vec2 _sizeDelta{100.f, 100.f};
    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _rootSize{0.f, 0.f};
};

}  // namespace Platform
