/*
 * Combines the canvas groups on an object and its parents into one alpha or one yes-or-no answer,
 * through a shared upward walk. The raycast and ignore-parents setters bump the hierarchy version
 * because the event system's draw list caches the raycast result, while alpha and interactability
 * are read on demand.
 */
#include "Platform/UI/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/HierarchyVersion.h"
#include "Platform/Core/SceneObject.h"

namespace Platform {

namespace {
// Visits the groups that apply to `object`, nearest first, until `visit` answers false.
template <class F>
void VisitGroups(const SceneObject& object, F&& visit) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            if (!visit(*g)) return;
            // Acted on only after the inner loop, so other groups on the same object still apply,
            // whatever their order.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::alpha(float value) {
    if (std::isfinite(value)) _alpha = std::clamp(value, 0.f, 1.f);
}

void CanvasGroup::blocksRaycasts(bool value) {
    _blocksRaycasts = value;
    HierarchyVersion::Bump();
}

void CanvasGroup::ignoreParentGroups(bool value) {
    _ignoreParentGroups = value;
    HierarchyVersion::Bump();
}

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float a = 1.f;
    VisitGroups(object, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool ok = true;
    // The assignment is also the visitor's answer: the first group that refuses ends the walk.
    VisitGroups(object, [&](const CanvasGroup& g) { return ok = g.interactable(); });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool ok = true;
    VisitGroups(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts(); });
    return ok;
}

}  // namespace Platform
