#pragma once

#include <vector>

#include "CoreSdk/Core/Modules/IModule.h"
#include "Platform/Core/Component.h"

namespace CoreSdk::Core::Utilities {

class WorldButton;

// The level's register of world buttons, so that one sender (a tutorial step) can hold them all
// blocked. A block reaches only the buttons registered by then.
class WorldButtonsContainer : public Platform::Component, public Modules::ISceneModule {
    PLATFORM_OBJECT(WorldButtonsContainer, Platform::Component, Modules::ISceneModule)

    // Registration order; a button added twice is listed twice.
    void Add(WorldButton& button);
    void Block(const Platform::Object& sender);
    void UnBlock(const Platform::Object& sender);

    const std::vector<Platform::Ref<WorldButton>>& buttons() const { return _buttons; }

private:
    std::vector<Platform::Ref<WorldButton>> _buttons;
};

}  // namespace CoreSdk::Core::Utilities
