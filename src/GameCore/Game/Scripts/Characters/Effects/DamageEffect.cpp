#include "GameCore/Game/Scripts/Characters/Effects/DamageEffect.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "CoreSdk/Core/Modules/Modules.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Characters/Effects/DamageMessagePresenter.h"
#include "Platform/Core/SceneObject.h"

namespace Game::Characters::Core::Effects {

std::string DamageEffect::DamageText(float amount) {
    // The default rounding mode rounds halves to the even neighbour (2.5 -> 2, 3.5 -> 4). Printed
    // as a double, any float fits (no integer conversion to overflow); a value that is not a
    // number shows as 0, and so does a rounded -0.
    double rounded = std::isfinite(amount) ? std::nearbyint(static_cast<double>(amount)) : 0.0;
    if (rounded == 0.0) rounded = 0.0;
    char text[64];
    // Every hit shows one: a whole number within 64 bits prints as that integer (what "%.0f"
    // prints for it), without the formatted-output machinery, whose code is cold by the next hit.
    if (std::fabs(rounded) < 1e18) {
        text[0] = '-';
        const auto end = std::to_chars(text + 1, text + sizeof text, static_cast<long long>(rounded)).ptr;
        return std::string(text, end);
    }
    std::snprintf(text, sizeof text, "-%.0f", rounded);
    return text;
}

void DamageEffect::OnEnable() {
    if (auto* module = damageModule.get()) {
        module->onApplyDamage.On(this, &DamageEffect::OnApplyDamage);
        _subscribed = damageModule;
    }
}

void DamageEffect::OnDisable() {
    if (auto* module = _subscribed.get()) module->onApplyDamage.Off(this, &DamageEffect::OnApplyDamage);
    _subscribed = nullptr;
}

void DamageEffect::OnApplyDamage(GameCore::Game::Scripts::Combat::Damage* damage) {
    if (auto* player = _player.get()) player->Play();
    if (!_messages || !damage) return;
    auto* presenter = CoreSdk::Core::Modules::Get<Fx::DamageMessagePresenter>();
    if (!presenter) return;
    const Character* target = damage->target();
    const glm::vec3 at = target ? target->transform().position() : transform().position();
    if (auto view = presenter->GetMessageView(at)) {
        view->SetMessage(DamageText(damage->amount)).SetIcon("").SetColor(glm::vec4(1.f, 0.f, 0.f, 1.f));
    }
}

}  // namespace Game::Characters::Core::Effects
