#pragma once

#include <memory>

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Models/DelayModel.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "GameCore/Game/BuyObjects/Price/Buttons/PriceButton.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Label.h"

namespace CoreSdk::Core::Views {
class ViewPresenter;
}
namespace Marvek::Core::UI::Popups {
class PopupStorage;
}
namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts {
class SelectUpgradePopUp;
}
namespace GameCore::Game::Scripts::Level {
class GameLevel;
class LevelStarter;
}  // namespace GameCore::Game::Scripts::Level
namespace GameCore::Game::Scripts::Income {
class IncomeManager;
}

namespace Game::Boosters {

// Sells one perk selection for the income the shop is estimated to earn in
// `_nextBoosterTargetDelay` seconds, 6 % more for every selection already bought in this level
// ("SpeedBoostersUseCount" in the level's folder). Shown once the level has started; hidden while
// the selection it opened is open. A scene module, so the tutorial can bind it.
class PerksButton : public ::Game::BuyObjects::Price::Buttons::PriceButton,
                    public CoreSdk::Core::Api::IStart,
                    public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(PerksButton, ::Game::BuyObjects::Price::Buttons::PriceButton, CoreSdk::Core::Api::IStart,
                    CoreSdk::Core::Modules::ISceneModule)

    static constexpr const char* kUseCountKey = "SpeedBoostersUseCount";
    static constexpr float kPriceGrowth = 1.06f;

    PerksButton();
    ~PerksButton() override;

    // ---- authored
    Platform::Ref<CoreSdk::Core::Views::ViewPresenter> _view;
    Platform::Ref<Platform::Label> _priceLabel;
    float _boostDuration = 30.f;  // kept for the timer view; no boost is timed yet
    float _nextBoosterTargetDelay = 60.f;

    Platform::Ref<GameCore::Game::Scripts::Level::GameLevel> level;
    Platform::Ref<GameCore::Game::Scripts::Level::LevelStarter> levelStarter;
    Platform::Ref<GameCore::Game::Scripts::Income::IncomeManager> incomeManager;
    Platform::Ref<Marvek::Core::UI::Popups::PopupStorage> popupStorage;
    static void DeclareBinds(Platform::BindTable<PerksButton>& t);

    float price() const { return _price; }
    float GetPrice() override { return _price; }
    bool isBoosted() const { return _isBoosted; }
    int useCount();

    // Shows the button with the current price; does nothing while a selection it opened is open.
    void Show();
    // The tutorial's offer: one selection for nothing (it still counts as a use).
    void ShowForFree();
    void Hide();
    float CalculatePrice();
    // Pays and opens the selection; nothing is charged or counted when it cannot open.
    void OnClick();
    void ApplyBoost();
    void CompleteBooster();

    void OnStart() override;

    // A selection was bought or taken for free.
    Marvek::Core::Signals::TheSignal<> onApply;
    Marvek::Core::Signals::TheSignal<Marvek::Core::Models::DelayModel*> onBoostStart;

protected:
    void Awake() override { Hide(); }

private:
    CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp* selection() const;
    Marvek::Core::Saves::TheSaveProperty<int>* useCountProperty();
    void ShowAt(float price);
    void Arm(bool on);

    float _price = 0.f;
    bool _isBoosted = false;
    bool _freeOffer = false;
    bool _armed = false;
    Platform::Ref<CoreSdk::Core::Api::IButton> _armedButton;
    std::unique_ptr<Marvek::Core::Saves::TheSaveProperty<int>> _useCount;
};

}  // namespace Game::Boosters
