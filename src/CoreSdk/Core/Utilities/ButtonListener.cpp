/*
 * Ties a click subscription to the enabled time of the component, finding the button once and
 * reusing it while the reference holds.
 */
#include "CoreSdk/Core/Utilities/ButtonListener.h"

#include "Platform/Core/SceneObject.h"

namespace CoreSdk::Core::Utilities {

Api::IButton* ButtonListener::button() {
    if (!_buttonCached)
        _buttonCached = Platform::Ref<Api::IButton>(sceneObject().GetComponentInChildren<Api::IButton>());
    return _buttonCached.get();
}

void ButtonListener::OnEnable() {
    Api::IButton* b = button();
    if (!b) return;
    b->onClick.On(this, &ButtonListener::OnClick);
    // Records the button actually subscribed to, so that OnDisable never has to search for one.
    _subscribed = Platform::Ref<Api::IButton>(b);
}

void ButtonListener::OnDisable() {
    if (Api::IButton* b = _subscribed.get()) b->onClick.Off(this, &ButtonListener::OnClick);
    _subscribed = nullptr;
}

}  // namespace CoreSdk::Core::Utilities
