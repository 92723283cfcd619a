/*
 * Pays soft currency for kills reported by the enemies controller and shows the amount above the
 * enemy. OnActivate subscribes OnKill and OnDeactivate removes it; in between, each kill reads the
 * current income, pays it and then shows the message.
 */
#include "GameCore/Game/Scripts/Characters/Enemies/EnemiesDieIncome.h"

#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Extentions/TextFormatter.h"
#include "CoreSdk/Core/UI/MessagePresenter.h"
#include "CoreSdk/Core/UI/MessageViewModel.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemiesController.h"
#include "GameCore/Game/Scripts/Fx/GameSounds.h"
#include "Platform/Core/Transform.h"

namespace Game::Characters::Core::Enemies {

EnemiesDieIncome::EnemiesDieIncome() {
    frameCalls(Platform::FrameCalls::None);
}

void EnemiesDieIncome::DeclareBinds(Platform::BindTable<EnemiesDieIncome>& t) {
    t.Add(&EnemiesDieIncome::controller, "controller");
    t.Add(&EnemiesDieIncome::currencyModel, "currencyModel");
    t.Add(&EnemiesDieIncome::messagePresenter, "messagePresenter");
    t.Add(&EnemiesDieIncome::sound, "sound");
}

void EnemiesDieIncome::OnActivate() {
    EnemiesController* c = controller.get();
    // A second activation without a deactivation must not subscribe again, or one kill could be
    // paid twice.
    if (!c || _listened) return;
    c->onKill.On(this, &EnemiesDieIncome::OnKill);
    _listened = controller;
}

void EnemiesDieIncome::OnDeactivate() {
    if (EnemiesController* c = _listened.get()) c->onKill.Off(this, &EnemiesDieIncome::OnKill);
    _listened = Platform::Ref<EnemiesController>();
}

void EnemiesDieIncome::OnKill(Character* enemy) {
    const float amount = income.Value();
    // An income of 0.9 pays nothing and shows nothing; an income of 1 pays 1.
    if (amount < 1.f) return;
    // Paid before the presenter and enemy are checked, so a missing message does not cost the
    // player the income.
    if (auto* currency = currencyModel.get()) currency->Earn(amount);
    auto* presenter = messagePresenter.get();
    if (!presenter || !enemy) return;
    const glm::vec3 at = enemy->transform().position() + glm::vec3(0.f, kMessageHeight, 0.f);
    presenter->GetMessageView(at)->SetMessage(
        "+" + Marvek::Core::Extentions::TextFormatter::ResourceCountIdleFormat(amount));
}

}  // namespace Game::Characters::Core::Enemies
