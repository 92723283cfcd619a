#include <benchmark/benchmark.h>

#include <vector>

#include "Platform/Core/Engine.h"

namespace {
// A chain of `depth` objects below a root, each turned, scaled and offset a little.
std::vector<Platform::SceneObject*> MakeChain(int depth) {
    std::vector<Platform::SceneObject*> chain{&Platform::SceneObject::Create("root")};
    for (int i = 1; i < depth; ++i) {
        auto& o = Platform::SceneObject::CreateChild(*chain.back(), "link");
        o.transform().localPosition({1.f, 0.5f, 0.25f});
        o.transform().localEulerAngles({5.f, 10.f * static_cast<float>(i), 0.f});
        o.transform().localScale(glm::vec3(1.1f));
        chain.push_back(&o);
    }
    return chain;
}
}  // namespace

// Reading the world position of an object at depth 6 when nothing moved.
static void BM_TransformReadDepth6(benchmark::State& state) {
    Platform::Engine engine;
    Platform::Transform& leaf = MakeChain(6).back()->transform();
    for (auto _ : state) benchmark::DoNotOptimize(leaf.position());
}
BENCHMARK(BM_TransformReadDepth6);

// A mover's step at depth 6: read the world position, write a new one, read it back.
static void BM_TransformWriteDepth6(benchmark::State& state) {
    Platform::Engine engine;
    Platform::Transform& leaf = MakeChain(6).back()->transform();
    for (auto _ : state) {
        leaf.position(leaf.position() + glm::vec3(0.001f, 0.f, 0.f));
        benchmark::DoNotOptimize(leaf.rotation());
    }
}
BENCHMARK(BM_TransformWriteDepth6);

// A whole group moves (its root at depth 1) and every one of `n` members at depth 6 below it is
// read once: the worst case for a cache, since every read follows a move.
static void BM_TransformMoveRootReadMembers(benchmark::State& state) {
    Platform::Engine engine;
    const int n = static_cast<int>(state.range(0));
    auto chain = MakeChain(5);
    std::vector<Platform::Transform*> members;
    for (int i = 0; i < n; ++i) {
        auto& m = Platform::SceneObject::CreateChild(*chain.back(), "member");
        m.transform().localPosition({static_cast<float>(i), 0.f, 0.f});
        members.push_back(&m.transform());
    }
    Platform::Transform& root = chain.front()->transform();
    for (auto _ : state) {
        root.Translate({0.001f, 0.f, 0.f});
        for (Platform::Transform* m : members) benchmark::DoNotOptimize(m->position());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TransformMoveRootReadMembers)->Arg(300);
