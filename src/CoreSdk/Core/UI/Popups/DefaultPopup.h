#pragma once

#include <string>

#include "CoreSdk/Core/UI/Popups/BasePopup.h"

namespace Marvek::Core::UI::Popups {

// A popup found by an authored id.
class DefaultPopup : public BasePopup {
    PLATFORM_OBJECT(DefaultPopup, BasePopup)

    std::string _id;

    std::string id() const override { return _id; }
};

}  // namespace Marvek::Core::UI::Popups
