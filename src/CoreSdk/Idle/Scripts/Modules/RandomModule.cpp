/*
 * Rolls a percent chance; Try only answers, and announcing a success is left to Trigger.
 */
#include "CoreSdk/Idle/Scripts/Modules/RandomModule.h"

#include "Platform/Math/Random.h"

namespace CoreSdk::Idle::Scripts::Modules {

bool RandomModule::Try() const {
    const int draw = Platform::Math::Random::Range(1, 100);
    // A chance of 50 passes on draws 1 to 50.
    return chance.Value() >= static_cast<float>(draw);
}

void RandomModule::Dispose() {
    chance.Dispose();
    onTrigger.OffAll();
}

}  // namespace CoreSdk::Idle::Scripts::Modules
