/*
 * Declares a popup that shows the customers' current order limit and turns a click into a
 * renovation step. Its click handler is attached when showing starts and detached when hiding
 * starts, and an accepted click also closes the popup.
 */
#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/UI/Popups/DefaultPopup.h"
#include "CoreSdk/Core/Utilities/UiButton.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Label.h"

namespace GameCore::Game::Scripts::Orders {
class CustomersManager;
}

namespace GameCore::Game::Scripts::Renovate {

class SceneRenovation;

// Offers the next renovation step; its button renovates when a step is allowed.
class SceneRenovatePopup : public Marvek::Core::UI::Popups::DefaultPopup,
                           public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(SceneRenovatePopup, Marvek::Core::UI::Popups::DefaultPopup,
                    CoreSdk::Core::Modules::ISceneModule)

    // Configured.
    Platform::Ref<CoreSdk::Core::Utilities::UiButton> _button;
    Platform::Ref<Platform::Label> _text;

    Platform::Ref<SceneRenovation> sceneRenovation;
    Platform::Ref<Orders::CustomersManager> customersManager;
    static void DeclareBinds(Platform::BindTable<SceneRenovatePopup>& t);

    void OnClick();

protected:
    void OnShowStart() override;
    void OnHideStart() override;

private:
    // The button that currently carries the click handler, null while there is none. It is kept
    // apart from `_button` so that hiding detaches from the button that was really subscribed to.
    Platform::Ref<CoreSdk::Core::Utilities::UiButton> _listened;
};

}  // namespace GameCore::Game::Scripts::Renovate
