#pragma once

#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Views/HealthBar/HealthBarBase.h"

namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar {

// The bar of the character it sits in: its health module comes from the character's modules
// (or, when unbound, from the nearest one at or above the bar).
class HealthBar : public HealthBarBase {
    PLATFORM_OBJECT(HealthBar, HealthBarBase)

    Platform::Ref<HealthModule> _healthModule;
    static void DeclareBinds(Platform::BindTable<HealthBar>& t) {
        t.Add(&HealthBar::_healthModule, "_healthModule");
    }

    HealthModule* health() override;
};

}  // namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar
