// The parts of IncomeManager that read the shop's producers and customers.
#include <cmath>
#include <limits>

#include "GameCore/Game/Scripts/Containers/World.h"
#include "GameCore/Game/Scripts/Income/IncomeManager.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Orders/CustomersManager.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Producers/WorkersProduceInteraction.h"

namespace GameCore::Game::Scripts::Income {

void IncomeManager::DeclareCustomersBind(Platform::BindTable<IncomeManager>& t) {
    t.Add(&IncomeManager::customersManager, "customersManager");
}

// Zero without a manager, which removes the kill income from GetTimeIncome.
int IncomeManager::MaxCustomers() {
    Orders::CustomersManager* customers = customersManager.get();
    return customers ? customers->maxCustomers().Value() : 0;
}

int IncomeManager::CycleCount(float timeInSeconds, float duration) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // A production that takes no time cycles as often as an int can count.
    if (!(duration > 0.f)) return kMax;
    // The divisor is positive here, since the test above also catches NaN. 10 seconds at 3 per
    // cycle give 3.33, cut to 3; a quotient too large for an int saturates.
    return TruncateToInt(timeInSeconds / duration);
}

float IncomeManager::ProductionIncome(float timeInSeconds) {
    Containers::World* w = world.get();
    if (!w) return 0.f;
    // Each factor fits an int, the product may not: multiply in double.
    const double workers = static_cast<double>(w->workers().size());
    double sum = 0.0;
    for (const auto& p : w->points()) {
        Producers::ProducersUpgradePoint* point = p.get();
        if (!point || !point->itemConfig()) continue;
        const Items::ItemConfig& item = *point->itemConfig();
        // Already truncated, so an income of 0.9 counts as 0 in the estimate although Sell pays
        // it.
        const double income = GetIncome(item);
        double places = 0.0;
        for (const auto& r : w->producers()) {
            Producers::WorkersProduceInteraction* place = r.get();
            // Compared by id rather than address, so separate config objects with the same id
            // count as one item.
            if (place && place->produceConfig() && place->produceConfig()->id == item.id) places += 1.0;
        }
        // The point supplies the base duration; the container applies the item's modifiers and
        // then the shared ones.
        const float duration = w->producersContainer.GetDuration(item, point->startProduceDuration());
        const double cycles = CycleCount(timeInSeconds, duration);
        // 2 places, an income of 5, 3 cycles and 4 workers add 120. With no workers or no matching
        // place the point adds nothing.
        sum += places * income * cycles * workers;
    }
    return static_cast<float>(sum);
}

}  // namespace GameCore::Game::Scripts::Income
