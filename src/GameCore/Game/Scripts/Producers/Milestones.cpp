/*
 * Carries a producer's level-ups to its milestones and on to their effects. A level-up signal from
 * the upgrade point reaches the switched-on ProducerMilestone objects, and each compares the level
 * with its own, marks itself completed and calls Reach on the effects of its own object. OnStart
 * takes the same path with `init` set, so a loaded level gets its effects back without the
 * announcements. MilestoneCollection reads the levels and completed flags for counts and progress,
 * and ReachMilestoneEffectPlayer answers the point's signals with a sound and an effect.
 */
#include <algorithm>
#include <set>

#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"
#include "GameCore/Game/BuyObjects/Box/BoxThrower.h"
#include "GameCore/Game/Scripts/Items/ItemModel.h"
#include "GameCore/Game/Scripts/Items/ItemsController.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Producers/MilestoneCollection.h"
#include "GameCore/Game/Scripts/Producers/MilestoneEffects.h"
#include "GameCore/Game/Scripts/Producers/ProducerMilestone.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Producers/UpgradeMessagePresenter.h"
#include "GameCore/Game/Scripts/Renovate/GroupRenovateManager.h"

namespace GameCore::Game::Scripts::Producers {

// ---- MilestoneCollection

void MilestoneCollection::DeclareBinds(Platform::BindTable<MilestoneCollection>& t) {
    t.Add(&MilestoneCollection::upgradePoint, "upgradePoint");
}

const std::vector<Platform::Ref<ProducerMilestone>>& MilestoneCollection::milestones() {
    // A flag rather than an emptiness test, so a producer without milestones is searched only
    // once. A milestone added or switched on after the first call is not picked up.
    if (!_found) {
        _found = true;
        for (ProducerMilestone* m : sceneObject().GetComponentsInChildren<ProducerMilestone>(false))
            _milestones.emplace_back(m);
        // The sort puts equal levels side by side, and both GetReachedMilestonesCount and
        // GetProgress depend on the ascending order.
        std::stable_sort(_milestones.begin(), _milestones.end(),
                         [](const auto& a, const auto& b) { return a->level() < b->level(); });
    }
    return _milestones;
}

int MilestoneCollection::GetMilestoneCount() {
    std::set<int> levels;
    for (const auto& m : milestones()) {
        if (m) levels.insert(m->level());
    }
    return static_cast<int>(levels.size());
}

int MilestoneCollection::GetReachedMilestonesCount() {
    int count = 0;
    // `first` lets a milestone of level 0 through, which would otherwise look like a repeat of the
    // initial `lastLevel`. With levels 0, 4, 4, where only the last is not completed, the result
    // is 2, because the second 4 is skipped.
    bool first = true;
    int lastLevel = 0;
    for (const auto& m : milestones()) {
        if (!m) continue;
        if (first || m->level() != lastLevel) {
            if (m->completed()) ++count;
            lastLevel = m->level();
            first = false;
        }
    }
    return count;
}

// Measures the way from the last completed milestone to the next open one. With 4 completed, 9
// open and the producer at level 6, it gives (6 - 4) / (9 - 4) = 0.4. With nothing completed the
// way starts at 0, and with no open milestone, or none at all, the result is 1.
float MilestoneCollection::GetProgress() {
    int from = 0;
    const ProducerMilestone* next = nullptr;
    for (const auto& m : milestones()) {
        if (!m) continue;
        if (m->completed()) {
            from = m->level();
        } else if (!next) {
            next = m.get();
        }
    }
    if (!next) return 1.f;
    const int span = next->level() - from;
    // Two milestones on one level leave no span to divide.
    if (span <= 0) return 1.f;
    const int level = upgradePoint ? upgradePoint->upgradeLevel() : 0;
    return static_cast<float>(level - from) / static_cast<float>(span);
}

// ---- ProducerMilestone

void ProducerMilestone::DeclareBinds(Platform::BindTable<ProducerMilestone>& t) {
    t.Add(&ProducerMilestone::upgradePoint, "upgradePoint");
    t.Add(&ProducerMilestone::analytics, "analytics");
}

const std::vector<Platform::Ref<MilestoneEffect>>& ProducerMilestone::effects() {
    if (!_effectsFound) {
        // Set before the search, so an object without effects is not searched again at every
        // Reach.
        _effectsFound = true;
        for (MilestoneEffect* e : sceneObject().GetComponents<MilestoneEffect>()) _effects.emplace_back(e);
    }
    return _effects;
}

void ProducerMilestone::OnActivate() {
    // `_subscribed` prevents a second subscription and remembers which point was used, so
    // OnDeactivate removes the handler from that same point even if `upgradePoint` has changed.
    if (ProducersUpgradePoint* point = upgradePoint.get(); point && !_subscribed) {
        point->onLevelUp.On(this, &ProducerMilestone::OnLevelUpLive);
        _subscribed = upgradePoint;
    }
}

void ProducerMilestone::OnDeactivate() {
    if (ProducersUpgradePoint* point = _subscribed.get())
        point->onLevelUp.Off(this, &ProducerMilestone::OnLevelUpLive);
    _subscribed = nullptr;
}

void ProducerMilestone::OnStart() {
    // Completion is not saved but derived again from the saved level: at level 6 a milestone of 4
    // completes here with `init` true.
    if (upgradePoint) OnLevelUp(upgradePoint->upgradeLevel(), true);
}

// Neither tests nor sets `_completed`, so every direct call applies the effects again.
void ProducerMilestone::Reach(bool init) {
    for (const auto& effect : effects()) {
        if (MilestoneEffect* e = effect.get()) e->Reach(init);
    }
}

void ProducerMilestone::OnLevelUp(int level, bool init) {
    // Testing "at least" rather than "equal" lets a milestone catch up when its exact level was
    // missed, for example while it was switched off.
    if (level < _milestoneLevel || _completed) return;
    // Set before the effects run, so a level-up raised from inside an effect returns at the test
    // above instead of applying them twice.
    _completed = true;
    Reach(init);
    if (init) return;
    onComplete.Dispatch();
    ProducersUpgradePoint* point = upgradePoint.get();
    // Levels count from 0, so the checkpoint adds 1: milestone level 4 of point "Burger" in level
    // "L2" is sent as "Burger_L2_Milestone_5". Without a level the middle part is empty.
    if (analytics && point) {
        const std::string levelId = point->level ? point->level->id() : std::string();
        analytics->SendCheckpoint(point->id() + "_" + levelId + "_Milestone_" +
                                  std::to_string(_milestoneLevel + 1));
    }
    // Comes last, so listeners find the effects applied. Two milestones on one level both dispatch
    // it.
    if (point) point->onReachMilestone.Dispatch();
}

// ---- effects

void MilestoneEffect::DeclareBinds(Platform::BindTable<MilestoneEffect>& t) {
    t.Add(&MilestoneEffect::upgradePoint, "upgradePoint");
}

ProducerMilestone* MilestoneEffect::milestone() {
    if (!_looked) {
        // Remembers a failed lookup too, so an effect without a milestone returns null without
        // searching again.
        _looked = true;
        _milestone = Platform::Ref<ProducerMilestone>(sceneObject().GetComponent<ProducerMilestone>());
    }
    return _milestone.get();
}

void ActivateMilestone::DeclareBinds(Platform::BindTable<ActivateMilestone>& t) {
    t.Add(&ActivateMilestone::boxThrower, "boxThrower");
}

// Has to run before Reach; afterwards it would hide again what a loaded milestone has just shown.
void ActivateMilestone::Initialize() {
    for (const auto& r : _rewards) {
        if (auto* o = r.get()) o->SetActive(false);
    }
    for (const auto& r : _objects) {
        if (auto* o = r.get()) o->SetActive(false);
    }
}

void ActivateMilestone::Reach(bool init) {
    for (const auto& r : _rewards) {
        Platform::SceneObject* reward = r.get();
        if (!reward) continue;
        // With a thrower the reward is left to ShowBox, which also receives `init`; without one it
        // is switched on directly. The objects in the next loop are switched on in this same call
        // either way.
        if (auto* thrower = boxThrower.get()) {
            thrower->ShowBox(reward->transform().position(), *reward, nullptr, init);
        } else {
            reward->SetActive(true);
        }
    }
    for (const auto& r : _objects) {
        if (auto* o = r.get()) o->SetActive(true);
    }
}

void DamageMilestone::DeclareBinds(Platform::BindTable<DamageMilestone>& t) {
    t.Add(&DamageMilestone::itemsController, "itemsController");
}

// `init` makes no difference, because the bonus has to be added at load as well as in play.
// Without a point, controller or item nothing is added.
void DamageMilestone::Reach(bool /*init*/) {
    ProducersUpgradePoint* point = upgradePoint.get();
    if (!point || !itemsController || !point->itemConfig()) return;
    itemsController->Get(point->itemConfig()).damage.AddModifier(*this, _modifier, "Milestone", false);
}

void RenovateMilestoneEffect::DeclareBinds(Platform::BindTable<RenovateMilestoneEffect>& t) {
    t.Add(&RenovateMilestoneEffect::renovateManager, "renovateManager");
}

void RenovateMilestoneEffect::Reach(bool /*init*/) {
    Renovate::GroupRenovateManager* manager = renovateManager.get();
    // The comparison keeps a milestone from lowering the group: with the group at 3 and a target
    // of 2 nothing happens. It also makes a repeat at load harmless.
    if (manager && manager->level() < _targetLevel) manager->SetLevel(_targetLevel);
}

void MilestoneMessage::DeclareBinds(Platform::BindTable<MilestoneMessage>& t) {
    t.Add(&MilestoneMessage::messagePresenter, "messagePresenter");
}

void MilestoneMessage::Play() {
    if (auto* presenter = messagePresenter.get()) presenter->ShowMessage(_message);
}

void ReachMilestoneEffectPlayer::DeclareBinds(Platform::BindTable<ReachMilestoneEffectPlayer>& t) {
    t.Add(&ReachMilestoneEffectPlayer::point, "point");
    t.Add(&ReachMilestoneEffectPlayer::sound, "sound");
}

void ReachMilestoneEffectPlayer::OnEnable() {
    ProducersUpgradePoint* p = point.get();
    if (!p || _subscribed) return;
    // Copied so that OnDisable leaves the signal that was joined here, even if `_playEveryLevel`
    // is changed in between.
    _everyLevel = _playEveryLevel;
    if (_everyLevel)
        p->onLevelUp.On(this, &ReachMilestoneEffectPlayer::OnLevelUp);
    else
        p->onReachMilestone.On(this, &ReachMilestoneEffectPlayer::PlayAll);
    _subscribed = point;
}

void ReachMilestoneEffectPlayer::OnDisable() {
    if (ProducersUpgradePoint* p = _subscribed.get()) {
        if (_everyLevel)
            p->onLevelUp.Off(this, &ReachMilestoneEffectPlayer::OnLevelUp);
        else
            p->onReachMilestone.Off(this, &ReachMilestoneEffectPlayer::PlayAll);
    }
    _subscribed = nullptr;
}

void ReachMilestoneEffectPlayer::PlayAll() {
    // Sound and effect are independent, so either may be missing.
    if (auto* s = sound.get()) s->Play();
    if (auto* player = _player.get()) player->Play();
}

}  // namespace GameCore::Game::Scripts::Producers
