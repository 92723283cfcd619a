#pragma once

#include "Platform/Core/Component.h"

namespace Platform {

class SceneObject;

// Fades and gates a UI subtree as one. An object's effective values combine every enabled group
// on it and its parents, up to and including the first group that ignores its parents.
class CanvasGroup : public Component {
    PLATFORM_OBJECT(CanvasGroup, Component)

    // In [0, 1]; a non-finite value is ignored.
    float alpha() const { return _alpha; }
    void alpha(float value);
    // Buttons and sliders below a non-interactable group do not react (they still catch taps).
    bool interactable() const { return _interactable; }
    void interactable(bool value) { _interactable = value; }
    // Off: nothing below the group catches taps, which pass through to what lies beneath.
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void blocksRaycasts(bool value);
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void ignoreParentGroups(bool value);

    // The product of the alphas of the groups that apply to the object.
    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

private:
    float _alpha = 1.f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace Platform
