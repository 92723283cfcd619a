#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Routines/Routine.h"

namespace Platform {
class Label;
}

namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar {

class HealthBarBase;

// The bar's health as a number that counts, one by one, toward every new amount.
class HealthBarTextUpdater : public Platform::Component {
    PLATFORM_OBJECT(HealthBarTextUpdater, Platform::Component)

    static constexpr float kStepDelay = 0.025f;

    HealthBarTextUpdater() {}

    Platform::Ref<Platform::Label> _healthText;
    bool _showMax = false;

    HealthBarBase* healthBar();
    // The number shown.
    int currentAmount() const { return _currentAmount; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int amount);
    void OnHealthChange(float amount);
    Platform::Routine Count(int from, int to);

    Platform::Ref<HealthBarBase> _healthBar;
    Platform::Ref<Platform::Object> _subscribed;
    Platform::RoutineHandle _count;
    int _currentAmount = 0;
};

}  // namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar
