/*
 * Links one currency model to its displays. OnBind subscribes to the model, OnChange forwards each
 * amount to the displays still alive, and AddDisplay brings a newcomer up to date at once.
 */
#include "CoreSdk/Core/Currencies/CurrencyPresenter.h"

#include <algorithm>

#include "CoreSdk/Core/Currencies/CurrencyDisplay.h"

namespace CoreSdk::Core::Currencies {

CurrencyPresenter::~CurrencyPresenter() {
    CurrencyPresenter::Dispose();
}

void CurrencyPresenter::Dispose() {
    // Unsubscribes through _followed, not model(): the destructor also runs this, when the derived
    // class that implements model() is already gone.
    if (CurrencyModel* m = _followed.get()) m->onChange().Off(this, &CurrencyPresenter::OnChange);
    _followed = nullptr;
}

void CurrencyPresenter::OnBind() {
    CurrencyModel* m = model();
    if (!m) return;
    if (_followed.get() == m) return;
    // Drops the earlier model first, so a rebind never leaves two subscriptions.
    Dispose();
    m->onChange().On(this, &CurrencyPresenter::OnChange);
    _followed = Platform::Ref<CurrencyModel>(m);
}

void CurrencyPresenter::OnChange(float amount) {
    const auto displays = _displays;  // a display may register from inside SetAmount
    for (const auto& d : displays) {
        if (CurrencyDisplay* display = d.get()) display->SetAmount(amount);
    }
}

void CurrencyPresenter::AddDisplay(CurrencyDisplay& display, bool isMainDisplay) {
    // Done before the duplicate check so that a registered display can still be promoted.
    if (isMainDisplay) _mainDisplay = Platform::Ref<CurrencyDisplay>(&display);
    const bool registered = std::any_of(_displays.begin(), _displays.end(),
                                        [&display](const auto& d) { return d.get() == &display; });
    if (registered) return;
    if (!_mainDisplay) _mainDisplay = Platform::Ref<CurrencyDisplay>(&display);
    _displays.emplace_back(&display);
    CurrencyModel* m = model();
    display.SetAmount(m ? m->amount() : 0.f);
}

}  // namespace CoreSdk::Core::Currencies
