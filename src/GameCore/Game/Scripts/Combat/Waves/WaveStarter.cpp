/*
 * Runs a level's waves: it starts one, spawns its enemies lane by lane in a routine, counts deaths
 * and moves on once enough have died. Each spawn has its own shared WaveSpawnModel, while `model`
 * holds the counts that decide the handover. A death goes from the enemy's onDie through Remove to
 * HandOver, which starts the next wave while stragglers of the old one may still live. When no
 * wave is left, the level is completed. The saved index is raised before a wave starts, so
 * listeners already see the new number.
 */
#include "GameCore/Game/Scripts/Combat/Waves/WaveStarter.h"

#include <algorithm>
#include <cmath>

#include "CoreSdk/Core/Analytics/IAnalytics.h"
#include "CoreSdk/Core/Pool/SceneFabrics.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyCharacterConfig.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyModel.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Field/CombatField.h"
#include "GameCore/Game/Scripts/Combat/Field/RowTeam.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/Math/Random.h"
#include "Platform/Routines/RoutineScheduler.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Combat::Waves {

using Platform::Ref;
namespace Random = Platform::Math::Random;

namespace {
constexpr const char* kModifierId = "null";

// The ends may come in either order, so (3, 1) picks from 1 to 3. The upper bound of Range is
// exclusive, hence the + 1.
int RandomInclusive(const glm::ivec2& range) {
    const int lo = std::min(range.x, range.y);
    const int hi = std::max(range.x, range.y);
    return Random::Range(lo, hi + 1);
}
}  // namespace

float WaveStarter::WaveModel::progress() const {
    // The floor of 1 avoids a division by zero while nothing is counted.
    return static_cast<float>(killed) / static_cast<float>(std::max(targetCount, 1));
}

// Larger waves need a larger share of kills. Of 10 enemies, 6 dead (0.6) is not above 0.65 but 7
// dead (0.7) is; of 4 enemies, 2 dead are enough. With fewer than two left the wave moves on
// whatever its size.
bool WaveStarter::WaveModel::NeedToGoNext() const {
    if (targetCount - killed < 2) return true;
    const float p = progress();
    if (targetCount <= 4) return p > 0.3f;
    if (targetCount <= 9) return p > 0.55f;
    if (targetCount <= 19) return p > 0.65f;
    return p > 0.7f;
}

float WaveStarter::WaveSpawnModel::progress() const {
    return static_cast<float>(killed) / static_cast<float>(std::max(targetCount, 1));
}

void WaveStarter::WaveSpawnModel::AddDelay(float seconds) {
    delay = std::max(delay + seconds, kMinDelay);
}

WaveStarter::WaveStarter() {
    frameCalls(Platform::FrameCalls::None);
}

WaveStarter::~WaveStarter() = default;

void WaveStarter::DeclareBinds(Platform::BindTable<WaveStarter>& t) {
    t.Add(&WaveStarter::analytics, "analytics");
    t.Add(&WaveStarter::level, "level");
    t.Add(&WaveStarter::field, "field");
    t.Add(&WaveStarter::fabrics, "fabrics");
}

Marvek::Core::Saves::TheSaveProperty<int>& WaveStarter::currentWave() {
    // The level id is read once, on the first call, so `level` has to be bound before anything
    // asks for the wave.
    if (!_currentWave) {
        const std::string levelId = level ? level->id() : std::string();
        const std::string path = levelId.empty()
                                     ? std::string()
                                     : Marvek::Core::Utilities::SavePaths::GetLevelDefaultFile(levelId);
        _currentWave = std::make_unique<Marvek::Core::Saves::TheSaveProperty<int>>("CurrentWave", path, 0);
    }
    return *_currentWave;
}

void WaveStarter::OnActivate() {
    // Drops a start still pending, so switching off and on within the delay does not start two
    // waves.
    _startTween.Kill();
    Ref<WaveStarter> self(this);
    _startTween = Platform::Tweening::Tweens::DelayedCall(kStartDelay, [self] {
                      // StartNextWave stores i + 1 and then plays i, so the wave in play is one
                      // below the stored index. A wave() of 3 replays index 2; a wave() of 0 gives
                      // -1, which StartWave raises to 0.
                      if (WaveStarter* s = self.get()) s->StartWave(s->wave() - 1);
                  }).SetLink(sceneObject());
}

void WaveStarter::OnDeactivate() {
    // Calls off a start that is still pending.
    _startTween.Kill();
}

void WaveStarter::OnDestroy() {
    _startTween.Kill();
}

void WaveStarter::StartNextWave() {
    const int i = currentWave().value();
    // Stored before StartWave, whose signals make listeners such as WavePerkGiver compare wave()
    // with the number they last saw.
    currentWave().value(i + 1);
    StartWave(i);
}

void WaveStarter::StartWave(int index) {
    // The wave being left is taken out of the shared counts while `_current` still points to it,
    // as Spawn replaces it below. With 7 of 10 dead, `model` loses 7 kills and 10 targets, so the
    // stragglers do not weigh on the new wave.
    if (_current) {
        model.killed -= _current->killed;
        model.targetCount -= _current->targetCount;
        SendCompleted();
    }
    // A saved index below 0 replays the first wave; a level without waves has none to replay.
    if (index < maxWaves() && maxWaves() > 0) {
        const WaveData& data = _waves->waves[static_cast<std::size_t>(std::max(index, 0))];
        Field::CombatField* f = field.get();
        // Spawn comes before the two signals, so their listeners find the new wave already
        // counted. Perks are handled on the first signal; heal, income and counter follow on the
        // second.
        Spawn(data, f ? f->enemyRows() : std::vector<RowTeam*>{});
        onPreStartWave.Dispatch();
        onStartNewWave.Dispatch();
    } else if (Level::GameLevel* l = level.get()) {
        l->Complete();
    }
}

void WaveStarter::Complete() {
    if (Level::GameLevel* l = level.get()) l->Complete();
}

void WaveStarter::SendCompleted() {
    CoreSdk::Core::Analytics::IAnalytics* a = analytics.get();
    if (!a) return;
    const std::string id = level ? level->id() : std::string();
    // Coming from StartNextWave, the stored index has already been raised when this number is
    // read.
    const std::string number = std::to_string(wave());
    a->SendDesignEvent(id + "_Wave_" + number + "_Completed");
    a->SendDesignEvent(id + ":Wave:" + number + "_Completed");
}

void WaveStarter::Spawn(const WaveData& wave, const std::vector<RowTeam*>& rows) {
    onWaveProgressChange.Dispatch(0.f);
    auto spawn = std::make_shared<WaveSpawnModel>();
    // Points into the level's wave list, not to a copy, so that list must outlive the spawn model.
    spawn->wave = &wave;
    for (RowTeam* row : rows) spawn->rows.emplace_back(row);
    // Flattens the units in data order: 2 of A and 3 of B queue as A A B B B, with a target of 5.
    // An amount of 0 or less adds nothing.
    for (const WaveUnitData& unit : wave.unitsData) {
        const std::string id = unit.character ? unit.character->id() : std::string();
        for (int i = 0; i < unit.amount; ++i) {
            spawn->enemiesToSpawn.push_back(id);
            ++spawn->targetCount;
        }
    }
    // Set before the routine starts, since SpawnInto compares its wave with `_current` to decide
    // whether the shared counts change too.
    _current = spawn;
    model.targetCount += spawn->targetCount;
    // The routine of an overtaken wave runs on; the driver's destruction stops them all.
    Platform::Engine::Current().System<Platform::RoutineScheduler>().Start(SpawnRoutine(spawn), *this);
}

// Spawns in groups: a group puts one enemy into each of `target` different random lanes, with a
// short delay after each, and then a longer delay is added and all lanes are open again. With 3
// lanes and a target of 2, two lanes get an enemy and the third pass starts a new group. The
// shared pointer keeps the model alive after `_current` has moved on.
Platform::Routine WaveStarter::SpawnRoutine(std::shared_ptr<WaveSpawnModel> spawn) {
    std::vector<Ref<RowTeam>> lanes = spawn->rows;
    int used = 0;
    int target = RandomInclusive(_rowsRange);
    while (true) {
        if (spawn->killed >= spawn->targetCount) co_return;
        // Tested before the delay, so a pause also stops the countdown.
        if (_paused) {
            co_yield nullptr;
            continue;
        }
        if (spawn->delay > 0.f) {
            spawn->delay = std::max(spawn->delay - Platform::Time::deltaTime(), kMinDelay);
            co_yield nullptr;
            continue;
        }
        if (spawn->enemiesToSpawn.empty()) co_return;
        // A group ends once it has covered its lanes (or every lane): it never picks from an
        // empty list, so a group may span all lanes and a one-lane level spawns everything.
        std::erase_if(lanes, [](const Ref<RowTeam>& r) { return !r; });
        if (used >= target || lanes.empty()) {
            used = 0;
            target = RandomInclusive(_rowsRange);
            spawn->AddDelay(Random::Range(_newRowDelayRange.x, _newRowDelayRange.y));
            lanes = spawn->rows;
            std::erase_if(lanes, [](const Ref<RowTeam>& r) { return !r; });
            // With no living lane the routine ends and leaves the rest of the queue unspawned.
            if (lanes.empty()) co_return;
            // A group of no lane would end at once and, without a new-group delay, loop here
            // forever within one frame.
            target = std::max(target, 1);
            // Goes back to the top without spawning, so the group delay just added is waited out
            // first.
            continue;
        }
        const std::size_t pick = Random::Index(lanes.size());
        // Copied before the erase, which takes the lane out of this group so that it is not picked
        // twice.
        Ref<RowTeam> lane = lanes[pick];
        lanes.erase(lanes.begin() + static_cast<std::ptrdiff_t>(pick));
        ++used;
        if (RowTeam* row = lane.get()) SpawnInto(spawn, *row);
        spawn->AddDelay(Random::Range(_inRowDelayRange.x, _inRowDelayRange.y));
        co_yield nullptr;
    }
}

void WaveStarter::SpawnInto(const std::shared_ptr<WaveSpawnModel>& spawn, RowTeam& row) {
    const std::string id = spawn->enemiesToSpawn.front();
    spawn->enemiesToSpawn.pop_front();
    CoreSdk::Core::Pool::SceneFabrics* f = fabrics.get();
    Character* character = f ? f->Get<Character>(id) : nullptr;
    if (!character) {
        // The level check refuses such data; at run time the enemy is left out of both counts so
        // the wave still hands over.
        Platform::Log::Error("wave enemy '" + id + "' has no pool in the scene fabrics; skipped");
        --spawn->targetCount;
        // An overtaken wave was already taken out of `model` by StartWave, so there only its own
        // target shrinks.
        if (spawn == _current) {
            --model.targetCount;
            // No death is left to start the next wave when every other enemy is already dead.
            if (spawn->killed >= spawn->targetCount) HandOver();
        }
        return;
    }
    character->sceneObject().SetActive(true);
    Platform::Transform* start = row.startPoint();
    Platform::Transform* end = row.endPoint();
    if (start) character->transform().position(start->position());
    if (start && end) {
        const glm::vec3 d = end->position() - start->position();
        // Only the horizontal distance counts. If both points coincide there, the character keeps
        // its rotation instead of being turned to yaw 0.
        if (d.x * d.x + d.z * d.z > 1e-12f) {
            // Yaw is measured from +z toward +x: a lane along +z gives 0 degrees, one along +x
            // gives 90.
            const float yaw = glm::degrees(std::atan2(d.x, d.z));
            character->transform().eulerAngles({0.f, yaw, 0.f});
        }
    }
    ::Game::Characters::Core::CharacterModel::Create<::Game::Characters::Core::Enemies::EnemyModel>(
        *character, row);
    OnSpawn(*character);
    if (auto* health = character->healthModule.get()) {
        // Weak, so the listener does not keep a finished wave alive; a death after the model is
        // gone is ignored.
        std::weak_ptr<WaveSpawnModel> weak = spawn;
        Ref<WaveStarter> self(this);
        Ref<Character> who(character);
        // Heard once: the character comes from a pool, and a lasting listener would credit a later
        // life to this wave.
        health->onDie.Once([weak, self, who] {
            std::shared_ptr<WaveSpawnModel> s = weak.lock();
            if (!s) return;
            ++s->killed;
            // A straggler of an overtaken wave counts for its own model, where the routine checks
            // it, but must not reach `model` or start another wave.
            if (s->secondary) return;
            WaveStarter* starter = self.get();
            Character* c = who.get();
            if (starter && c) starter->Remove(*c);
        });
    }
    if (!spawn->rows.empty()) spawn->rowIndex = (spawn->rowIndex + 1) % static_cast<int>(spawn->rows.size());
}

void WaveStarter::OnSpawn(Character& character) {
    // From kLateWave on, speed and maximum health are multiplied. The starter is passed as the
    // owner, which is how Remove finds the modifiers again.
    if (wave() < kLateWave) return;
    if (auto* movement = character.movement.get()) {
        movement->speed().AddModifier(*this, FloatModifier(kLateSpeed, NumericAction::Multiply), kModifierId,
                                      true);
    }
    if (auto* health = character.healthModule.get()) {
        health->maxHealthModifier().AddModifier(*this, FloatModifier(kLateHealth, NumericAction::Multiply),
                                                kModifierId, true);
    }
}

void WaveStarter::Remove(Character& character) {
    ++model.killed;
    if (auto* movement = character.movement.get()) movement->speed().RemoveModifier(*this);
    if (auto* health = character.healthModule.get()) health->maxHealthModifier().RemoveModifier(*this);
    if (!model.NeedToGoNext()) {
        // The death listener has already raised the spawn's own count, so this death is included:
        // 3 of 12 dead sends 0.25.
        onWaveProgressChange.Dispatch(_current ? _current->progress() : 0.f);
        return;
    }
    HandOver();
}

void WaveStarter::HandOver() {
    // Held here because StartNextWave replaces `_current`. After the last wave nothing replaces
    // it, and the mark below then keeps further deaths from completing the level again.
    const std::shared_ptr<WaveSpawnModel> current = _current;
    onWaveProgressChange.Dispatch(1.f);
    StartNextWave();
    if (current) current->secondary = true;
}

}  // namespace GameCore::Game::Scripts::Combat::Waves
