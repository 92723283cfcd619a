#pragma once

#include <string>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Pool/MonoPool.h"
#include "GameCore/Game/Scripts/Combat/Views/HealthBar/HealthBarDamageItem.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar {

class HealthBarBase;

// Floats "-N" on every damage and "+N" on every heal of the bar's health module.
class HealthBarDamageView : public Platform::Component {
    PLATFORM_OBJECT(HealthBarDamageView, Platform::Component)

    static constexpr float kFadeDuration = 0.35f;

    HealthBarDamageView() {}

    Platform::Ref<HealthBarBase> _healthBar;
    glm::vec2 _xSpawnRange{-0.3f, 0.3f};
    glm::vec3 _moveOffset{0.f, 0.6f, 0.f};
    CoreSdk::Core::Pool::MonoPool<HealthBarDamageItem> _itemsPool;
    float _lifeTime = 0.65f;
    glm::vec4 _damageColor{1.f, 0.2f, 0.2f, 1.f};
    glm::vec4 _healColor{0.2f, 1.f, 0.2f, 1.f};

    // "-13" for a damage of 12.6 ("{0:0}": rounded half away from zero).
    static std::string DamageText(float amount);
    static std::string HealText(float amount);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDamage(float amount);
    void OnHeal(float amount);
    void ShowText(const std::string& text, const glm::vec4& color);

    Platform::Ref<Platform::Object> _subscribed;
};

}  // namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar
