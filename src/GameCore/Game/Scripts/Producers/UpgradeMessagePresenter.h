#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Pool/Pool.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "GameCore/Game/Scripts/Producers/ProductionUiComponent.h"
#include "Platform/UI/Label.h"

namespace GameCore::Game::Scripts::Producers {

// One floating text over the producer popup.
class UpgradeMessageView : public Platform::Component {
    PLATFORM_OBJECT(UpgradeMessageView, Platform::Component)

    UpgradeMessageView() { frameCalls(Platform::FrameCalls::None); }

    // Configured.
    Platform::Ref<Platform::Label> _label;
    Platform::Ref<CoreSdk::Core::Views::ViewPresenter> _view;

    void SetUpgradeText(const std::string& text);
    void Hide(std::function<void()> onComplete = {});
};

// Floats milestone texts over the popup. A message shown during a level-up stays until the next
// level-up, which hides it.
class UpgradeMessagePresenter : public ProductionUiComponent, public CoreSdk::Core::Modules::IGroupModule {
    PLATFORM_OBJECT(UpgradeMessagePresenter, ProductionUiComponent, CoreSdk::Core::Modules::IGroupModule)

    UpgradeMessagePresenter();
    ~UpgradeMessagePresenter() override;

    // Configured.
    Platform::Ref<UpgradeMessageView> _view;

    void ShowMessage(const std::string& text);
    void OnChange(int level);
    const std::vector<Platform::Ref<UpgradeMessageView>>& viewsInUse() const { return _viewsInUse; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CoreSdk::Core::Pool::Pool<UpgradeMessageView>& pool();

    std::unique_ptr<CoreSdk::Core::Pool::Pool<UpgradeMessageView>> _pool;
    std::vector<Platform::Ref<UpgradeMessageView>> _viewsInUse;
    Platform::Ref<ProducersUpgradePoint> _subscribed;
    std::vector<int> _shownAtLevel;  // the point's level when each view in use was shown
};

}  // namespace GameCore::Game::Scripts::Producers
