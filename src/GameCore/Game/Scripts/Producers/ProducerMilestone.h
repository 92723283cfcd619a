/*
 * Declares the link between a producer's upgrade level and the effects on the milestone's object.
 * Level-up signals arrive through OnLevelUpLive and the saved level through OnStart, and both end
 * in OnLevelUp, which holds the level test and the completed flag. OnActivate and OnDeactivate
 * pair the subscription, so signals are heard only while the milestone is switched on.
 */
#pragma once

#include <vector>

#include "CoreSdk/Core/Analytics/IAnalytics.h"
#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Models/ICompletable.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::Producers {

class MilestoneEffect;
class ProducersUpgradePoint;

// Fires its effects once when its producer reaches `_milestoneLevel`. At level load a reached
// milestone applies its effects again with no signal and no checkpoint.
class ProducerMilestone : public CoreSdk::Core::Api::CallbackMono,
                          public CoreSdk::Core::Api::IOnEnable,
                          public CoreSdk::Core::Api::IStart,
                          public CoreSdk::Core::Api::IOnDisable,
                          public Marvek::Core::Models::ICompletable {
    PLATFORM_OBJECT(ProducerMilestone, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IOnEnable,
                    CoreSdk::Core::Api::IStart, CoreSdk::Core::Api::IOnDisable,
                    Marvek::Core::Models::ICompletable)

    ProducerMilestone() { frameCalls(Platform::FrameCalls::None); }

    // Configured.
    int _milestoneLevel = 0;

    Platform::Ref<ProducersUpgradePoint> upgradePoint;
    Platform::Ref<CoreSdk::Core::Analytics::IAnalytics> analytics;
    static void DeclareBinds(Platform::BindTable<ProducerMilestone>& t);

    // Counts from 0 like the saved level, so a milestone of 0 is already reached at the start.
    int level() const { return _milestoneLevel; }
    bool completed() const override { return _completed; }

    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;
    void OnLevelUp(int level, bool init);
    // The effects without the level test.
    void Reach(bool init);

private:
    // The signal carries only the level; this adds the `init` value for play.
    void OnLevelUpLive(int level) { OnLevelUp(level, false); }
    const std::vector<Platform::Ref<MilestoneEffect>>& effects();

    std::vector<Platform::Ref<MilestoneEffect>> _effects;
    // Tells an object without effects from one not yet searched.
    bool _effectsFound = false;
    bool _completed = false;
    // The point actually listened to, null while not subscribed.
    Platform::Ref<ProducersUpgradePoint> _subscribed;
};

}  // namespace GameCore::Game::Scripts::Producers
