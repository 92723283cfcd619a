#pragma once

#include "CoreSdk/Core/Utilities/Changeable.h"
#include "CoreSdk/Core/Utilities/Pulser.h"
#include "Platform/Core/Component.h"

namespace Marvek::Core::Fx::ViewsFx {

// While switched on, punches the pulser on its object at every change of the nearest
// Changeable on its object or above it (inactive ones included).
class ChangeablePulser : public Platform::Component {
    PLATFORM_OBJECT(ChangeablePulser, Platform::Component)

    Utilities::Changeable* view();
    Utilities::Pulser* pulser();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChange();

    Platform::Ref<Utilities::Changeable> _view;
    Platform::Ref<Utilities::Pulser> _pulser;
    bool _viewLooked = false;
    bool _pulserLooked = false;
    Platform::Ref<Utilities::Changeable> _listened;
};

}  // namespace Marvek::Core::Fx::ViewsFx
