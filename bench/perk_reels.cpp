// Frame cost of the perk selection's reels: three cards of ten slots each, every slot blurred
// through its own material copy, spinning (the full-speed phase) and slowing down (the blur fades
// every frame).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Views/UpgradeRollView2D.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"
#include "allocation_counter.h"

namespace {

using CoreSdk::AutoBattlers::SelectUpgrade::Scripts::Views::UpgradeRollPointView;
using CoreSdk::AutoBattlers::SelectUpgrade::Scripts::Views::UpgradeRollView2D;
using Platform::Ref;
using Platform::SceneObject;

constexpr int kReels = 3;

std::vector<UpgradeRollView2D*> MakeReels(Platform::Engine& engine) {
    engine.templates().Register("Slot", [](SceneObject& root) {
        auto& image = root.AddComponent<Platform::Image>();
        image.material(std::make_shared<Platform::UiMaterial>("Blur"));
        image.material()->SetFloat(UpgradeRollPointView::kBlurProperty, 0.f);
        root.AddComponent<UpgradeRollPointView>()._image = Ref<Platform::Image>(&image);
    });
    std::vector<UpgradeRollView2D*> reels;
    for (int i = 0; i < kReels; ++i) {
        SceneObject& o = SceneObject::Create("Reel");
        auto& reel = o.AddComponent<UpgradeRollView2D>();
        reel._pointsCount = 10;
        reel._yOffset = 160.f;
        reel._slotPointsPool._itemTemplate =
            Ref<UpgradeRollPointView>(engine.templates().Get("Slot")->GetComponent<UpgradeRollPointView>());
        reel._slotPointsPool._parent = Ref<Platform::Transform>(&o.transform());
        reel.slotPoints();
        reels.push_back(&reel);
    }
    return reels;
}

// One Rare card spin after another (1.125 s at full speed, 0.5 s slowing down with the blur
// fading every frame); the restarts between spins are not timed and their allocations not counted.
void BM_SpinningReels(benchmark::State& state) {
    Platform::Engine engine;
    const auto reels = MakeReels(engine);
    auto spin = [&reels] {
        for (UpgradeRollView2D* reel : reels) reel->Rotate(1.125f, 0.5f, {});
    };
    spin();
    engine.Step();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        if (!reels.front()->rotating()) {
            state.PauseTiming();
            spin();
            state.ResumeTiming();
        }
        bench_alloc::AllocationScope scope;
        engine.Step();
        allocations += scope.Stop();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kReels * 10);
}
BENCHMARK(BM_SpinningReels);

}  // namespace
