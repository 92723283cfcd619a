#pragma once

#include <vector>

#include "CoreSdk/Core/Modules/IModule.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::Producers {

class ProducerMilestone;
class ProducersUpgradePoint;

// The milestones of one producer: the active ProducerMilestones below it, found on first use and
// ordered by level (ties keep scene order).
class MilestoneCollection : public Platform::Component, public CoreSdk::Core::Modules::IGroupModule {
    PLATFORM_OBJECT(MilestoneCollection, Platform::Component, CoreSdk::Core::Modules::IGroupModule)

    MilestoneCollection() { frameCalls(Platform::FrameCalls::None); }

    Platform::Ref<ProducersUpgradePoint> upgradePoint;
    static void DeclareBinds(Platform::BindTable<MilestoneCollection>& t);

    const std::vector<Platform::Ref<ProducerMilestone>>& milestones();
    // Distinct milestone levels.
    int GetMilestoneCount();
    // Levels whose first milestone is completed.
    int GetReachedMilestonesCount();
    float GetProgress();

private:
    std::vector<Platform::Ref<ProducerMilestone>> _milestones;
    bool _found = false;
};

}  // namespace GameCore::Game::Scripts::Producers
