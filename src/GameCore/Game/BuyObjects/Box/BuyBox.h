#pragma once

#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "CoreSdk/Core/Api/IButton.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"

namespace Game::BuyObjects::Box {

// The tappable box dropped over an object it reveals.
class BuyBox : public Platform::Component {
    PLATFORM_OBJECT(BuyBox, Platform::Component)

    BuyBox() { frameCalls(Platform::FrameCalls::None); }

    // The button on the box (its own object or below), looked up once.
    CoreSdk::Core::Api::IButton* button();

private:
    Platform::Ref<CoreSdk::Core::Api::IButton> _button;
    bool _looked = false;
};

// One thrown box: what it reveals, where, and when it has.
class BoxData : public Platform::Object {
    PLATFORM_OBJECT(BoxData, Platform::Object)

    BoxData(Platform::SceneObject& boxTarget, BuyBox& thrownBox, const glm::vec3& at)
        : target(&boxTarget), box(&thrownBox), position(at) {}

    Platform::Ref<Platform::SceneObject> target;
    Platform::Ref<BuyBox> box;
    glm::vec3 position{0.f};
    Marvek::Core::Signals::TheSignal<> onComplete;
};

}  // namespace Game::BuyObjects::Box
