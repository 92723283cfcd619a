#pragma once

#include <glm/vec4.hpp>
#include <vector>

#include "CoreSdk/Core/Api/Actualize/IActualize.h"
#include "CoreSdk/Core/Api/IButton.h"
#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/UI/Sliders/MonoSlider.h"
#include "GameCore/Game/Scripts/Producers/ProductionUiComponent.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tween.h"
#include "Platform/UI/Image.h"

namespace GameCore::Game::Scripts::Producers {

// The progress toward the maximum level: saved level / maximum.
class UpgradesMilestonesSlider : public ProductionUiComponent,
                                 public CoreSdk::Core::Api::IStart,
                                 public CoreSdk::Core::Api::Actualize::IActualize {
    PLATFORM_OBJECT(UpgradesMilestonesSlider, ProductionUiComponent, CoreSdk::Core::Api::IStart,
                    CoreSdk::Core::Api::Actualize::IActualize)

    // Configured.
    Platform::Ref<Marvek::Core::UI::Sliders::MonoSlider> _slider;

    void OnStart() override { Actualize(); }
    void Actualize() override;
    // A 0.35 s tween from the slider's value, replacing the running one.
    void DoValue(float value);

protected:
    void Awake() override;

private:
    Platform::Tweening::Tween _valueTween;
};

// One star per reached milestone level; the first star is the template of the others.
class UpgradesMilestonesStar : public ProductionUiComponent,
                               public CoreSdk::Core::Api::Actualize::IActualize {
    PLATFORM_OBJECT(UpgradesMilestonesStar, ProductionUiComponent, CoreSdk::Core::Api::Actualize::IActualize)

    // Configured.
    Platform::Ref<Platform::Image> _star;
    glm::vec4 _inactiveColor{0.5f, 0.5f, 0.5f, 1.f};
    glm::vec4 _reachedColor{1.f};

    std::vector<Platform::Ref<Platform::Image>> stars;

    void Actualize() override;

protected:
    void Awake() override;
};

// Upgrades the producer for its price: interactable while affordable and not full; the max
// container shows once it is full. A price of 0 or less upgrades for free.
class UpgradeButton : public ProductionUiComponent,
                      public CoreSdk::Core::Api::IOnEnable,
                      public CoreSdk::Core::Api::IOnDisable,
                      public CoreSdk::Core::Api::Actualize::IActualize {
    PLATFORM_OBJECT(UpgradeButton, ProductionUiComponent, CoreSdk::Core::Api::IOnEnable,
                    CoreSdk::Core::Api::IOnDisable, CoreSdk::Core::Api::Actualize::IActualize)

    // Configured.
    Platform::Ref<Platform::SceneObject> _maxContainer;
    Platform::Ref<Platform::SceneObject> _interactiveContainer;

    Platform::Ref<CoreSdk::Core::Currencies::SoftCurrencyModel> currencyModel;
    static void DeclareBinds(Platform::BindTable<UpgradeButton>& t);

    // The button on the same object, looked up once.
    CoreSdk::Core::Api::IButton* button();

    void OnActivate() override;
    void OnDeactivate() override;
    void Actualize() override;
    void OnClick();

private:
    void OnChange(float) { Actualize(); }
    Platform::Ref<CoreSdk::Core::Api::IButton> _button;
    Platform::Ref<CoreSdk::Core::Api::IButton> _clickSubscribed;
    Platform::Ref<CoreSdk::Core::Currencies::SoftCurrencyModel> _currencySubscribed;
    bool _looked = false;
};

}  // namespace GameCore::Game::Scripts::Producers
