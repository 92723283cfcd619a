/*
 * Exercises object pools through their whole cycle: warm-up copies are made from a template and
 * queued, Get switches one on and hands it out, and Return switches it off and puts it back under
 * its holder. Item and Lifecycle write their hooks to the shared g_log together with the on or off
 * state, so the order of switching and calling can be checked. The later tests cover the pools
 * built on top: MonoPool, PoolComponent, and the sound and particle pools, which take their items
 * back after a time. Tests that inject need Level() to have run first, because it provides the
 * Wallet that gets bound.
 */
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Pool/MonoPool.h"
#include "CoreSdk/Core/Pool/ParticlePool.h"
#include "CoreSdk/Core/Pool/Pool.h"
#include "CoreSdk/Core/Pool/PoolComponent.h"
#include "CoreSdk/Core/Pool/SoundPool.h"
#include "CoreSdk/CountingAllocator.h"
#include "Platform/Core/Engine.h"
#include "Platform/Tweening/Tweens.h"

using namespace CoreSdk::Core::Pool;
using CoreSdk::Core::Modules::InitializeOrder;
using CoreSdk::Core::Modules::ISceneInitializer;
using CoreSdk::Core::Modules::ISceneModule;
using CoreSdk::Core::Modules::SceneModulesContainer;
using Platform::Ref;
using Platform::SceneObject;

namespace {

std::vector<std::string> g_log;

class Wallet : public Platform::Component, public ISceneModule {
    PLATFORM_OBJECT(Wallet, Platform::Component, ISceneModule)
};

// A pooled item that logs its hooks and counts how often it was injected.
class Item : public Platform::Component,
             public IPoolItem<Item>,
             public IOnPoolGet,
             public IOnPoolReturn,
             public ISceneInitializer {
    PLATFORM_OBJECT(Item, Platform::Component, IPoolItem<Item>, IOnPoolGet, IOnPoolReturn, ISceneInitializer)
    Ref<Wallet> wallet;
    // Goes up with each Initialize call, so a value of one means the copy was injected once,
    // neither skipped nor done again on a later take.
    int injections = 0;
    static void DeclareBinds(Platform::BindTable<Item>& t) { t.Add(&Item::wallet); }

    Ref<IPool<Item>> pool() const override { return _pool; }
    void pool(Ref<IPool<Item>> value) override { _pool = value; }
    // Reads the object's own switch at the moment of the call, which shows whether the hook ran
    // before or after switching.
    void OnGet() override { g_log.push_back("get " + Tag() + (sceneObject().activeSelf() ? " on" : " off")); }
    void OnReturn() override {
        g_log.push_back("return " + Tag() + (sceneObject().activeSelf() ? " on" : " off"));
    }
    InitializeOrder order() const override { return InitializeOrder::Init; }
    void Initialize() override { ++injections; }

    std::string Tag() const { return sceneObject().name(); }

private:
    // Held as a Ref and not a pointer, so an item that outlives its pool can tell that the pool is
    // gone.
    Ref<IPool<Item>> _pool;
};

// Logs its object's lifecycle calls.
class Lifecycle : public Platform::Component {
    PLATFORM_OBJECT(Lifecycle, Platform::Component)
    void Awake() override { g_log.push_back("awake"); }
    void OnEnable() override { g_log.push_back("enable"); }
    void OnDisable() override { g_log.push_back("disable"); }
    void Start() override { g_log.push_back("start"); }
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }

    // A template item held in the scene, and a holder for idle items.
    SceneObject& Template(const std::string& name = "item") {
        return engine.Build(name, [](SceneObject& o) { o.AddComponent<Item>(); });
    }
    SceneObject& Holder(bool active = true) {
        SceneObject& h = engine.Build("holder", [](SceneObject&) {});
        // Switched off after the build, so items copied under it later have an inactive parent.
        h.SetActive(active);
        return h;
    }
    // The level's container, run, with a wallet module.
    void Level() {
        SceneObject& root = engine.Build("level", [](SceneObject& r) {
            auto& c = r.AddComponent<SceneModulesContainer>();
            // The run is started by hand once the Build callback is over, when the wallet is on
            // the root and can be scanned.
            c._autoRun = false;
            c._scope = {Ref<Platform::Transform>(&r.transform())};
            r.AddComponent<Wallet>();
        });
        root.GetComponent<SceneModulesContainer>()->Run();
    }

    Platform::Engine engine;
};

}  // namespace

TEST_F(PoolTest, GetSwitchesOnBeforeOnGetAndReturnPutsTheItemBackOnce) {
    SceneObject& holder = Holder();
    Pool<Item> pool(Template().GetComponent<Item>(), &holder.transform(), 2);
    int spawned = 0;
    // The spawn callback is registered before Initialize so that it also sees the warm-up copies.
    // The second Initialize has to do nothing, or the count would be four.
    pool.OnSpawn([&](Item&) { ++spawned; }).Initialize().Initialize();
    EXPECT_TRUE(pool.initialized());
    EXPECT_EQ(spawned, 2) << "warm-up runs once";
    EXPECT_EQ(pool.idleCount(), 2u);
    // Warm-up items go through OnReturn even though nobody took them, so an item's OnReturn must
    // cope with never having been handed out.
    EXPECT_EQ(g_log, (std::vector<std::string>{"return item off", "return item off"}))
        << "queued the way Return does";
    g_log.clear();

    Item* a = pool.Get();
    Item* b = pool.Get();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->pool(), &pool) << "told its pool when made";
    EXPECT_EQ(g_log, (std::vector<std::string>{"get item on", "get item on"}));
    // Both warm-up items are out. The pool is not capped at its start size and makes a third one.
    Item* c = pool.Get();  // the queue is empty: a new one
    EXPECT_EQ(spawned, 3);

    // The caller moves it away; Return puts it back at the holder's origin.
    SceneObject& elsewhere = engine.Build("elsewhere", [](SceneObject&) {});
    a->sceneObject().SetParent(&elsewhere);
    a->transform().localPosition({1.f, 2.f, 3.f});
    a->transform().localScale(glm::vec3(4.f));
    a->transform().localEulerAngles({0.f, 90.f, 0.f});
    g_log.clear();
    pool.Return(a);
    // The second return still calls OnReturn but does not queue the item again; a double entry
    // would hand the same item to two callers.
    pool.Return(a);
    EXPECT_EQ(g_log, (std::vector<std::string>{"return item off", "return item off"}))
        << "OnReturn runs after the switch-off, each time";
    EXPECT_EQ(pool.idleCount(), 1u) << "queued once";
    EXPECT_EQ(a->sceneObject().parent(), &holder);
    // Position, scale and rotation are all reset in the holder's space, so nothing the last user
    // did to the transform carries over.
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(0.f));
    EXPECT_EQ(a->transform().localScale(), glm::vec3(1.f));
    EXPECT_EQ(a->transform().localRotation(), glm::quat(1.f, 0.f, 0.f, 0.f));

    // Oldest first.
    pool.Return(b);
    // Item a went back before b, so it comes out first.
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Get(), b);

    // A destroyed item is ignored on return and skipped when idle.
    pool.Return(c);
    // The Ref is taken while the item is alive, so the item handed out later can be compared with
    // the one that was destroyed.
    Ref<Item> dead(c);
    c->sceneObject().Destroy();
    engine.Step();
    pool.Return(dead.get());
    // Items a and b are out and the only queued entry is the destroyed one, so the pool has to
    // pass over it and make a new item.
    Item* next = pool.Get();
    EXPECT_NE(next, nullptr);
    EXPECT_NE(Ref<Item>(next), dead);
}

// Long runs of takes and returns, some returned twice, keep the queue first in, first out and each
// idle item in it once, as a plain queue model says.
TEST_F(PoolTest, TakesAndReturnsInAnyMixKeepTheOldestFirst) {
    SceneObject& holder = Holder();
    Pool<Item> pool(Template().GetComponent<Item>(), &holder.transform(), 6);
    pool.Initialize();
    // The model holds the idle items with the oldest in front, and "out" holds the taken ones.
    // Together they account for all six items at each step.
    std::deque<Item*> model;
    std::vector<Item*> out;
    // Takes all the warm-up items first, so that the order in the queue is set only by the returns
    // the model has seen.
    for (int i = 0; i < 6; ++i) {
        Item* item = pool.Get();
        ASSERT_NE(item, nullptr);
        out.push_back(item);
    }
    // The fixed seed repeats the same sequence on each run, and the step number in the trace then
    // points to the same state.
    std::mt19937 rng(7u);
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        // An item goes back if one is out and either none is idle or the draw is odd. A take
        // therefore happens only with at least one idle item, so model.front() is valid and the
        // pool has no need to make a seventh item.
        if (!out.empty() && (model.empty() || rng() % 2)) {
            const std::size_t k = rng() % out.size();
            Item* item = out[k];
            out.erase(out.begin() + static_cast<std::ptrdiff_t>(k));
            pool.Return(item);
            if (rng() % 4 == 0) pool.Return(item);  // a second return changes nothing
            model.push_back(item);
        } else {
            Item* item = pool.Get();
            ASSERT_EQ(item, model.front());
            model.pop_front();
            out.push_back(item);
        }
        ASSERT_EQ(pool.idleCount(), model.size());
    }
}

TEST_F(PoolTest, AnItemOutlivingItsPoolReadsThePoolAsMissing) {
    SceneObject& holder = Holder();
    // Held by pointer so that the pool can be destroyed in the middle of the test while its item
    // lives on under the holder.
    auto pool = std::make_unique<Pool<Item>>(Template().GetComponent<Item>(), &holder.transform(), 1);
    pool->Initialize();
    Item* item = pool->Get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->pool(), pool.get());
    pool.reset();
    EXPECT_EQ(item->pool().get(), nullptr);
    EXPECT_TRUE(item->pool().destroyed());
}

TEST_F(PoolTest, PreEnableCallbackSeesTheItemStillSwitchedOff) {
    SceneObject& holder = Holder();
    Pool<Item> pool(Template().GetComponent<Item>(), &holder.transform(), 1);
    pool.Initialize();
    // Starts as true so that a callback that was not called would fail the check below.
    bool wasOn = true;
    Item* item = pool.Get([&](Item& i) { wasOn = i.sceneObject().activeSelf(); });
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(wasOn);
    EXPECT_TRUE(item->sceneObject().activeSelf());
}

TEST_F(PoolTest, InjectedCopiesAreBoundOnceEvenUnderAnInactiveParent) {
    Level();
    struct Case {
        const char* name;
        bool parentOn;
        bool templateOn;
    };
    // Each case blocks activation in a different place: none, the parent, or the template itself.
    // Injection has to come out the same in all three.
    for (const Case& c : {Case{"active parent", true, true}, Case{"inactive parent", false, true},
                          Case{"template stored off", true, false}}) {
        SCOPED_TRACE(c.name);
        SceneObject& holder = Holder(c.parentOn);
        SceneObject& tpl = Template();
        tpl.SetActive(c.templateOn);
        // The last argument turns injection on; the pool at the end of the test leaves it out.
        Pool<Item> pool(tpl.GetComponent<Item>(), &holder.transform(), 2, true);
        pool.Initialize();
        for (int k = 0; k < 3; ++k) {  // two warm-up items, then a new one
            Item* item = pool.Get();
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->wallet) << "bound with the scene's module";
            // The items are not returned between takes, so these are three different copies, each
            // injected a single time.
            EXPECT_EQ(item->injections, 1);
            EXPECT_EQ(item->sceneObject().parent(), &holder);
            EXPECT_EQ(item->transform().position(), holder.transform().position());
        }
    }
    // Without injection nothing is bound.
    Pool<Item> plain(Template().GetComponent<Item>(), &Holder().transform(), 1);
    // The level with its wallet is still there, so the empty member is due to the missing flag and
    // not to a missing module.
    EXPECT_FALSE(plain.Initialize().Get()->wallet);
}

// The first activation moves to the warm-up, the Start stays with the frame an item is taken in,
// and the items keep their place, their parent and their order in the queue.
TEST_F(PoolTest, ActivateIdleRunsTheFirstActivationOnceAndLeavesStartToTheFirstTake) {
    for (const bool parentOn : {false, true}) {
        SCOPED_TRACE(parentOn ? "parent on" : "parent off");
        g_log.clear();
        SceneObject& holder = Holder(parentOn);
        SceneObject& source = engine.Build("item", [](SceneObject& o) {
            o.AddComponent<Item>();
            o.AddComponent<Lifecycle>();
        });
        // With the template off, its copies start off as well, so Awake has not run on them before
        // ActivateIdle.
        source.SetActive(false);
        Pool<Item> pool(source.GetComponent<Item>(), &holder.transform(), 2);
        std::vector<Item*> made;
        // Keeps the copies in the order they were made, which is the order the queue has to hand
        // them out in.
        pool.OnSpawn([&](Item& i) { made.push_back(&i); }).Initialize();
        // Drops the "return" lines of the warm-up, and Awake lines of the template, so that only
        // ActivateIdle is measured.
        g_log.clear();

        pool.ActivateIdle();
        // The same lines are expected with the parent off, so the activation cannot depend on the
        // holder being on, and the items must still end up under it.
        EXPECT_EQ(g_log,
                  (std::vector<std::string>{"awake", "enable", "disable", "awake", "enable", "disable"}))
            << "no OnGet or OnReturn";
        ASSERT_EQ(made.size(), 2u);
        for (Item* i : made) {
            EXPECT_FALSE(i->sceneObject().activeSelf());
            EXPECT_EQ(i->sceneObject().parent(), &holder);
        }
        EXPECT_EQ(pool.idleCount(), 2u);
        // Gives Start a frame in which it could run too early. Start runs once per component, so
        // an early one would be missing from the check after the take.
        engine.Step();
        holder.SetActive(true);  // the level comes on
        g_log.clear();

        EXPECT_EQ(pool.Get(), made[0]) << "the queue keeps its order";
        EXPECT_EQ(g_log, (std::vector<std::string>{"enable", "get item on"})) << "no second Awake";
        engine.Step();
        // Awake belonged to the warm-up, while Start is left for the step that follows the take.
        EXPECT_EQ(g_log.back(), "start") << "Start waits for the frame the item is taken in";
        EXPECT_EQ(pool.Get(), made[1]);
        EXPECT_EQ(made.size(), 2u) << "nothing new made";
    }
}

TEST_F(PoolTest, MonoPoolIsMadeOnFirstUse) {
    Level();
    MonoPool<Item> mono;
    mono._itemTemplate = Ref<Item>(Template().GetComponent<Item>());
    // The holder is off on purpose: the wallet check below shows that injection also works when
    // the copies cannot become active in place.
    SceneObject& holder = Holder(false);
    mono._parent = Ref<Platform::Transform>(&holder.transform());
    mono._startSize = 3;
    mono._inject = true;
    EXPECT_EQ(mono.parent(), &holder.transform());
    mono.InitializePool();
    // Three copies and nothing else, since the template stands outside the holder.
    EXPECT_EQ(holder.childCount(), 3u);
    Item* item = mono.Get();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->wallet);
    mono.Return(item);
    // The item goes back to the same pool, so the idle count is again the start size.
    EXPECT_EQ(mono.pool().idleCount(), 3u);
}

TEST_F(PoolTest, MissingTemplatesAreQuiet) {
    // A start size of three with no template must neither fail nor queue empty entries; Get then
    // answers null.
    Pool<Item> pool(nullptr, nullptr, 3);
    EXPECT_EQ(pool.Initialize().Get(), nullptr);
    pool.Return(nullptr);

    SceneObject& gone = Template();
    // This pool is valid when made and loses its template before its first use, so the check has
    // to happen at the time of Get.
    Pool<Item> orphan(gone.GetComponent<Item>(), nullptr, 0);
    gone.Destroy();
    engine.Step();
    EXPECT_EQ(orphan.Get(), nullptr);

    // Sound pools without a sound template.
    SceneObject& empty =
        engine.Build("sounds", [](SceneObject& o) { o.AddComponent<CoreSdk::Core::Pool::SoundPool>(); });
    auto& sounds = *empty.GetComponent<CoreSdk::Core::Pool::SoundPool>();
    EXPECT_EQ(sounds.pool(), nullptr);
    // Playing without a pool has to be a quiet no-op, because a level may leave the sound unset.
    sounds.Play();
    EXPECT_EQ(sounds.Get(), nullptr);
}

namespace {
// A pool component of items below it.
class ItemPool : public PoolComponent<Item> {
    PLATFORM_OBJECT(ItemPool, PoolComponent<Item>)
    bool giveTemplateBack = true;
    int startSize = 3;
    bool returnTemplate() const override { return giveTemplateBack; }
    // The template has to be the first child; copies are added after it, so the index stays right
    // once the pool has filled.
    Item* GetTemplate() override { return sceneObject().GetChild(0).GetComponent<Item>(); }
    int GetStartSize() override { return startSize; }
};
}  // namespace

TEST_F(PoolTest, PoolComponentHandsOutItsWarmUpCopiesThenItsTemplateThenNewCopies) {
    for (bool giveBack : {true, false}) {
        SCOPED_TRACE(giveBack ? "returnTemplate" : "template kept");
        SceneObject& root = engine.Build("pool", [giveBack](SceneObject& r) {
            // Off while being filled, so that giveTemplateBack is set before the first activation
            // reads it.
            r.SetActive(false);
            SceneObject::BuildChild(r, "template", [](SceneObject& t) { t.AddComponent<Item>(); });
            r.AddComponent<ItemPool>().giveTemplateBack = giveBack;
        });
        auto& pool = *root.GetComponent<ItemPool>();
        Item* tpl = pool.GetTemplate();
        root.SetActive(true);  // first activation makes the pool
        ASSERT_NE(pool.pool(), nullptr);
        // Three copies, plus the template itself when it is given back: 3 + 1 = 4.
        EXPECT_EQ(pool.pool()->idleCount(), giveBack ? 4u : 3u);
        std::vector<Item*> got;
        for (int k = 0; k < 5; ++k) got.push_back(pool.Get());
        for (int k = 0; k < 3; ++k) EXPECT_NE(got[static_cast<std::size_t>(k)], tpl);
        EXPECT_EQ(got[3] == tpl, giveBack) << "the template is the fourth item handed out";
        EXPECT_NE(got[4], tpl);
        // Five takes with the template queued use three copies, the template and one new copy, so
        // the children are 1 + 3 + 1 = 5. Without it two new copies are needed: 1 + 3 + 2 = 6.
        EXPECT_EQ(root.childCount(), giveBack ? 5u : 6u) << "one new copy after the template, else two";
    }
}

namespace {
// A sound kind of a level, as the game declares its own.
class CoinSound : public CoreSdk::Core::Pool::SoundPool, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(CoinSound, CoreSdk::Core::Pool::SoundPool, CoreSdk::Core::Modules::ISceneModule)
};
}  // namespace

TEST_F(PoolTest, SoundPoolTakesItsItemBackAfterOneAndAHalfClipsAndNeverAfterItIsGone) {
    auto clip = Platform::AudioClip::Create("coin", 2.0);
    auto make = [&] {
        return &engine.Build("coins", [clip](SceneObject& r) {
            SceneObject::BuildChild(r, "sound", [clip](SceneObject& s) {
                auto& source = s.AddComponent<Platform::AudioSource>();
                // The source must not start by itself, so that isPlaying below reflects the pool's
                // Play.
                source.playOnAwake(false);
                source.clip(clip);
                s.AddComponent<Marvek::Core::Fx::Effects::SoundEffect>();
            });
            r.AddComponent<CoinSound>()._startSize = 1;
        });
    };
    SceneObject* root = make();
    auto* sounds = root->GetComponent<CoinSound>();
    ASSERT_NE(sounds->pool(), nullptr);
    EXPECT_EQ(sounds->pool()->idleCount(), 2u);  // the copy, then the template

    sounds->Play();
    // Child 0 is the template and child 1 the single copy, which was queued first and so is played
    // first.
    auto* playing = root->GetChild(1).GetComponent<Platform::AudioSource>();  // the warm-up copy
    EXPECT_TRUE(playing->isPlaying());
    EXPECT_EQ(sounds->pool()->idleCount(), 1u);
    // The clip lasts 2 s and the return is due after 1.5 clips, at 3 s. At 2.9 s the item is still
    // out, and 0.15 s later it is back.
    engine.StepSeconds(2.9);
    EXPECT_EQ(sounds->pool()->idleCount(), 1u);
    engine.StepSeconds(0.15);
    EXPECT_EQ(sounds->pool()->idleCount(), 2u) << "back 3 s after it started";
    EXPECT_FALSE(playing->sceneObject().activeSelf());

    // The pool goes before its return is due: the return does nothing.
    sounds->Play();  // hands out the template, queued after the copy
    SceneObject& away = root->GetChild(0);
    ASSERT_TRUE(away.GetComponent<Platform::AudioSource>()->isPlaying());
    Ref<SceneObject> awayRef(&away);
    // Moved to the top level so that destroying the root does not take it along; only the pool
    // goes.
    away.SetParent(nullptr);  // the item outlives the pool
    // Counted while the return is still pending. The check after the destruction looks for a drop,
    // not for zero, because other tweens may be running.
    const int tweens = Platform::Tweening::Tweens::activeCount();
    root->Destroy();
    engine.Step();
    EXPECT_LT(Platform::Tweening::Tweens::activeCount(), tweens) << "the pending return died with the pool";
    // Runs past the 3 s at which the return was due. Had it still fired, it would have switched
    // the item off.
    engine.StepSeconds(4.0);
    ASSERT_TRUE(awayRef);
    EXPECT_TRUE(away.activeSelf());
    EXPECT_EQ(away.parent(), nullptr);
}

TEST_F(PoolTest, ParticlePoolPlaysAtThePointPlusItsDeltaAndTakesItBackAfterTwoDurations) {
    struct Counted : CoreSdk::Core::Pool::ParticlePool {
        PLATFORM_OBJECT(Counted, CoreSdk::Core::Pool::ParticlePool)
        int plays = 0;

    protected:
        void OnPlay() override { ++plays; }
    };
    SceneObject& root = engine.Build("smoke", [](SceneObject& r) {
        SceneObject::BuildChild(r, "puff", [](SceneObject& p) {
            auto& system = p.AddComponent<Platform::ParticleSystem>();
            system.main().duration = 0.5f;
            system.main().loop = false;
            system.main().playOnAwake = false;
            p.AddComponent<Marvek::Core::Fx::Effects::ParticleEffect>();
        });
        auto& pool = r.AddComponent<Counted>();
        // With no warm-up copies the first item handed out is the template, which is why the
        // effect is read from child 0.
        pool._startSize = 0;
        pool._playDelta = {0.f, 1.f, 0.f};
    });
    auto& pool = *root.GetComponent<Counted>();
    pool.Play({5.f, 0.f, 0.f});
    auto* effect = root.GetChild(0).GetComponent<Marvek::Core::Fx::Effects::ParticleEffect>();
    // The point (5, 0, 0) plus the delta (0, 1, 0) gives (5, 1, 0), in world space.
    EXPECT_EQ(effect->transform().position(), glm::vec3(5.f, 1.f, 0.f));
    EXPECT_TRUE(effect->particle()->isPlaying());
    EXPECT_EQ(pool.plays, 1);
    // The return is due after 2 x 0.5 = 1.0 s. The two steps end at 0.95 s and 1.05 s, just before
    // and just after it.
    engine.StepSeconds(0.95);
    EXPECT_TRUE(effect->sceneObject().activeSelf());
    engine.StepSeconds(0.1);
    EXPECT_FALSE(effect->sceneObject().activeSelf()) << "back after 2 x 0.5 s";
    EXPECT_EQ(effect->transform().localPosition(), glm::vec3(0.f));
}

TEST_F(PoolTest, ReturnsQueueInTheRoomOfTheTakenFrontInsteadOfGrowingTheQueue) {
    if (!test_alloc::available()) GTEST_SKIP() << "the sanitizer build keeps its own allocator";
    SceneObject& holder = Holder();
    // Wallet has no pool hooks, so a pool also works with a plain component. Item would not do
    // here, since its hooks build strings and push them onto the log.
    SceneObject& source = engine.Build("plain", [](SceneObject& o) { o.AddComponent<Wallet>(); });
    Pool<Wallet> pool(source.GetComponent<Wallet>(), &holder.transform(), 4);
    pool.Initialize();
    // A customer taken and given back again and again, one or two out at a time.
    std::uint64_t allocations = 0;
    for (int i = 0; i < 12; ++i) {
        Wallet* first = pool.Get();
        // Rounds 0, 3, 6 and 9 take two items and the others one, so the front of the queue moves
        // by different amounts.
        Wallet* second = i % 3 == 0 ? pool.Get() : nullptr;
        // Counting starts after the takes, so only the returns are measured. They have to reuse
        // the room the takes left at the front, as a queue that only grows at its end would
        // allocate sooner or later.
        test_alloc::AllocationCount count;
        pool.Return(first);
        if (second) pool.Return(second);
        allocations += count.Stop();
        // Whatever was taken is back at the end of each round, so the next one starts with all
        // four items idle.
        ASSERT_EQ(pool.idleCount(), 4u);
    }
    EXPECT_EQ(allocations, 0u);
}
