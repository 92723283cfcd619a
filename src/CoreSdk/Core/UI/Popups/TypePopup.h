#pragma once

#include <string>

#include "CoreSdk/Core/UI/Popups/BasePopup.h"

namespace Marvek::Core::UI::Popups {

// A popup found by the simple name of its own class (no namespace). Every concrete popup
// declares itself with PLATFORM_OBJECT, or it would answer the name of its declared base.
class TypePopup : public BasePopup {
    PLATFORM_OBJECT(TypePopup, BasePopup)

    std::string id() const override {
        const std::string& name = GetType().name();
        const auto colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

protected:
    TypePopup() = default;
};

}  // namespace Marvek::Core::UI::Popups
