#pragma once

#include <string>

#include "Platform/Core/Component.h"

namespace ZelvoCore::Game::Misc {

// When created, shows the application's version on the label of its object.
class AppVersionDisplay : public Platform::Component {
    PLATFORM_OBJECT(AppVersionDisplay, Platform::Component)

    std::string _prefix = "v";
    std::string _suffix;

protected:
    void Awake() override;
};

}  // namespace ZelvoCore::Game::Misc
