// The parts of IncomeManager that read the shop's producers and customers.
#include "GameCore/Game/Scripts/Income/IncomeManager.h"

namespace GameCore::Game::Scripts::Income {

void IncomeManager::DeclareCustomersBind(Platform::BindTable<IncomeManager>& /*t*/) {}

float IncomeManager::ProductionIncome(float /*timeInSeconds*/) {
    return 0.f;
}

int IncomeManager::MaxCustomers() {
    return 0;
}

}  // namespace GameCore::Game::Scripts::Income
