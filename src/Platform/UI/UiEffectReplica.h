#pragma once

#include <optional>

#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/UiEffect.h"

namespace Platform {

// Shows another element's effect on its own element: while switched on with a live target, the
// element is drawn with the target's present settings (read through, so later changes to the
// target show at once). Can be added at run time, with or without a target.
class UiEffectReplica : public Component {
    PLATFORM_OBJECT(UiEffectReplica, Component)

    UiEffectReplica() = default;
    explicit UiEffectReplica(UiEffect* target) : _target(target) {}

    UiEffect* target() const { return _target.get(); }
    void target(UiEffect* value) { _target.Reset(value); }

    // The settings the element is drawn with; none while switched off or without a target.
    std::optional<UiEffectSettings> appliedSettings() const;

private:
    Ref<UiEffect> _target;
};

}  // namespace Platform
