/*
 * Checks how modules are found, keyed and bound into the members of components, and how the lookup
 * follows containers that come and go. A test builds a level root, runs its scene container by
 * hand and then reads the result through Modules::Get, the bound members and the global g_log. The
 * User component reports when it was bound and initialized, which makes the order of the phases
 * visible. Later tests cover spawned objects, local containers, and the answers that Get keeps
 * between calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreSdk/Core/Modules/Installers.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"

using namespace CoreSdk::Core::Modules;
using Platform::Ref;
using Platform::SceneObject;

namespace {

std::vector<std::string> g_log;

// The topmost class here that carries ISceneModule. Its two subclasses inherit the marker, so a
// scan files either of them under Movement.
class Movement : public Platform::Component, public ISceneModule {
    PLATFORM_OBJECT(Movement, Platform::Component, ISceneModule)
};
class EnemyMovement : public Movement {
    PLATFORM_OBJECT(EnemyMovement, Movement)
};
class AllyMovement : public Movement {
    PLATFORM_OBJECT(AllyMovement, Movement)
};
class Part : public Platform::Component, public ILocalModule {
    PLATFORM_OBJECT(Part, Platform::Component, ILocalModule)
};
// A plain Object and not a Component, so no scan of scene objects can come across it; it enters a
// level through WalletInstaller.
class Wallet : public Platform::Object, public ISceneModule {
    PLATFORM_OBJECT(Wallet, Platform::Object, ISceneModule)
};
class Sound : public Platform::Component, public ICrossSceneModule {
    PLATFORM_OBJECT(Sound, Platform::Component, ICrossSceneModule)
};
// A scene module of the same type as a cross-scene one, to show which one wins.
class SceneSound : public Sound, public ISceneModule {
    PLATFORM_OBJECT(SceneSound, Sound, ISceneModule)
};

// A module both a level and the cross-scene container may hold, under the same key.
class Music : public Platform::Component, public ISceneModule, public ICrossSceneModule {
    PLATFORM_OBJECT(Music, Platform::Component, ISceneModule, ICrossSceneModule)
};

// Logs its binding and initialization. The bind line names the wallet and the sound only if they
// were already set when OnBind ran, so it proves that members are filled before the hook.
class User : public Platform::Component, public IBindListener, public ISceneInitializer {
    PLATFORM_OBJECT(User, Platform::Component, IBindListener, ISceneInitializer)
    Ref<Movement> movement;
    Ref<Wallet> wallet;
    Ref<Sound> sound;
    std::string tag;
    InitializeOrder initOrder = InitializeOrder::Init;
    int binds = 0;
    // Lists the members the binder may fill. A member left out of this table would keep its empty
    // reference.
    static void DeclareBinds(Platform::BindTable<User>& t) {
        t.Add(&User::movement);
        t.Add(&User::wallet);
        t.Add(&User::sound);
    }
    void OnBind() override {
        ++binds;
        // The movement is not part of the line; tests that care about it read the member itself.
        g_log.push_back("bind " + tag + (wallet ? " wallet" : "") + (sound ? " sound" : ""));
    }
    InitializeOrder order() const override { return initOrder; }
    void Initialize() override { g_log.push_back("init " + tag); }
};
// Declares no members to bind, so its log line would appear only if OnBind were also called on
// components without binds.
class Listener : public Platform::Component, public IBindListener {
    PLATFORM_OBJECT(Listener, Platform::Component, IBindListener)
    void OnBind() override { g_log.push_back("listener without members"); }
};

class WalletInstaller : public SceneModulesInstaller {
    PLATFORM_OBJECT(WalletInstaller, SceneModulesInstaller)
    std::vector<ModuleInfo<ISceneModule>> GetModules() override {
        // Makes a new Wallet on each call and hands over shared ownership, so no scene object has
        // to hold it.
        return {ModuleInfo<ISceneModule>(std::make_shared<Wallet>())};
    }
};

class ModulesTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }

    // A level root with its container (not auto-running) scanning the root itself.
    SceneObject& MakeRoot(const std::function<void(SceneObject&)>& fill) {
        // The fill callback runs last, when the container and the installer are already on the
        // root, so a test only adds what it is about.
        return engine.Build("root", [fill](SceneObject& root) {
            // The root stays off for the rest of the test unless the test turns it on, so these
            // runs also show that the scan does not need active objects.
            root.SetActive(false);
            auto& c = root.AddComponent<SceneModulesContainer>();
            // Without auto-run a test chooses the moment itself, and can expect Run to throw or
            // clear the log around it.
            c._autoRun = false;
            // One entry is enough, because the scan goes down from each transform in the scope to
            // its children.
            c._scope = {Ref<Platform::Transform>(&root.transform())};
            root.AddComponent<WalletInstaller>();
            fill(root);
        });
    }
    static SceneModulesContainer& ContainerOf(SceneObject& root) {
        return *root.GetComponent<SceneModulesContainer>();
    }

    Platform::Engine engine;
};

User& AddUser(SceneObject& o, std::string tag, InitializeOrder order = InitializeOrder::Init) {
    auto& u = o.AddComponent<User>();
    u.tag = std::move(tag);
    u.initOrder = order;
    return u;
}

}  // namespace

TEST_F(ModulesTest, ScanKeysByTheTopmostBaseThatStillCarriesTheMarker) {
    SceneObject& root =
        MakeRoot([](SceneObject& r) { SceneObject::CreateChild(r, "enemy").AddComponent<EnemyMovement>(); });
    ContainerOf(root).Run();
    // The argument true includes inactive objects, which is needed because the root is off.
    Movement* enemy = root.GetComponentInChildren<EnemyMovement>(true);
    // EnemyMovement and Movement both carry the marker while Platform::Component does not, so the
    // key is Movement.
    EXPECT_EQ(Modules::Get<Movement>(), enemy) << "found under its base";
    EXPECT_EQ(Modules::Get<EnemyMovement>(), nullptr) << "registered under its base only";
    EXPECT_NE(Modules::Get<Wallet>(), nullptr) << "installer modules are keyed by their exact class";
}

TEST_F(ModulesTest, TwoModulesSharingAMarkedBaseAbortTheRun) {
    SceneObject& root = MakeRoot([](SceneObject& r) {
        SceneObject::CreateChild(r, "a").AddComponent<EnemyMovement>();
        // A user sits between the two clashing modules. If binding started before all modules were
        // registered, it could be bound before the clash was noticed.
        AddUser(SceneObject::CreateChild(r, "b"), "b");
        SceneObject::CreateChild(r, "c").AddComponent<AllyMovement>();
    });
    // EnemyMovement and AllyMovement both get the key Movement, and the second is refused rather
    // than replacing the first.
    EXPECT_THROW(ContainerOf(root).Run(), std::invalid_argument);
    EXPECT_TRUE(g_log.empty()) << "nothing bound, no initializer ran";
    // A run that failed leaves no current scene container behind.
    EXPECT_EQ(SceneModulesContainer::instance(), nullptr);
}

TEST_F(ModulesTest, BindsInScanOrderCrossSceneFirstThenInitializersByStableOrder) {
    // The cross-scene container of the run, with a sound module on its object.
    SceneObject& cross = engine.Build("cross", [](SceneObject& o) {
        o.AddComponent<Sound>();
        o.AddComponent<CrossSceneContainer>();
        AddUser(SceneObject::CreateChild(o, "settings"), "settings");
    });
    // No Run is called for the cross-scene container; building the object is enough for it to
    // bind.
    EXPECT_EQ(cross.GetChild(0).GetComponent<User>()->sound.get(), cross.GetComponent<Sound>())
        << "the cross-scene container binds its whole active hierarchy";
    ASSERT_EQ(CrossSceneContainer::instance(), cross.GetComponent<CrossSceneContainer>());
    EXPECT_TRUE(cross.survivesSceneLoads());

    SceneObject& root = MakeRoot([](SceneObject& r) {
        r.AddComponent<SceneSound>();  // a scene module of a type the cross-scene container also has
        // This user is scanned first but has the latest initialize order, so it heads the bind
        // lines and ends the init lines.
        AddUser(r, "popup", InitializeOrder::CompleteInit);
        auto& child = SceneObject::CreateChild(r, "child");
        AddUser(child, "first");
        child.AddComponent<Listener>();
        child.AddComponent<Movement>();
        AddUser(SceneObject::CreateChild(r, "second"), "second", InitializeOrder::Init);
    });
    ContainerOf(root).Run();
    // The log was not cleared after the cross-scene part, so the missing "settings" lines show
    // that its members were set without OnBind or Initialize. The Listener's line is missing too,
    // since it declares nothing to bind. "first" and "second" share the order Init and keep their
    // scan order.
    EXPECT_EQ(g_log, (std::vector<std::string>{"bind popup wallet sound", "bind first wallet sound",
                                               "bind second wallet sound", "init first", "init second",
                                               "init popup"}));
    auto* popup = root.GetComponent<User>();
    EXPECT_EQ(popup->sound.get(), cross.GetComponent<Sound>()) << "the cross-scene module wins";
    // The Movement sits on a child that is scanned later than the popup user. It is bound all the
    // same, so registering all modules has to be finished before binding begins.
    EXPECT_EQ(popup->movement.get(), root.GetChild(0).GetComponent<Movement>())
        << "scanned after the member's owner";
    EXPECT_EQ(popup->binds, 1);

    // A second cross-scene container destroys its own object.
    Ref<SceneObject> second(
        engine.Build("cross2", [](SceneObject& o) { o.AddComponent<CrossSceneContainer>(); }));
    engine.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(CrossSceneContainer::instance(), cross.GetComponent<CrossSceneContainer>());
}

TEST_F(ModulesTest, TheScanWalksDepthFirstThroughEmptyAndSwitchedOffObjects) {
    SceneObject& root = MakeRoot([](SceneObject& r) {
        AddUser(r, "root");
        SceneObject& a = SceneObject::CreateChild(r, "a");
        SceneObject& a1 = SceneObject::CreateChild(a, "a1");  // nothing but its transform
        // Added before the user on "a", yet expected after it: the order follows the hierarchy,
        // with a parent ahead of its children, and not the order of creation.
        AddUser(SceneObject::CreateChild(a1, "a1x"), "a1x");
        AddUser(a, "a");
        SceneObject& off = SceneObject::CreateChild(r, "off");
        off.SetActive(false);
        AddUser(off, "off");
        AddUser(SceneObject::CreateChild(off, "offChild"), "offChild");
        AddUser(SceneObject::CreateChild(r, "b"), "b");
    });
    auto& container = ContainerOf(root);
    container.Run();
    std::vector<std::string> scope;
    // A scope entry whose object is gone shows up as "?" in the comparison instead of being
    // dereferenced.
    for (const auto& o : container.scope()) scope.push_back(o.get() ? o->name() : "?");
    // "a1" has no component beyond its transform but is still listed and walked through, otherwise
    // "a1x" below it would be missed.
    EXPECT_EQ(scope, (std::vector<std::string>{"root", "a", "a1", "a1x", "off", "offChild", "b"}));
    EXPECT_EQ(g_log, (std::vector<std::string>{"bind root wallet", "bind a wallet", "bind a1x wallet",
                                               "bind off wallet", "bind offChild wallet", "bind b wallet",
                                               "init root", "init a", "init a1x", "init off", "init offChild",
                                               "init b"}));
}

TEST_F(ModulesTest, SpawnedObjectsAreRegisteredByExactClassAndOnlyActiveOnesBound) {
    // The level is run with no content of its own, so the wallet from the installer is the only
    // module available to the spawned object.
    SceneObject& root = MakeRoot([](SceneObject&) {});
    ContainerOf(root).Run();
    g_log.clear();

    SceneObject& spawned = engine.Build("spawned", [](SceneObject& s) {
        s.AddComponent<EnemyMovement>();
        AddUser(s, "spawned");
        auto& off = SceneObject::CreateChild(s, "off");
        AddUser(off, "off");
        // Switched off after the user is added, so there is a user that could be bound but must be
        // skipped.
        off.SetActive(false);
    });
    Modules::Initialize(spawned);
    EXPECT_NE(Modules::Get<EnemyMovement>(), nullptr);
    // This path differs from the scan: a spawned EnemyMovement is filed under its own class, so
    // asking for the base finds nothing.
    EXPECT_EQ(Modules::Get<Movement>(), nullptr);
    auto* user = spawned.GetComponent<User>();
    EXPECT_TRUE(user->wallet);
    EXPECT_EQ(user->binds, 0) << "no OnBind on this path";
    EXPECT_FALSE(spawned.GetChild(0).GetComponent<User>()->wallet) << "inactive objects are not bound";
    // The inactive child's user is not initialized either, and the spawned user has its wallet
    // without a "bind" line.
    EXPECT_EQ(g_log, (std::vector<std::string>{"init spawned"})) << "only the object's own initializers";
}

TEST_F(ModulesTest, GetModuleSearchesInactiveChildrenOnceAndCaches) {
    SceneObject& holder = engine.Build("local", [](SceneObject& s) {
        s.SetActive(false);
        auto& c = s.AddComponent<LocalModulesContainer>();
        // With auto-run off and the holder inactive nothing fills the container, so the first
        // answer has to come from a search.
        c._autoRun = false;
        auto& child = SceneObject::CreateChild(s, "hidden");
        child.AddComponent<Part>();
        child.AddComponent<Movement>();
        child.SetActive(false);
    });
    auto& container = *holder.GetComponent<LocalModulesContainer>();
    EXPECT_EQ(container.TryGetModule<Part>(), nullptr) << "TryGetModule never searches";
    // The part is on a child that is itself off, so the search has to include inactive children.
    Part* first = container.GetModule<Part>();
    ASSERT_NE(first, nullptr);
    // The same call returned null above; the hit from GetModule is now kept in the container.
    EXPECT_EQ(container.TryGetModule<Part>(), first);
    SceneObject::CreateChild(holder, "later").AddComponent<Part>();
    EXPECT_EQ(container.GetModule<Part>(), first);
    // Movement is there on the hidden child, but it carries ISceneModule and not ILocalModule, so
    // the hit is rejected with an exception instead of being returned.
    EXPECT_THROW(container.GetModule<Movement>(), std::bad_cast) << "a hit outside the container's scope";
}

TEST_F(ModulesTest, LocalContainerAutoRunsAndRegistersItself) {
    SceneObject& character =
        engine.Build("character", [](SceneObject& s) { s.AddComponent<LocalModulesContainer>(); });
    auto& container = *character.GetComponent<LocalModulesContainer>();
    // No module was added, so the container found here is the entry it made for itself under its
    // own class.
    EXPECT_EQ(container.TryGetModule<LocalModulesContainer>(), &container);
}

TEST_F(ModulesTest, GetFollowsEveryChangeOfTheModulesItHandedOutBefore) {
    SceneObject& root =
        MakeRoot([](SceneObject& r) { SceneObject::CreateChild(r, "enemy").AddComponent<EnemyMovement>(); });
    ContainerOf(root).Run();
    // Reads the answer once before anything changes, so that the later lookups run against answers
    // already handed out.
    ASSERT_NE(Modules::Get<Movement>(), nullptr);

    // Builds an object with an EnemyMovement and registers it the way spawned objects are, which
    // files it under its exact class and not under Movement.
    auto spawn = [&](const char* name) -> EnemyMovement& {
        SceneObject& s = engine.Build(name, [](SceneObject& o) { o.AddComponent<EnemyMovement>(); });
        Modules::Initialize(s);
        return *s.GetComponent<EnemyMovement>();
    };
    EnemyMovement& first = spawn("first");
    EXPECT_EQ(Modules::Get<EnemyMovement>(), &first) << "registered after the scan";
    EnemyMovement& second = spawn("second");
    EXPECT_EQ(Modules::Get<EnemyMovement>(), &second) << "a new registration under the same key";
    second.sceneObject().Destroy();
    engine.Step();
    // The first movement is still alive, but the second took over its key, so destroying the
    // second leaves the key without a module and does not bring the first back.
    EXPECT_EQ(Modules::Get<EnemyMovement>(), nullptr) << "the module under its key is gone";
    EnemyMovement& third = spawn("third");
    EXPECT_EQ(Modules::Get<EnemyMovement>(), &third);

    // The container goes while its modules stay: the level's modules are no longer found.
    ContainerOf(root).Destroy();
    engine.Step();
    EXPECT_EQ(Modules::Get<EnemyMovement>(), nullptr);
    EXPECT_EQ(Modules::Get<Movement>(), nullptr);
}

TEST_F(ModulesTest, GetKeepsItsAnswerThroughSpawnsAndFollowsTheContainersItReads) {
    SceneObject& root = MakeRoot([](SceneObject& r) {
        SceneObject::CreateChild(r, "enemy").AddComponent<EnemyMovement>();
        r.AddComponent<Music>();
    });
    ContainerOf(root).Run();
    Movement* movement = Modules::Get<Movement>();
    ASSERT_NE(movement, nullptr);
    EXPECT_EQ(Modules::Get<Music>(), root.GetComponent<Music>());

    // A spawned character's own container and a group's fill maps Get never reads.
    const auto version = BindingUtility::lookupVersion();
    SceneObject& character = engine.Build("character", [](SceneObject& s) {
        s.AddComponent<LocalModulesContainer>();
        SceneObject::CreateChild(s, "part").AddComponent<Part>();
    });
    // The part is already in the character's container, so that container really was filled while
    // the version stood still.
    ASSERT_EQ(character.GetComponent<LocalModulesContainer>()->TryGetModule<Part>(),
              character.GetChild(0).GetComponent<Part>());
    engine.Build("group", [](SceneObject& s) { s.AddComponent<GroupModulesContainer>(); });
    // The character holds no scene module, so initializing it adds nothing to the level's
    // container either.
    Modules::Initialize(character);
    EXPECT_EQ(BindingUtility::lookupVersion(), version) << "nothing Get reads has changed";
    EXPECT_EQ(Modules::Get<Movement>(), movement);

    // A cross-scene container coming on takes precedence over the level's answer kept before.
    SceneObject& cross = engine.Build("cross", [](SceneObject& o) {
        o.AddComponent<Music>();
        o.AddComponent<CrossSceneContainer>();
    });
    EXPECT_EQ(Modules::Get<Music>(), cross.GetComponent<Music>());
    EXPECT_EQ(Modules::Get<Movement>(), movement) << "still the level's";

    // The cross-scene container destroyed alone: the level's module is found again.
    cross.GetComponent<CrossSceneContainer>()->Destroy();
    engine.Step();
    EXPECT_EQ(Modules::Get<Music>(), root.GetComponent<Music>());
}
