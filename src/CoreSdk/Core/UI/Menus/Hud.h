#pragma once

#include <vector>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Utilities/Blocker.h"
#include "Platform/Core/Component.h"

namespace Marvek::Core::UI::Menus {

class HudItem;

// The heads-up display: its items fade out and in as one, and it stays hidden while any sender
// holds it hidden.
class Hud : public Platform::Component, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(Hud, Platform::Component, CoreSdk::Core::Modules::ISceneModule)

    static constexpr float kFadeDuration = 0.5f;

    // Holds the HUD hidden for this sender; fades out when it was visible.
    void Hide(const Platform::Object& sender);
    // Releases the sender's hold; fades in once no hold remains, also without an earlier Hide.
    void Show(const Platform::Object& sender);
    // Registers an item once.
    void Add(HudItem& item);

    // From a Hide that started a fade-out until the Show that starts the fade-in.
    bool isHide() const { return _isHide; }
    const Utilities::Blocker& showBlocker() const { return _showBlocker; }
    const std::vector<Platform::Ref<HudItem>>& items() const { return _items; }

protected:
    void OnDestroy() override;

private:
    // A new fade does not stop one still running on the same group.
    void FadeAll(bool in);

    std::vector<Platform::Ref<HudItem>> _items;
    Utilities::Blocker _showBlocker;
    bool _isHide = false;
};

}  // namespace Marvek::Core::UI::Menus
