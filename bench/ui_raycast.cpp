#include <benchmark/benchmark.h>

#include "Platform/Core/Engine.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"

// A tap's raycast over a screen of `n` UI elements spread over a few popups (world buttons repeat
// it once per button on the frame of a release).
static void BM_UiRaycast(benchmark::State& state) {
    Platform::Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int popup = 0; popup < 4; ++popup) {
        auto& canvas = Platform::SceneObject::Create("popup", nullptr, true);
        canvas.AddComponent<Platform::Canvas>().sortingOrder(popup);
        for (int i = 0; i < n / 4; ++i) {
            auto& e = Platform::SceneObject::CreateChild(canvas, "element", true);
            e.rectTransform()->sizeDelta({80.f, 80.f});
            e.rectTransform()->anchoredPosition({static_cast<float>((i * 37) % 1000 - 500),
                                                 static_cast<float>((i * 91) % 1800 - 900)});
            e.AddComponent<Platform::Image>();
            if (i % 5 == 0) e.AddComponent<Platform::Button>();
        }
    }
    auto& events = Platform::EventSystem::current();
    for (auto _ : state) benchmark::DoNotOptimize(events.RaycastAll({540.f, 960.f}));
}
BENCHMARK(BM_UiRaycast)->Arg(100)->Arg(1000);
