/*
 * Times a single raycast through a field of alternating spheres and boxes, laid out 32 to a row.
 */
#include <benchmark/benchmark.h>

#include "Platform/Core/Engine.h"
#include "Platform/Physics/Colliders.h"
#include "Platform/Physics/PhysicsWorld.h"

using namespace Platform;

// One tap's raycast against a level with many colliders (world buttons, characters).
static void BM_RaycastAmongColliders(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        SceneObject& o = SceneObject::Create("c");
        // Index 33 lands at x = 2, z = 7.
        o.transform().position(
            {static_cast<float>(i % 32) * 2.f, 0.f, 5.f + static_cast<float>(i / 32) * 2.f});
        if (i % 2) {
            o.AddComponent<BoxCollider>();
        } else {
            o.AddComponent<SphereCollider>();
        }
    }
    // Runs along the x = 0 column, where only spheres stand; with 1024 colliders the last centre
    // is 77 units away, within the 100 limit.
    const Ray ray{glm::vec3(0.f, 0.f, -10.f), glm::vec3(0.f, 0.f, 1.f)};
    for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast(ray, 100.f));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastAmongColliders)->Arg(64)->Arg(1024);
