#include <benchmark/benchmark.h>

#include <vector>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Utilities/WorldButton.h"
#include "Platform/Core/Engine.h"
#include "Platform/Input/Input.h"
#include "Platform/Physics/Colliders.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "allocation_counter.h"

namespace {
// A main camera at z = -10 looking along +z.
void MakeMainCamera() {
    auto& cam = Platform::SceneObject::Create("camera");
    cam.transform().position({0.f, 0.f, -10.f});
    cam.AddComponent<Platform::Camera>().isMain(true);
}

// The position of the i-th of `n` characters, on a grid in front of the camera.
glm::vec3 GridPosition(int i) {
    return {static_cast<float>(i % 20 - 10) * 0.6f, static_cast<float>(i / 20 - 7) * 0.6f, 5.f};
}
}  // namespace

// A tap's raycast over a screen of `n` UI elements spread over a few popups.
static void BM_UiRaycast(benchmark::State& state) {
    Platform::Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int popup = 0; popup < 4; ++popup) {
        auto& canvas = Platform::SceneObject::Create("popup", nullptr, true);
        canvas.AddComponent<Platform::Canvas>().sortingOrder(popup);
        for (int i = 0; i < n / 4; ++i) {
            auto& e = Platform::SceneObject::CreateChild(canvas, "element", true);
            e.rectTransform()->sizeDelta({80.f, 80.f});
            e.rectTransform()->anchoredPosition(
                {static_cast<float>((i * 37) % 1000 - 500), static_cast<float>((i * 91) % 1800 - 900)});
            e.AddComponent<Platform::Image>();
            if (i % 5 == 0) e.AddComponent<Platform::Button>();
        }
    }
    auto& events = Platform::EventSystem::current();
    for (auto _ : state) benchmark::DoNotOptimize(events.RaycastAll({540.f, 960.f}));
}
BENCHMARK(BM_UiRaycast)->Arg(100)->Arg(1000);

namespace {
// 300 characters, each with a world-space health bar above it (a world canvas with a background
// and a fill image); answers the characters' transforms.
std::vector<Platform::Transform*> MakeCharactersWithHealthBars() {
    std::vector<Platform::Transform*> characters;
    for (int i = 0; i < 300; ++i) {
        auto& character = Platform::SceneObject::Create("character");
        character.transform().position(GridPosition(i));
        auto& bar = Platform::SceneObject::CreateChild(character, "health bar", true);
        bar.AddComponent<Platform::Canvas>().renderMode(Platform::RenderMode::WorldSpace);
        bar.rectTransform()->sizeDelta({100.f, 15.f});
        bar.transform().localScale(glm::vec3(0.005f));
        bar.transform().localPosition({0.f, 0.4f, 0.f});
        for (const char* name : {"background", "fill"}) {
            auto& image = Platform::SceneObject::CreateChild(bar, name, true);
            image.rectTransform()->sizeDelta({100.f, 15.f});
            image.AddComponent<Platform::Image>();
        }
        characters.push_back(&character.transform());
    }
    return characters;
}
}  // namespace

// Frames with one pointer held down over the health bars of 300 characters. Argument 1: the
// characters move every frame; 2: they stand, and an unrelated object is switched on or off every
// frame (as a spawn or an effect does), so the raycast's draw list is built again in each frame.
static void BM_UiPointerHeldOverWorldBars(benchmark::State& state) {
    Platform::Engine engine;
    MakeMainCamera();
    const bool moving = state.range(0) == 1;
    const bool changing = state.range(0) == 2;
    const auto characters = MakeCharactersWithHealthBars();
    auto& spark = Platform::SceneObject::Create("spark");
    Platform::InputSystem::current().PressTouch(0, {540.f, 960.f});
    engine.Step();
    engine.Step();
    bench_alloc::AllocationScope allocations;
    float dx = 0.001f;
    for (auto _ : state) {
        if (moving) {
            for (Platform::Transform* t : characters) t->Translate({dx, 0.f, 0.f});
            dx = -dx;
        }
        if (changing) spark.SetActive(!spark.activeSelf());
        engine.Step();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.Stop()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiPointerHeldOverWorldBars)->Arg(0)->Arg(1)->Arg(2);

// The event system's pointer processing alone, for the same held pointer: what UI picking adds to
// a frame.
static void BM_UiPointerProcessHeldOverWorldBars(benchmark::State& state) {
    Platform::Engine engine;
    MakeMainCamera();
    MakeCharactersWithHealthBars();
    Platform::InputSystem::current().PressTouch(0, {540.f, 960.f});
    engine.Step();
    engine.Step();
    auto& events = Platform::EventSystem::current();
    bench_alloc::AllocationScope allocations;
    for (auto _ : state) events.Process();
    state.counters["allocs/call"] =
        static_cast<double>(allocations.Stop()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiPointerProcessHeldOverWorldBars);

// 300 world buttons (a box collider each) and a tap on one of them: the press frame and the frame
// the touch ends.
static void BM_WorldButtonsTap(benchmark::State& state) {
    Platform::Engine engine;
    MakeMainCamera();
    for (int i = 0; i < 300; ++i) {
        auto& o = engine.Build("button", [](Platform::SceneObject& b) {
            b.AddComponent<Platform::BoxCollider>().size(glm::vec3(0.5f));
            b.AddComponent<CoreSdk::Core::Utilities::WorldButton>();
        });
        o.transform().position(GridPosition(i));
    }
    CoreSdk::Core::Api::CallbackExecutor::Initialize();
    engine.Step();
    auto& input = Platform::InputSystem::current();
    bench_alloc::AllocationScope allocations;
    for (auto _ : state) {
        input.PressTouch(0, {540.f, 960.f});
        engine.Step();
        input.ReleaseTouch(0);
        engine.Step();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.Stop()) / (2.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WorldButtonsTap);
