#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/ListenerList.h"
#include "Platform/UI/EventHandlers.h"

namespace Platform {

// A UI button: a press and a release over it (or over a raycast target below it that has no
// click handler of its own) call its onClick listeners while it is interactable. It catches taps
// through a graphic (an image) on its object or its children.
class Button : public Component, public IPointerClickHandler {
    PLATFORM_OBJECT(Button, Component, IPointerClickHandler)

    bool interactable() const { return _interactable; }
    void interactable(bool value) { _interactable = value; }
    // Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;

    ListenerList<>& onClick() { return _onClick; }
    // Clicks delivered to the listeners so far.
    int clickCount() const { return _clickCount; }

    void OnPointerClick(const PointerEventData& e) override;

private:
    bool _interactable = true;
    ListenerList<> _onClick{ListenerErrors::Propagate};
    int _clickCount = 0;
};

}  // namespace Platform
