// The battle's spatial grid against a brute-force scan of the same rule over the same random
// points, at 100, 500 and 2000 entities on a 40 x 40 field. `allocs` counts heap allocations per
// query (expected 0 once the result buffer has grown).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "CoreSdk/Idle/Scripts/Entities/Movement/EntityGrid.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"
#include "allocation_counter.h"

namespace {

using Platform::Ref;
using Platform::Transform;
using Entry = Ref<Transform>;

// Adapts the grid to plain transform references: whenever it needs an entry's transform, it gets
// the raw pointer through this override.
class Grid : public CoreSdk::Idle::Scripts::Entities::Movement::EntityGrid<Entry> {
protected:
    Transform* GetTransform(const Entry& e) const override { return e.get(); }
};

constexpr float kField = 40.f;
constexpr float kRadius = 2.f;

struct Field {
    // The fixed seed makes every run draw the same points. The braces evaluate x before z, so a
    // field of 100 holds the first 100 points of a field of 500.
    explicit Field(int count) {
        std::mt19937 rng(42u);
        std::uniform_real_distribution<float> d(0.f, kField);
        for (int i = 0; i < count; ++i) {
            Platform::SceneObject& o = engine.Build("e", [](Platform::SceneObject&) {});
            o.transform().position({d(rng), 0.f, d(rng)});
            entries.emplace_back(&o.transform());
            positions.push_back(o.transform().position());
        }
        grid.UpdateGrid(entries);
    }
    // Declared first so that it is destroyed last: the references in `entries` and the grid go
    // before the engine that built their objects.
    Platform::Engine engine;
    std::vector<Entry> entries;
    // Parallel to `entries`: index i names the same entity in both, which the radius queries rely
    // on.
    std::vector<glm::vec3> positions;
    Grid grid;
};

// Squared distance on the ground plane, height ignored: (0, 0) to (3, 4) gives 25. Compare it with
// squared radii only.
float Ground(const glm::vec3& a, const glm::vec3& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
}

// The same rule by scanning everything: the nearest in the 3 x 3 block, else the global nearest.
const Entry* BruteNearest(const Field& f, std::size_t self) {
    const glm::vec3 p = f.entries[self]->position();
    // The cell comes from the grid itself, so both sides agree on where the block's borders lie.
    const auto c = f.grid.GetCell(p);
    const Entry* block = nullptr;
    const Entry* all = nullptr;
    float blockBest = std::numeric_limits<float>::max();
    float allBest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < f.entries.size(); ++i) {
        // Skips by index, not by distance, so another entity on the very same spot still counts,
        // at distance 0.
        if (i == self) continue;
        const glm::vec3 q = f.entries[i]->position();
        const float d = Ground(q, p);
        if (d < allBest) {
            allBest = d;
            all = &f.entries[i];
        }
        const auto ec = f.grid.GetCell(q);
        // From cell (4, 7), an entity in (5, 6) qualifies and one in (6, 7) does not. The strict
        // comparison keeps the earlier entry on a tie.
        if (std::abs(ec.x - c.x) <= 1 && std::abs(ec.z - c.z) <= 1 && d < blockBest) {
            blockBest = d;
            block = &f.entries[i];
        }
    }
    // A hit in the block wins even if `all` is nearer. The result points into `f.entries`, and is
    // null when the field holds no other entity.
    return block ? block : all;
}

void BruteRange(const Field& f, const glm::vec3& p, std::vector<Entry>& out) {
    out.clear();
    for (const Entry& e : f.entries) {
        // The border counts as inside, and so does the entity standing at `p` itself, at distance
        // 0.
        if (Ground(e->position(), p) <= kRadius * kRadius) out.push_back(e);
    }
}

template <class Query>
void Run(benchmark::State& state, Query&& query) {
    Field f(static_cast<int>(state.range(0)));
    std::vector<Entry> out;
    // Room for every entity, so a range query that returns them all still needs no growth of the
    // buffer.
    out.reserve(f.entries.size());
    std::size_t i = 0;
    long long queries = 0;
    // Opened after the field and the buffer are built, so their allocations stay out of the count.
    bench_alloc::AllocationScope scope;
    for (auto _ : state) {
        query(f, i, out);
        // Walks the entities in turn and wraps around: with 100 of them, 99 is followed by 0.
        i = (i + 1) % f.entries.size();
        ++queries;
    }
    state.counters["allocs"] = static_cast<double>(scope.Stop()) / static_cast<double>(queries);
}

void BM_GridNearest(benchmark::State& state) {
    Run(state, [](Field& f, std::size_t i, std::vector<Entry>&) {
        benchmark::DoNotOptimize(f.grid.GetNearestTarget(*f.entries[i]));
    });
}
void BM_BruteNearest(benchmark::State& state) {
    Run(state,
        [](Field& f, std::size_t i, std::vector<Entry>&) { benchmark::DoNotOptimize(BruteNearest(f, i)); });
}
void BM_GridRadius(benchmark::State& state) {
    Run(state, [](Field& f, std::size_t i, std::vector<Entry>& out) {
        f.grid.GetInRange(kRadius, f.positions[i], out);
        benchmark::DoNotOptimize(out.data());
    });
}
void BM_BruteRadius(benchmark::State& state) {
    Run(state, [](Field& f, std::size_t i, std::vector<Entry>& out) {
        BruteRange(f, f.positions[i], out);
        benchmark::DoNotOptimize(out.data());
    });
}
void BM_GridRebuild(benchmark::State& state) {
    // Nothing moves between iterations, so each one refills the grid from unchanged positions.
    Run(state, [](Field& f, std::size_t, std::vector<Entry>&) { f.grid.UpdateGrid(f.entries); });
}

// Both nearest queries over the same field in one run, each over every entity in turn: the
// counters give the time per query of each and the grid's speed-up over the scan.
void BM_NearestGridAgainstBrute(benchmark::State& state) {
    Field f(static_cast<int>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    Clock::duration grid{};
    Clock::duration brute{};
    long long queries = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        for (std::size_t i = 0; i < f.entries.size(); ++i)
            benchmark::DoNotOptimize(f.grid.GetNearestTarget(*f.entries[i]));
        // One reading ends the grid's sweep and starts the scan's, so the two spans meet without a
        // gap.
        const auto middle = Clock::now();
        for (std::size_t i = 0; i < f.entries.size(); ++i) benchmark::DoNotOptimize(BruteNearest(f, i));
        const auto end = Clock::now();
        grid += middle - begin;
        brute += end - middle;
        // Counted once per pair of sweeps, as both make the same number of queries; it divides
        // either total.
        queries += static_cast<long long>(f.entries.size());
        // The reported time covers both sweeps together; only the counters tell them apart.
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    const double gridNs =
        std::chrono::duration<double, std::nano>(grid).count() / static_cast<double>(queries);
    const double bruteNs =
        std::chrono::duration<double, std::nano>(brute).count() / static_cast<double>(queries);
    state.counters["grid_ns"] = gridNs;
    state.counters["brute_ns"] = bruteNs;
    // Above 1 the grid is faster: 2000 ns against 100 ns gives 20.
    state.counters["speedup"] = bruteNs / gridNs;
}

// Manual time is needed here for the benchmark to use the span the loop sets itself.
BENCHMARK(BM_NearestGridAgainstBrute)->Arg(500)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridNearest)->Arg(100)->Arg(500)->Arg(2000);
BENCHMARK(BM_BruteNearest)->Arg(100)->Arg(500)->Arg(2000);
BENCHMARK(BM_GridRadius)->Arg(100)->Arg(500)->Arg(2000);
BENCHMARK(BM_BruteRadius)->Arg(100)->Arg(500)->Arg(2000);
BENCHMARK(BM_GridRebuild)->Arg(100)->Arg(500)->Arg(2000);

}  // namespace
