// What a warm engine makes per event without touching the heap: models made per event with their
// identity and subscriptions, a pooled component's first start, an object's first linked tween.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/CountingAllocator.h"
#include "Platform/Core/BlockPool.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Ref.h"
#include "Platform/Tweening/Tweens.h"

namespace {

using Marvek::Core::Signals::TheSignal;
namespace Tw = Platform::Tweening;

// A model made and dropped per event, as an order or a task is.
class EventModel : public Platform::Object {
public:
    EventModel() : Platform::Object(Platform::CurrentBlocks()) {}
    void Done() { ++done; }

    TheSignal<> onDone{Platform::CurrentBlocks()};
    int done = 0;
};

// Declares its frame calls as the game's components do, in the constructor.
class Ticker : public Platform::Component {
    PLATFORM_OBJECT(Ticker, Platform::Component)
    Ticker() { frameCalls(Platform::FrameCalls::Update | Platform::FrameCalls::Late); }
    void Update() override { ++updates; }
    int updates = 0;
};

class WarmEngineAllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test_alloc::available()) GTEST_SKIP() << "the sanitizer build keeps its own allocator";
    }
    Platform::Engine engine;
};

}  // namespace

TEST_F(WarmEngineAllocationTest, AModelMadePerEventTakesItsTokenAndSubscriptionsFromTheFreeLists) {
    std::vector<Platform::ObjectId> ids;
    ids.reserve(8);
    auto event = [&] {
        auto model = Platform::MakePooled<EventModel>(&engine.blocks());
        Platform::Ref<EventModel> handle(model.get());
        model->onDone.On(model.get(), &EventModel::Done);
        model->onDone.Once(*model, [handle] {
            if (EventModel* m = handle.get()) ++m->done;
        });
        model->onDone.Dispatch();
        ids.push_back(model->instanceId());
        EXPECT_EQ(model->done, 2);
        model.reset();
        return handle;
    };
    event();
    test_alloc::AllocationCount count;
    const auto gone = event();
    event();
    EXPECT_EQ(count.Stop(), 0u);
    // Still a fresh identity each time, and the handle sees the model gone.
    EXPECT_LT(ids[0].value, ids[1].value);
    EXPECT_LT(ids[1].value, ids[2].value);
    EXPECT_FALSE(gone);
}

TEST_F(WarmEngineAllocationTest, APooledComponentStartingInAFrameFindsRoomInTheFrameLists) {
    // One running ticker, and a pool of tickers made and switched off before they ever started.
    engine.Build("running", [](Platform::SceneObject& o) { o.AddComponent<Ticker>(); });
    std::vector<Platform::Ref<Platform::SceneObject>> idle;
    for (int i = 0; i < 40; ++i) {
        Platform::SceneObject& o =
            engine.Build("idle", [](Platform::SceneObject& s) { s.AddComponent<Ticker>(); });
        o.SetActive(false);
        idle.emplace_back(&o);
    }
    engine.StepFrames(2);
    // Two frames of play that start a component each warm the start queues, as a level's do.
    for (std::size_t i = 0; i < idle.size(); ++i) {
        test_alloc::AllocationCount count;
        idle[i]->SetActive(true);
        engine.Step();
        if (i >= 2) EXPECT_EQ(count.Stop(), 0u) << "start " << i;
    }
    EXPECT_EQ(idle.front()->GetComponent<Ticker>()->updates, 40);
    EXPECT_EQ(idle.back()->GetComponent<Ticker>()->updates, 1);
}

TEST_F(WarmEngineAllocationTest, AnObjectsFirstLinkedTweenAndAVirtualTweenHoldingARefAllocateNothing) {
    // Panels tweened before, and as many that were never tweened.
    std::vector<Platform::Ref<Platform::SceneObject>> before;
    std::vector<Platform::Ref<Platform::SceneObject>> fresh;
    for (int i = 0; i < 8; ++i) {
        before.emplace_back(&engine.Build("panel", [](Platform::SceneObject&) {}));
        fresh.emplace_back(&engine.Build("panel", [](Platform::SceneObject&) {}));
    }
    float seen = 0.f;
    auto tween = [&](Platform::SceneObject& o) {
        Platform::Ref<Platform::SceneObject> ref(&o);
        Tw::Tweens::Virtual(0.f, 1.f, 0.05f, [ref, &seen](const float& v) {
            if (ref) seen = v;
        }).SetLink(o);
    };
    for (auto& o : before) tween(*o);
    engine.StepFrames(10);  // completed: their blocks are back in the free lists
    test_alloc::AllocationCount count;
    for (auto& o : fresh) tween(*o);
    EXPECT_EQ(count.Stop(), 0u);
    engine.StepFrames(10);
    EXPECT_EQ(seen, 1.f);

    // The link still kills the tween when its object goes.
    bool killed = false;
    Platform::SceneObject& panel = engine.Build("panel", [](Platform::SceneObject&) {});
    Tw::Tweens::Virtual(0.f, 1.f, 5.f, [](const float&) {}).SetLink(panel).OnKill([&] { killed = true; });
    engine.Step();
    engine.DestroyImmediate(panel);
    EXPECT_TRUE(killed);
}
