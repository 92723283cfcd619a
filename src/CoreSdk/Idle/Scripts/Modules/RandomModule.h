#pragma once

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"

namespace CoreSdk::Idle::Scripts::Modules {

// A chance in percent that can be modified, with a roll against it.
class RandomModule {
public:
    RandomModule() = default;
    explicit RandomModule(float startChance) : chance(startChance) {}
    virtual ~RandomModule() = default;
    RandomModule(const RandomModule&) = delete;
    RandomModule& operator=(const RandomModule&) = delete;

    // Succeeds when the chance is at least a whole number drawn from 1 to 99: a chance of 0
    // never succeeds, 99 or more always does.
    bool Try() const;
    void Trigger() { onTrigger.Dispatch(); }
    virtual void Dispose();

    ModifiedValue<float> chance;
    Marvek::Core::Signals::TheSignal<> onTrigger;
};

}  // namespace CoreSdk::Idle::Scripts::Modules
