#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Pause/PauseManager.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveConfigCollection.h"
#include "Platform/Routines/Routine.h"
#include "Platform/Tweening/Tween.h"

namespace CoreSdk::Core::Analytics {
class IAnalytics;
}
namespace CoreSdk::Core::Pool {
class SceneFabrics;
}
namespace GameCore::Game::Scripts::Level {
class GameLevel;
}
namespace GameCore::Game::Scripts::Combat::Field {
class CombatField;
class RowTeam;
}  // namespace GameCore::Game::Scripts::Combat::Field
namespace Game::Characters::Core {
class Character;
}

namespace GameCore::Game::Scripts::Combat::Waves {

// The level's wave driver. 2 s after it is switched on it starts the saved wave again (a fresh
// level plays its first wave twice, so N configured waves make N + 1); each wave's enemies are
// spawned into random lanes in groups, and the next wave starts as soon as enough of the wave in
// play has died. Starting a wave past the last completes the level. The saved "CurrentWave" is
// the number of the wave in play (0 during the first play), the counter on screen shows it + 1,
// and the analytics name each hand-over by the number after it.
class WaveStarter : public CoreSdk::Core::Api::CallbackMono,
                    public CoreSdk::Core::Api::IOnEnable,
                    public CoreSdk::Core::Api::IOnDisable,
                    public CoreSdk::Core::Modules::ISceneModule,
                    public CoreSdk::Core::Pause::IPaused {
    PLATFORM_OBJECT(WaveStarter, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IOnEnable,
                    CoreSdk::Core::Api::IOnDisable, CoreSdk::Core::Modules::ISceneModule,
                    CoreSdk::Core::Pause::IPaused)

    using Character = ::Game::Characters::Core::Character;
    using RowTeam = Field::RowTeam;

    static constexpr float kStartDelay = 2.f;
    static constexpr float kFirstSpawnDelay = 0.5f;
    static constexpr float kMinDelay = -0.01f;
    // From this saved wave on, enemies walk faster and have more health.
    static constexpr int kLateWave = 9;
    static constexpr float kLateSpeed = 1.35f;
    static constexpr float kLateHealth = 1.5f;

    // The counts of the wave in play.
    struct WaveModel {
        int killed = 0;
        int targetCount = 0;
        float progress() const;
        int left() const { return targetCount - killed; }
        // Enough of the wave is dead to start the next one.
        bool NeedToGoNext() const;
    };

    // One wave being spawned; it outlives its hand-over while its routine still spawns.
    struct WaveSpawnModel {
        const WaveData* wave = nullptr;
        std::vector<Platform::Ref<RowTeam>> rows;
        int rowIndex = 0;
        float delay = kFirstSpawnDelay;
        int killed = 0;
        int targetCount = 0;
        std::deque<std::string> enemiesToSpawn;
        bool secondary = false;

        int spawnLeft() const { return static_cast<int>(enemiesToSpawn.size()); }
        float progress() const;
        bool completed() const { return killed >= targetCount; }
        // Every write is clamped up to kMinDelay.
        void AddDelay(float seconds);
    };

    WaveStarter();
    ~WaveStarter() override;

    // ---- editor data
    // How many lanes one group covers (bounds included, each within 1..the number of lanes).
    glm::ivec2 _rowsRange{1, 1};
    // Seconds added after each spawned enemy, and when a new group begins.
    glm::vec2 _inRowDelayRange{0.5f, 1.f};
    glm::vec2 _newRowDelayRange{1.f, 2.f};
    // The level's waves (its config's list).
    std::shared_ptr<const WaveConfigCollection> _waves;

    Platform::Ref<CoreSdk::Core::Analytics::IAnalytics> analytics;
    Platform::Ref<Level::GameLevel> level;
    Platform::Ref<Field::CombatField> field;
    Platform::Ref<CoreSdk::Core::Pool::SceneFabrics> fabrics;
    static void DeclareBinds(Platform::BindTable<WaveStarter>& t);

    // "CurrentWave" in the level's "LevelDefault.save", made on first read.
    Marvek::Core::Saves::TheSaveProperty<int>& currentWave();
    int wave() { return currentWave().value(); }
    int maxWaves() const { return _waves ? _waves->count() : 0; }

    WaveModel model;
    const WaveSpawnModel* currentWaveSpawn() const { return _current.get(); }

    void StartNextWave();
    void StartWave(int index);
    void Complete();

    Marvek::Core::Signals::TheSignal<> onPreStartWave;
    Marvek::Core::Signals::TheSignal<> onStartNewWave;
    Marvek::Core::Signals::TheSignal<float> onWaveProgressChange;

    // IPaused: spawning waits while paused (the walkers have pauses of their own).
    bool paused() const override { return _paused; }
    void paused(bool value) override { _paused = value; }
    void Pause() override {}
    void Unpause() override {}

    void OnActivate() override;
    void OnDeactivate() override;

protected:
    void OnDestroy() override;

private:
    void Spawn(const WaveData& wave, const std::vector<RowTeam*>& rows);
    Platform::Routine SpawnRoutine(std::shared_ptr<WaveSpawnModel> spawn);
    // Spawns the next queued enemy into `row`; an id no fabric serves is dropped from both counts.
    void SpawnInto(const std::shared_ptr<WaveSpawnModel>& spawn, RowTeam& row);
    void OnSpawn(Character& character);
    void Remove(Character& character);
    // The wave in play is passed: the next one starts and this one becomes secondary.
    void HandOver();
    void SendCompleted();

    std::unique_ptr<Marvek::Core::Saves::TheSaveProperty<int>> _currentWave;
    std::shared_ptr<WaveSpawnModel> _current;
    Platform::Tweening::Tween _startTween;
    bool _paused = false;
};

}  // namespace GameCore::Game::Scripts::Combat::Waves
