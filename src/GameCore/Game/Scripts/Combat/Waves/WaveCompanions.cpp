/*
 * Three listeners that react when a wave starts: one heals the tower, one pays currency and one
 * rewrites the wave counter. They share one pattern: OnActivate subscribes to the starter's
 * onStartNewWave and OnDeactivate takes the subscription back. The amounts are read at the moment
 * of the signal, so a change between waves counts from the next wave on.
 */
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Extentions/TextFormatter.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveHeal.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveSlider.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveStarter.h"
#include "GameCore/Game/Scripts/Combat/Waves/WavesIncome.h"

namespace GameCore::Game::Scripts::Combat::Waves {

WaveHeal::WaveHeal() {
    frameCalls(Platform::FrameCalls::None);
}

void WaveHeal::DeclareBinds(Platform::BindTable<WaveHeal>& t) {
    t.Add(&WaveHeal::waveStarter, "waveStarter");
    t.Add(&WaveHeal::tower, "tower");
}

void WaveHeal::OnActivate() {
    if (_subscribed || !waveStarter) return;
    waveStarter->onStartNewWave.On(this, &WaveHeal::OnStartNewWave);
    // Remembers the starter actually subscribed to, so OnDeactivate leaves that one even if
    // `waveStarter` has been bound to another since. It also stops a second activation from
    // healing twice.
    _subscribed = waveStarter;
}

void WaveHeal::OnDeactivate() {
    if (WaveStarter* s = _subscribed.get()) s->onStartNewWave.Off(this, &WaveHeal::OnStartNewWave);
    _subscribed = nullptr;
}

void WaveHeal::OnStartNewWave() {
    const float amount = heal.Value();
    // An amount below 1 is dropped, not rounded: 0.9 heals nothing, 1.5 heals 1.5.
    if (amount < 1.f) return;
    Tower::PlayerTower* t = tower.get();
    if (t && t->healthModule) t->healthModule->Heal(amount);
}

WavesIncome::WavesIncome() {
    frameCalls(Platform::FrameCalls::None);
}

void WavesIncome::DeclareBinds(Platform::BindTable<WavesIncome>& t) {
    t.Add(&WavesIncome::waveStarter, "waveStarter");
    t.Add(&WavesIncome::currencyModel, "currencyModel");
}

void WavesIncome::OnActivate() {
    if (_subscribed || !waveStarter) return;
    // Below the default priority: the wave's start is told before what it pays.
    waveStarter->onStartNewWave.On(this, &WavesIncome::OnStartNewWave)->Priority(-1);
    _subscribed = waveStarter;
}

void WavesIncome::OnDeactivate() {
    if (WaveStarter* s = _subscribed.get()) s->onStartNewWave.Off(this, &WavesIncome::OnStartNewWave);
    _subscribed = nullptr;
}

void WavesIncome::OnStartNewWave() {
    const float amount = income.Value();
    auto* currency = currencyModel.get();
    // The same threshold as for the heal; without a currency model nothing is paid and onPaid
    // stays silent.
    if (amount < 1.f || !currency) return;
    currency->Earn(amount);
    // Sent after Earn, so listeners run when the payment has already been made.
    onPaid.Dispatch(amount);
}

WaveSlider::WaveSlider() {
    frameCalls(Platform::FrameCalls::None);
}

void WaveSlider::DeclareBinds(Platform::BindTable<WaveSlider>& t) {
    t.Add(&WaveSlider::waveStarter, "waveStarter");
}

void WaveSlider::OnActivate() {
    // Runs before the guard, so the label is right at once and does not wait for the next wave.
    Refresh();
    if (_subscribed || !waveStarter) return;
    waveStarter->onStartNewWave.On(this, &WaveSlider::Refresh);
    _subscribed = waveStarter;
}

void WaveSlider::OnDeactivate() {
    if (WaveStarter* s = _subscribed.get()) s->onStartNewWave.Off(this, &WaveSlider::Refresh);
    _subscribed = nullptr;
}

void WaveSlider::Refresh() {
    WaveStarter* s = waveStarter.get();
    Platform::Label* label = _waveLabel.get();
    if (!s || !label) return;
    // Both numbers are raised by one: a wave() of 0 with a maxWaves() of 3 is passed on as 1 and
    // 4.
    label->text(_prefix + " " +
                Marvek::Core::Extentions::TextFormatter::GetCounter(s->wave() + 1, s->maxWaves() + 1));
}

}  // namespace GameCore::Game::Scripts::Combat::Waves
