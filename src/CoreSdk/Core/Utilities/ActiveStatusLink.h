/*
 * Passes this component's enable and disable callbacks on to the linked object, with Awake setting
 * the first state.
 */
#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/SceneObject.h"

namespace CoreSdk::Core::Utilities {

// Keeps another object switched on exactly while this one is.
class ActiveStatusLink : public Platform::Component {
    PLATFORM_OBJECT(ActiveStatusLink, Platform::Component)

    Platform::Ref<Platform::SceneObject> _linkedObject;

protected:
    void Awake() override { Apply(sceneObject().activeSelf()); }
    void OnEnable() override { Apply(true); }
    // The linked object's earlier state is not kept, so it goes off even if something else had
    // switched it on.
    void OnDisable() override { Apply(false); }

private:
    void Apply(bool active) {
        if (Platform::SceneObject* linked = _linkedObject.get()) linked->SetActive(active);
    }
};

}  // namespace CoreSdk::Core::Utilities
