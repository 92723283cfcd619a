/*
 * Holds back the start of a level until the world has at least one producer and one upgrade point
 * and nothing blocks the start. OnStart begins at once if that is already true; otherwise it
 * subscribes to the events that can make it true. StartLevel drops those subscriptions and
 * dispatches onStart after kStartDelay.
 */
#include "GameCore/Game/Scripts/Level/LevelStarter.h"

#include "GameCore/Game/Scripts/Containers/World.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Producers/WorkersProduceInteraction.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Level {

using Producers::ProducersUpgradePoint;
using Producers::WorkersProduceInteraction;

LevelStarter::LevelStarter() {
    frameCalls(Platform::FrameCalls::None);
}
LevelStarter::~LevelStarter() = default;

void LevelStarter::DeclareBinds(Platform::BindTable<LevelStarter>& t) {
    t.Add(&LevelStarter::world, "world");
}

bool LevelStarter::CanStart() const {
    return world && !world->producers().empty() && !world->points().empty() && !startBlocker.isBlocked();
}

void LevelStarter::OnStart() {
    if (CanStart()) {
        StartLevel();
        return;
    }
    // `_waiting` keeps a repeated OnStart from subscribing twice.
    if (_waiting || !world) return;
    _waiting = true;
    // The conditions can be met in any order, so whichever comes last has to trigger the check.
    world->producersContainer.onAdd.On(this, &LevelStarter::TryStartWith<WorkersProduceInteraction>);
    world->producersPoints.onAdd.On(this, &LevelStarter::TryStartWith<ProducersUpgradePoint>);
    startBlocker.onUnblock.On(this, &LevelStarter::TryStart);
}

void LevelStarter::TryStart() {
    if (CanStart()) StartLevel();
}

void LevelStarter::Unsubscribe() {
    if (!_waiting) return;
    _waiting = false;
    if (world) {
        world->producersContainer.onAdd.Off(this, &LevelStarter::TryStartWith<WorkersProduceInteraction>);
        world->producersPoints.onAdd.Off(this, &LevelStarter::TryStartWith<ProducersUpgradePoint>);
    }
    // Outside the world check, because the blocker belongs to this object and must be detached
    // even when the world is gone.
    startBlocker.onUnblock.Off(this, &LevelStarter::TryStart);
}

void LevelStarter::StartLevel() {
    // Lets onStart be scheduled only once, however many triggers arrive.
    if (_started) return;
    Unsubscribe();
    _started = true;
    Platform::Ref<LevelStarter> self(this);
    Platform::Tweening::Tweens::DelayedCall(kStartDelay, [self] {
        if (LevelStarter* starter = self.get()) starter->onStart.Dispatch();
    }).SetLink(sceneObject());
}

}  // namespace GameCore::Game::Scripts::Level
