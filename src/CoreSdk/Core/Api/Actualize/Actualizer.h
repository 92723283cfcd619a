#pragma once

#include <vector>

#include "CoreSdk/Core/Api/Actualize/IActualize.h"
#include "Platform/Core/Component.h"

namespace CoreSdk::Core::Api::Actualize {

// Refreshes every IActualize on its object and below (inactive ones too with `_includeInactive`),
// collected on the first call and never again.
class Actualizer : public Platform::Component {
    PLATFORM_OBJECT(Actualizer, Platform::Component)

    bool _includeInactive = true;

    void Actualize();

private:
    std::vector<Platform::Ref<IActualize>> _actualizes;
    bool _collected = false;
};

}  // namespace CoreSdk::Core::Api::Actualize
