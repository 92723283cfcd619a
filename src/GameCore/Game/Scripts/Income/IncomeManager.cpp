/*
 * Keeps one income model per item id, created on demand, and uses it both to pay for sales and to
 * estimate earnings. Modifiers change the models and are announced through onChange. The time
 * estimate adds production, kill and wave income, and an unbound source contributes nothing.
 */
#include "GameCore/Game/Scripts/Income/IncomeManager.h"

#include <cmath>

#include "GameCore/Game/Scripts/Characters/Enemies/EnemiesDieIncome.h"
#include "GameCore/Game/Scripts/Combat/Waves/WavesIncome.h"
#include "GameCore/Game/Scripts/Containers/World.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Items/ItemsController.h"

namespace GameCore::Game::Scripts::Income {

IncomeManager::IncomeManager() {
    frameCalls(Platform::FrameCalls::None);
}

IncomeManager::~IncomeManager() = default;

void IncomeManager::DeclareBinds(Platform::BindTable<IncomeManager>& t) {
    t.Add(&IncomeManager::currencyModel, "currencyModel");
    t.Add(&IncomeManager::world, "world");
    t.Add(&IncomeManager::itemsController, "itemsController");
    t.Add(&IncomeManager::killIncome, "killIncome");
    t.Add(&IncomeManager::wavesIncome, "wavesIncome");
    DeclareCustomersBind(t);
}

IncomeModel& IncomeManager::GetModel(std::string_view id) {
    for (const auto& m : _models) {
        if (m->id == id) return *m;
    }
    // Models are held by pointer, so references returned earlier stay valid when the vector grows.
    _models.push_back(std::make_shared<IncomeModel>(std::string(id)));
    return *_models.back();
}

void IncomeManager::ApplyModifier(const Platform::Object& sender, const FloatModifier& modifier,
                                  std::string_view id) {
    IncomeModel& model = GetModel(id);
    model.income.AddModifier(sender, modifier, "null", true);
    onChange.Dispatch(&model);
}

void IncomeManager::ApplyModifier(const Platform::Object& sender, const FloatModifier& modifier) {
    const std::size_t count = _models.size();  // models a handler creates do not get it
    for (std::size_t i = 0; i < count && i < _models.size(); ++i) {
        // The copied pointer keeps this model alive during the dispatch, even if a handler calls
        // GetModel and the vector reallocates.
        std::shared_ptr<IncomeModel> model = _models[i];
        model->income.AddModifier(sender, modifier, "", false);
        onChange.Dispatch(model.get());
    }
}

int IncomeManager::GetIncome(const Items::ItemConfig& config) {
    const float income = GetModel(config.id).income.Value();
    return TruncateToInt(income);
}

void IncomeManager::Sell(const Items::ItemConfig& config) {
    // The fraction is kept here: an income of 2.7 is passed on as 2.7, while GetIncome shows 2.
    if (auto* currency = currencyModel.get()) currency->Earn(GetModel(config.id).income.Value(), true);
}

int IncomeManager::TruncateToInt(float value) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // As a float this limit rounds up to 2147483648, so each smaller value that passes fits an
    // int.
    if (value >= 2147483647.f) return 2147483647;
    if (value <= -2147483648.f) return -2147483647 - 1;
    return static_cast<int>(value);
}

float IncomeManager::GetTimeIncome(float timeInSeconds) {
    float sum = ProductionIncome(timeInSeconds);
    float kill = killIncome ? killIncome->income.Value() : 0.f;
    const float uses =
        itemsController ? static_cast<float>(itemsController->useAmountModifier.Calculate(1)) : 1.f;
    // With a kill income of 2, 3 uses and 4 customers this gives 24. Without a customers manager
    // MaxCustomers is 0 and the term vanishes.
    kill = kill * uses * static_cast<float>(MaxCustomers());
    const float waves = wavesIncome ? wavesIncome->income.Value() : 0.f;
    return sum + kill + waves;
}

}  // namespace GameCore::Game::Scripts::Income
