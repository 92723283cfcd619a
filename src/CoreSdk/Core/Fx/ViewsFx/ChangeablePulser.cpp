/*
 * Forwards a Changeable's change signal to a pulser, subscribing on switch-on and unsubscribing on
 * switch-off. Both components are looked up on first use and then remembered.
 */
#include "CoreSdk/Core/Fx/ViewsFx/ChangeablePulser.h"

#include "Platform/Core/SceneObject.h"

namespace Marvek::Core::Fx::ViewsFx {

Utilities::Changeable* ChangeablePulser::view() {
    // The flag records the search, not its success: a failed lookup is not repeated, so a
    // Changeable added later goes unnoticed.
    if (!_viewLooked) {
        _viewLooked = true;
        _view = sceneObject().GetComponentInParent<Utilities::Changeable>(true);
    }
    return _view.get();
}

Utilities::Pulser* ChangeablePulser::pulser() {
    if (!_pulserLooked) {
        _pulserLooked = true;
        _pulser = sceneObject().GetComponent<Utilities::Pulser>();
    }
    return _pulser.get();
}

void ChangeablePulser::OnChange() {
    if (Utilities::Pulser* p = pulser()) p->Punch();
}

void ChangeablePulser::OnEnable() {
    Utilities::Changeable* changeable = view();
    if (!changeable) return;
    changeable->onChange.On(this, &ChangeablePulser::OnChange);
    _listened = changeable;
}

void ChangeablePulser::OnDisable() {
    // Uses the reference kept at subscription, which is empty if nothing was subscribed.
    if (Utilities::Changeable* changeable = _listened.get())
        changeable->onChange.Off(this, &ChangeablePulser::OnChange);
    _listened = nullptr;
}

}  // namespace Marvek::Core::Fx::ViewsFx
