/*
 * Shows a currency amount on screen. On awake a display registers with its presenter, which
 * answers with the current amount and later pushes each change through SetAmount. Components on
 * the display's own object are looked up on first use and kept, and a blocker tracks which senders
 * hold the display above others.
 */
#include "CoreSdk/Core/Currencies/CurrencyDisplay.h"

#include <cmath>
#include <cstdint>

#include "CoreSdk/Core/Extentions/TextFormatter.h"
#include "Platform/Core/SceneObject.h"

namespace CoreSdk::Core::Currencies {

void CurrencyDisplay::OnAwake() {
    if (CurrencyPresenter* presenter = currencyPresenter()) presenter->AddDisplay(*this, _mainDisplay);
}

std::string CurrencyDisplay::FormatAmount(float amount) const {
    // Positive infinity becomes the upper limit; NaN and negative infinity become 0, since neither
    // is above 0.
    if (!std::isfinite(amount)) amount = amount > 0.f ? 9.2e18f : 0.f;
    // Rounding up keeps a small remainder visible: 0.2 shows as 1.
    double up = std::ceil(static_cast<double>(amount));
    // Held inside the 64-bit range, whose ends are exact as doubles.
    if (up >= 9.2e18) up = 9.2e18;
    if (up <= -9.2e18) up = -9.2e18;
    return std::to_string(static_cast<std::int64_t>(up));
}

// FormatAmount and OnSetAmount are the virtual points where a subclass changes the text or reacts.
// A missing label or pulser skips only its own step.
void CurrencyDisplay::SetAmount(float amount) {
    if (Platform::Label* label = _amountText.get()) label->text(FormatAmount(amount));
    if (Marvek::Core::Utilities::Pulser* pulser = pulseAnimation()) pulser->Punch();
    OnSetAmount(amount);
}

void CurrencyDisplay::OverrideSortOrder(const Platform::Object& sender) {
    _sortingBlocker.Add(sender);
    if (Platform::Canvas* c = canvas()) c->overrideSorting(true);
}

void CurrencyDisplay::ReturnSortOrder(const Platform::Object& sender) {
    _sortingBlocker.Remove(sender);
    // With two senders holding the display, the first to return leaves the sorting override on; it
    // is switched off once the blocker is free.
    if (_sortingBlocker.isBlocked()) return;
    if (Platform::Canvas* c = canvas()) c->overrideSorting(false);
}

void CurrencyDisplay::DebugAdd() {
    CurrencyPresenter* presenter = currencyPresenter();
    // Both the presenter and its model may be unbound, in which case nothing is earned.
    if (CurrencyModel* m = presenter ? presenter->model() : nullptr)
        m->Earn(static_cast<float>(_debugEarnAmount), true);
}

Marvek::Core::Utilities::Pulser* CurrencyDisplay::pulseAnimation() {
    // When no pulser is found the reference stays empty, so the next call searches again and can
    // pick up one added later.
    if (!_pulseAnimation) {
        _pulseAnimation = Platform::Ref<Marvek::Core::Utilities::Pulser>(
            sceneObject().GetComponent<Marvek::Core::Utilities::Pulser>());
    }
    return _pulseAnimation.get();
}

Platform::RectTransform* CurrencyDisplay::rectTransform() {
    if (!_rectTransformCashed)
        _rectTransformCashed = Platform::Ref<Platform::RectTransform>(sceneObject().rectTransform());
    return _rectTransformCashed.get();
}

Platform::Canvas* CurrencyDisplay::canvas() {
    if (!_canvasCashed)
        _canvasCashed = Platform::Ref<Platform::Canvas>(sceneObject().GetComponent<Platform::Canvas>());
    return _canvasCashed.get();
}

void CurrencyDisplay::OnDestroy() {
    _sortingBlocker.Dispose();
}

std::string SoftCurrencyDisplay::FormatAmount(float amount) const {
    return Marvek::Core::Extentions::TextFormatter::ResourceCountIdleFormat(amount);
}

std::string HardCurrencyDisplay::FormatAmount(float amount) const {
    return Marvek::Core::Extentions::TextFormatter::ResourceCountIdleFormat(amount);
}

}  // namespace CoreSdk::Core::Currencies
