#pragma once

#include "CoreSdk/Core/Api/Actualize/Actualizer.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/UI/Popups/TypePopup.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"

namespace GameCore::Game::Scripts::Producers {

class ProducersUpgradePoint;

// The producer's world popup. Only one is open at a time: a show first hides every shown world
// popup. While shown, every change of its point refreshes all its widgets.
class UpgradePointPopup : public Marvek::Core::UI::Popups::TypePopup,
                          public CoreSdk::Core::Modules::IGroupModule {
    PLATFORM_OBJECT(UpgradePointPopup, Marvek::Core::UI::Popups::TypePopup,
                    CoreSdk::Core::Modules::IGroupModule)

    // Configured.
    Platform::Ref<CoreSdk::Core::Api::Actualize::Actualizer> _actualizer;
    Platform::Ref<Platform::Transform> _upgradeButton;

    Platform::Ref<ProducersUpgradePoint> upgradePoint;
    static void DeclareBinds(Platform::BindTable<UpgradePointPopup>& t);

    Platform::Transform* upgradeButton() const { return _upgradeButton.get(); }

    void Show() override;

protected:
    void OnShowStart() override;
    void OnHideStart() override;

private:
    void Actualize();
    Platform::Ref<ProducersUpgradePoint> _subscribed;
};

}  // namespace GameCore::Game::Scripts::Producers
