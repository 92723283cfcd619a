// A level's crowd, frame by frame: 300 characters, each a walker that moves its transform and
// dispatches a signal every frame, seven data parts and a world-space health bar, with one finger
// held down on the screen (a camera swipe) so that UI picking runs every frame, and one save
// property set per frame (currency earned per kill).
//
// Each frame is timed on its own: the counters give the mean and the 99th percentile of a frame
// in microseconds and the heap allocations per frame. The variants take parts away so that the
// engine's overhead beyond the components' own work can be told apart:
//   BM_CrowdFrame/work:1/pointer:1/save:1   the whole frame
//   BM_CrowdFrame/work:1/pointer:1/save:0   without the save set
//   BM_CrowdFrame/work:0/pointer:1/save:0   the walkers do nothing: engine and picking only
//   BM_CrowdFrame/work:0/pointer:0/save:0   the walkers do nothing and no finger is down
//   BM_CrowdOwnWork                         the walkers' steps called directly, without a frame
//   BM_EmptyFrame                           a frame of an engine without objects
//   BM_SavePropertySet / BM_MapWrite        one save set alone, against one map write
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/Saves/SavesStorage.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Engine.h"
#include "Platform/Input/Input.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Saves/SaveFiles.h"
#include "Platform/Saves/SaveSession.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "allocation_counter.h"
#include "frame_stats.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using bench_files::TempFolder;
using Marvek::Core::Saves::SavesStorage;
using Marvek::Core::Saves::TheSaveProperty;
using Marvek::Core::Signals::TheSignal;
using Marvek::Core::Utilities::SavePaths;
using Platform::Component;
using Platform::SceneObject;

constexpr int kCharacters = 300;
// A portrait view: 15 columns by 20 rows, 0.8 apart, walking inside a box that the camera sees whole.
constexpr int kColumns = 15;
constexpr int kRows = kCharacters / kColumns;
constexpr float kSpacing = 0.8f;
constexpr float kHalfWidth = 6.f;
constexpr float kHalfHeight = 8.5f;
constexpr int kWarmupFrames = 10;
constexpr int kMeasuredFrames = 2000;

// ---- the seven data parts: fields only, no frame calls declared

class Health : public Component {
    PLATFORM_OBJECT(Health, Component)
    float current = 100.f;
    float maximum = 100.f;
};

class Armor : public Component {
    PLATFORM_OBJECT(Armor, Component)
    float value = 5.f;
};

class Attack : public Component {
    PLATFORM_OBJECT(Attack, Component)
    float damage = 12.f;
    float range = 1.5f;
    float cooldown = 0.8f;
};

class Team : public Component {
    PLATFORM_OBJECT(Team, Component)
    int id = 0;
};

class Loot : public Component {
    PLATFORM_OBJECT(Loot, Component)
    int coins = 3;
    float dropChance = 0.25f;
};

class Appearance : public Component {
    PLATFORM_OBJECT(Appearance, Component)
    int skin = 0;
    glm::vec4 tint{1.f};
};

// Hears the walker's signal: the distance walked so far.
class Odometer : public Component {
    PLATFORM_OBJECT(Odometer, Component)
    void Add(float distance) { total += distance; }
    float total = 0.f;
};

// ---- the walker: moves inside the crowd's box and tells how far it went

class Walker : public Component {
    PLATFORM_OBJECT(Walker, Component)

    Walker() { frameCalls(Platform::FrameCalls::Update); }

    // The walker's own work: one step, bouncing off the box's sides, then the signal.
    void Walk(float dt) {
        glm::vec3 p = transform().position() + velocity * dt;
        if (p.x < -kHalfWidth || p.x > kHalfWidth) velocity.x = -velocity.x;
        if (p.y < -kHalfHeight || p.y > kHalfHeight) velocity.y = -velocity.y;
        transform().position(p);
        stepped.Dispatch(glm::length(velocity) * dt);
    }

    glm::vec3 velocity{0.f};
    bool working = true;
    TheSignal<float> stepped;

protected:
    void Update() override {
        if (working) Walk(Platform::Time::deltaTime());
    }
};

// ---- the level's purse: one save property set per frame

class Purse : public Component {
    PLATFORM_OBJECT(Purse, Component)

    Purse() { frameCalls(Platform::FrameCalls::Update); }

    bool earning = true;
    TheSaveProperty<int> coins{"SoftCurrencyAmount", SavePaths::crossLevelDefaultFile(), 0};

protected:
    void Update() override {
        if (earning) coins.value(coins.value() + 1);
    }
};

struct CrowdOptions {
    bool work = true;
    bool pointer = true;
    bool save = true;
};

// The level: a camera looking at the crowd's box, the characters under "Level/Units", the purse.
class Crowd {
public:
    explicit Crowd(CrowdOptions options) {
        _session.emplace();
        Platform::EngineSettings settings;
        settings.persistentDataPath = _folder.path();
        _engine.emplace(settings);

        auto& camera = SceneObject::Create("Main Camera");
        camera.transform().position({0.f, 0.f, -20.f});
        camera.AddComponent<Platform::Camera>().isMain(true);

        auto& level = SceneObject::Create("Level");
        auto& units = SceneObject::CreateChild(level, "Units");
        for (int i = 0; i < kCharacters; ++i) {
            Walker& walker = MakeCharacter(units, i);
            walker.working = options.work;
            _walkers.emplace_back(&walker);
        }
        Purse& purse = SceneObject::CreateChild(level, "Purse").AddComponent<Purse>();
        purse.earning = options.save;

        // A finger goes down on a health bar in the middle of the crowd and stays there.
        if (options.pointer) {
            const SceneObject* fill =
                _walkers[kRows / 2 * kColumns + kColumns / 2]->sceneObject().FindChild("Fill");
            const auto point = Platform::ScriptedInput::ScreenPointOf(*fill);
            Platform::InputSystem::current().PressTouch(0, point.value_or(glm::vec2(540.f, 960.f)));
        }
        _engine->StepFrames(kWarmupFrames);
    }

    ~Crowd() {
        _engine.reset();
        SavesStorage::ClearCash();
        _session.reset();
    }

    Platform::Engine& engine() { return *_engine; }
    const std::vector<Platform::Ref<Walker>>& walkers() const { return _walkers; }

private:
    static Walker& MakeCharacter(SceneObject& parent, int index) {
        auto& o = SceneObject::CreateChild(parent, "Character");
        const int column = index % kColumns;
        const int row = index / kColumns;
        o.transform().localPosition({(static_cast<float>(column) - (kColumns - 1) / 2.f) * kSpacing,
                                     (static_cast<float>(row) - (kRows - 1) / 2.f) * kSpacing, 0.f});

        auto& walker = o.AddComponent<Walker>();
        walker.velocity = {0.5f + 0.01f * static_cast<float>(index % 17),
                           0.3f - 0.02f * static_cast<float>(index % 31), 0.f};
        o.AddComponent<Health>();
        o.AddComponent<Armor>();
        o.AddComponent<Attack>();
        o.AddComponent<Team>().id = index % 2;
        o.AddComponent<Loot>();
        o.AddComponent<Appearance>().skin = index % 4;
        auto& odometer = o.AddComponent<Odometer>();
        walker.stepped.On(&odometer, &Odometer::Add);

        // The health bar floats above the head: a world canvas a unit wide with its fill.
        // (Placed after the switch to world space: a live canvas is fitted to the screen until then.)
        auto& bar = SceneObject::CreateChild(o, "HealthBar", true);
        bar.AddComponent<Platform::Canvas>().renderMode(Platform::RenderMode::WorldSpace);
        bar.transform().localPosition({0.f, 0.6f, 0.f});
        bar.transform().localScale(glm::vec3(0.01f));
        bar.rectTransform()->sizeDelta({100.f, 16.f});
        auto& fill = SceneObject::CreateChild(bar, "Fill", true);
        fill.rectTransform()->sizeDelta({96.f, 12.f});
        fill.AddComponent<Platform::Image>().fillAmount(1.f);
        return walker;
    }

    TempFolder _folder;
    std::optional<Platform::SaveSession> _session;  // outlives the engine, whose writer flushes into it
    std::optional<Platform::Engine> _engine;
    std::vector<Platform::Ref<Walker>> _walkers;
};

void BM_CrowdFrame(benchmark::State& state) {
    Crowd crowd({state.range(0) != 0, state.range(1) != 0, state.range(2) != 0});
    bench_frames::MeasureFrames(state, [&] { crowd.engine().Step(); });
}
BENCHMARK(BM_CrowdFrame)
    ->ArgNames({"work", "pointer", "save"})
    ->Args({1, 1, 1})
    ->Args({1, 1, 0})
    ->Args({0, 1, 0})
    ->Args({0, 0, 0})
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The walkers' own work, a frame's worth, without the engine around it.
void BM_CrowdOwnWork(benchmark::State& state) {
    Crowd crowd({false, false, false});
    const float dt = Platform::Time::deltaTime();
    bench_frames::MeasureFrames(state, [&] {
        for (const auto& walker : crowd.walkers()) walker->Walk(dt);
    });
}
BENCHMARK(BM_CrowdOwnWork)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    TempFolder folder;
    Platform::EngineSettings settings;
    settings.persistentDataPath = folder.path();
    Platform::Engine engine(settings);
    engine.StepFrames(kWarmupFrames);
    bench_frames::MeasureFrames(state, [&] { engine.Step(); });
}
BENCHMARK(BM_EmptyFrame)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One save property set on its own, between frames.
void BM_SavePropertySet(benchmark::State& state) {
    TempFolder folder;
    Platform::SaveSession session;
    Platform::EngineSettings settings;
    settings.persistentDataPath = folder.path();
    {
        Platform::Engine engine(settings);
        TheSaveProperty<int> coins("SoftCurrencyAmount", SavePaths::crossLevelDefaultFile(), 0);
        int value = 0;
        bench_frames::MeasureFrames(state, [&] { coins.value(++value); });
    }
    SavesStorage::ClearCash();
}
BENCHMARK(BM_SavePropertySet)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What a set should cost in the frame it happens: one write into a map of a file's keys, timed
// one by one as the save set is (both figures carry the clock's own cost).
void BM_MapWrite(benchmark::State& state) {
    std::map<std::string, int, std::less<>> values{
        {"LevelIndex", 4}, {"CheatPanelOpened", 0}, {"Renovate_Level", 2}, {"SoftCurrencyAmount", 0}};
    int value = 0;
    bench_frames::MeasureFrames(state, [&] {
        auto it = values.find(std::string_view("SoftCurrencyAmount"));
        it->second = ++value;
        benchmark::DoNotOptimize(it->second);
    });
}
BENCHMARK(BM_MapWrite)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
