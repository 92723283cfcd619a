/*
 * Mirrors a point's current order in the bubble. Enabling subscribes to the point, Show binds the
 * view to one order and fills in icon and count, and the order's own signals then refresh the
 * label or hide the bubble. Release undoes that binding, so it runs before a new order is shown
 * and on destruction.
 */
#include "GameCore/Game/Scripts/Orders/OrderView.h"

#include <string>

#include "GameCore/Game/Scripts/Fx/GameSounds.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Orders/OrderPoint.h"

namespace GameCore::Game::Scripts::Orders {

void OrderView::DeclareBinds(Platform::BindTable<OrderView>& t) {
    t.Add(&OrderView::point, "point");
    t.Add(&OrderView::sound, "sound");
    t.Add(&OrderView::haptic, "haptic");
}

OrderView::~OrderView() {
    Release();
    if (OrderPoint* p = _listened.get()) p->onSetOrder.Off(this, &OrderView::Show);
}

void OrderView::OnEnable() {
    if (OrderPoint* p = _listened.get()) p->onSetOrder.Off(this, &OrderView::Show);
    _listened = point;
    OrderPoint* p = point.get();
    if (!p) return;
    p->onSetOrder.On(this, &OrderView::Show);
    // An order announced while the view was off went unheard, so the point's present state is read
    // once here.
    if (p->haveOrder() && p->orderModel()) {
        Show(p, p->orderModel());
    } else {
        Hide();
    }
}

void OrderView::OnDisable() {
    if (OrderPoint* p = _listened.get()) p->onSetOrder.Off(this, &OrderView::Show);
    // _listened remembers the point actually subscribed to, which stays correct even if the bound
    // point is replaced.
    _listened = Platform::Ref<OrderPoint>();
}

void OrderView::Show(OrderPoint* /*point*/, OrderModelPtr model) {
    Release();
    if (!model) return;
    if (auto* s = sound.get()) s->Play();
    if (auto* v = _view.get()) v->Show(*this);
    if (auto* icon = _icon.get(); icon && model->config()) icon->sprite(model->config()->icon);
    if (auto* label = _amount.get()) label->text(std::to_string(model->amount()));
    _shown = model;
    _changeCallback = model->onChange.On(this, &OrderView::OnModelChange);
    model->onComplete.Once(this, &OrderView::Hide);
    if (auto* h = haptic.get()) h->LightImpact();
}

// Hiding leaves the order bound; its handlers go with the next Show or the destructor.
void OrderView::Hide() {
    if (auto* v = _view.get()) v->Hide(*this);
}

void OrderView::OnModelChange() {
    if (!_shown) return;
    if (auto* label = _amount.get()) label->text(std::to_string(_shown->amount()));
    onChange.Dispatch();
}

void OrderView::Release() {
    if (_changeCallback) _changeCallback->Off();
    _changeCallback.reset();
    if (_shown) _shown->onComplete.Off(this, &OrderView::Hide);
    _shown.reset();
}

}  // namespace GameCore::Game::Scripts::Orders
