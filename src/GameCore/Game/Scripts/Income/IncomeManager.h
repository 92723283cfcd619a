#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "GameCore/Game/Scripts/Income/IncomeModel.h"
#include "Platform/Core/Component.h"

namespace GameCore::Game::Scripts::Containers {
class World;
}
namespace GameCore::Game::Scripts::Items {
class ItemConfig;
class ItemsController;
}  // namespace GameCore::Game::Scripts::Items
namespace GameCore::Game::Scripts::Orders {
class CustomersManager;
}
namespace GameCore::Game::Scripts::Combat::Waves {
class WavesIncome;
}
namespace Game::Characters::Core::Enemies {
class EnemiesDieIncome;
}

namespace GameCore::Game::Scripts::Income {

// Pays deliveries (one IncomeModel per item id) and estimates what a span of time earns.
class IncomeManager : public Platform::Component, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(IncomeManager, Platform::Component, CoreSdk::Core::Modules::ISceneModule)

    IncomeManager();
    ~IncomeManager() override;

    Platform::Ref<CoreSdk::Core::Currencies::SoftCurrencyModel> currencyModel;
    Platform::Ref<Containers::World> world;
    Platform::Ref<Items::ItemsController> itemsController;
    Platform::Ref<::Game::Characters::Core::Enemies::EnemiesDieIncome> killIncome;
    Platform::Ref<Orders::CustomersManager> customersManager;
    Platform::Ref<Combat::Waves::WavesIncome> wavesIncome;
    static void DeclareBinds(Platform::BindTable<IncomeManager>& t);

    const std::vector<std::shared_ptr<IncomeModel>>& models() const { return _models; }
    // By id; made and kept on first use.
    IncomeModel& GetModel(std::string_view id);
    // Replaces the sender's modifier on that item's income.
    void ApplyModifier(const Platform::Object& sender, const FloatModifier& modifier, std::string_view id);
    // Stacks the modifier onto every model that exists now (later ones do not get it).
    void ApplyModifier(const Platform::Object& sender, const FloatModifier& modifier);
    // The income truncated toward zero (for display).
    int GetIncome(const Items::ItemConfig& config);
    // Pays the income, not truncated.
    void Sell(const Items::ItemConfig& config);
    // What `timeInSeconds` of production and fighting would earn.
    float GetTimeIncome(float timeInSeconds);

    Marvek::Core::Signals::TheSignal<IncomeModel*> onChange;

    // Toward zero, saturated at the int range (NaN gives 0).
    static int TruncateToInt(float value);
    // Whole production cycles of `duration` in the time; a duration of 0 or less gives the
    // largest count.
    static int CycleCount(float timeInSeconds, float duration);

private:
    // The production term of GetTimeIncome and the customers' part (IncomeManagerShop.cpp).
    float ProductionIncome(float timeInSeconds);
    int MaxCustomers();
    static void DeclareCustomersBind(Platform::BindTable<IncomeManager>& t);

    std::vector<std::shared_ptr<IncomeModel>> _models;
};

}  // namespace GameCore::Game::Scripts::Income
