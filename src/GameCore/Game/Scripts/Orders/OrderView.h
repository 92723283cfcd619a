#pragma once

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Tools/Haptic/IHapticService.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "GameCore/Game/Scripts/Orders/OrderModel.h"
#include "Platform/Core/Component.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

namespace Game::Fx {
class CompleteSound;
}

namespace GameCore::Game::Scripts::Orders {

class OrderPoint;

// The order bubble over a point: the item's icon and the pieces still missing. While switched
// on it follows the point's announced orders; it hides when the shown order is full.
class OrderView : public Platform::Component {
    PLATFORM_OBJECT(OrderView, Platform::Component)

    OrderView() { frameCalls(Platform::FrameCalls::None); }
    ~OrderView() override;

    // Configured.
    Platform::Ref<CoreSdk::Core::Views::ViewPresenter> _view;
    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<Platform::Label> _amount;

    static void DeclareBinds(Platform::BindTable<OrderView>& t);
    Platform::Ref<OrderPoint> point;
    Platform::Ref<::Game::Fx::CompleteSound> sound;
    Platform::Ref<CoreSdk::Core::Tools::Haptic::IHapticService> haptic;

    // Shows the order; the one shown before is let go first, so its handlers never pile up.
    void Show(OrderPoint* point, OrderModelPtr model);
    void Hide();

    // After every label update.
    Marvek::Core::Signals::TheSignal<> onChange;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Release();
    void OnModelChange();

    Platform::Ref<OrderPoint> _listened;
    OrderModelPtr _shown;
    Marvek::Core::Signals::TheSignal<>::CallbackPtr _changeCallback;
};

}  // namespace GameCore::Game::Scripts::Orders
