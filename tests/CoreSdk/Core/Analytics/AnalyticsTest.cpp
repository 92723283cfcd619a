/*
 * Runs the analytics services on a live engine over a temporary data folder and compares two
 * records: what reached the publisher SDK and what the save file holds. GameRun builds a boot
 * object whose container binds the service into AnalyticsUser, and most tests drive the service
 * through that reference, stepping frames where loading needs time. History flushes the save
 * writer before it reads, so a comparison sees the latest events. The offline service is created
 * directly, with no boot object, and has to leave the SDK untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "CoreSdk/Core/Analytics/AnalyticsInstaller.h"
#include "CoreSdk/Core/Analytics/DebugAnalytics.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/TempDataFolder.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Devices/PublisherSdk.h"
#include "Platform/Saves/SaveFiles.h"

using namespace CoreSdk::Core::Analytics;
using CoreSdk::Core::Modules::CrossSceneContainer;
using CoreSdk::Core::Modules::Modules;
using Platform::Ref;
using Platform::SceneObject;
using Strings = std::vector<std::string>;

namespace {

// Relative to the engine's persistent data path: the save functions take it as it stands, while
// direct file system checks must join it to the test's folder first.
constexpr const char* kHistory = "Saves/App/Analytics.save";

// A component of the boot object that gets the analytics through its Bind member.
class AnalyticsUser : public Platform::Component {
    PLATFORM_OBJECT(AnalyticsUser, Platform::Component)
    Ref<IAnalytics> analytics;
    // The container fills the reference through this table. Without the entry it would stay empty
    // and GameRun::analytics() would have nothing to dereference.
    static void DeclareBinds(Platform::BindTable<AnalyticsUser>& t) { t.Add(&AnalyticsUser::analytics); }
};

// One run of the game: an engine on the test's data folder with the boot's cross-scene
// container, whose installer builds the analytics.
struct GameRun {
    // The SDK's frame count is set before the boot object is built, because the service created
    // there depends on it: with 0 frames the service is already loaded when this constructor
    // returns.
    explicit GameRun(const std::filesystem::path& data, int sdkFrames) : engine(Settings(data)) {
        engine.System<Platform::PublisherSdk>().initializationFrames(sdkFrames);
        SceneObject& boot = engine.Build("boot", [](SceneObject& o) {
            o.AddComponent<CrossSceneContainer>();
            o.AddComponent<DebugAnalyticsInstaller>();
            o.AddComponent<AnalyticsUser>();
        });
        user = Ref<AnalyticsUser>(boot.GetComponent<AnalyticsUser>());
    }
    // Static, so it can be called in the initializer list before any member exists, and by the
    // offline test, which has an engine but no GameRun.
    static Platform::EngineSettings Settings(const std::filesystem::path& data) {
        Platform::EngineSettings s;
        s.persistentDataPath = data;
        return s;
    }
    // Dereferences without a check, so the binding must have taken place. The first test asserts
    // that before it calls this.
    IAnalytics& analytics() { return *user->analytics; }
    Platform::PublisherSdk& sdk() { return engine.System<Platform::PublisherSdk>(); }

    // Declared before the reference, so it is constructed first and destroyed last: the reference
    // into the boot object is released while the engine still exists.
    Platform::Engine engine;
    Ref<AnalyticsUser> user;
};

// The history on disk, once the save writer has let every pending write through.
Strings History(const char* key) {
    // The result of the flush is not looked at here. A write that failed shows up as a list that
    // differs from the expected one.
    Platform::SaveFiles::Flush();
    return Platform::SaveFiles::LoadDirect<Strings>(key, {}, kHistory);
}

}  // namespace

TEST(AnalyticsTest, InstalledUnderItsInterfaceAndLoadedOnceTheSdkIsInitialised) {
    TestSupport::TempDataFolder data;
    // Three SDK frames leave a gap in which the handler can be connected. With 0 the service would
    // load inside the constructor and loadedCount would stay 0.
    GameRun run(data.path(), 3);
    ASSERT_TRUE(run.user->analytics) << "bound by the cross-scene container";
    EXPECT_EQ(Modules::Get<IAnalytics>(), run.user->analytics.get());
    int loadedCount = 0;
    run.analytics().loaded.On([&] { ++loadedCount; });

    EXPECT_FALSE(run.analytics().isLoaded());
    // The limit of 10 frames turns a service that never loads into a failed expectation instead of
    // an endless loop.
    EXPECT_TRUE(run.engine.StepUntil([&] { return run.analytics().isLoaded(); }, 10));
    EXPECT_EQ(loadedCount, 1);
    EXPECT_EQ(run.sdk().checkpoints(), Strings{"FirstLaunch"}) << "sent as the service loads";
    run.engine.StepFrames(5);
    EXPECT_EQ(loadedCount, 1);
}

TEST(AnalyticsTest, DesignEventsAreSentAndKeptInOrderRepeatsIncluded) {
    TestSupport::TempDataFolder data;
    GameRun run(data.path(), 0);
    IAnalytics& a = run.analytics();
    a.SendDesignEvent("Level01:Complete");
    // The second argument goes in front, joined by an underscore: "Wave_2_Completed" with
    // "Level01" is sent as "Level01_Wave_2_Completed".
    a.SendEvent("Wave_2_Completed", "Level01");
    a.SendDesignEvent("Level01:Complete");

    const Strings expected{"Level01:Complete", "Level01_Wave_2_Completed", "Level01:Complete"};
    EXPECT_EQ(run.sdk().designEvents(), expected);
    EXPECT_EQ(History("Design"), expected);
}

// The history lives in a real file: a second run on the same data folder sends neither
// "FirstLaunch" nor any checkpoint the first run sent, while design events keep adding up.
TEST(AnalyticsTest, ACheckpointReachesTheSdkOncePerInstallAcrossRuns) {
    TestSupport::TempDataFolder data;
    {
        // The braces end the first run, engine included, before the second one opens the same
        // folder.
        GameRun first(data.path(), 1);
        first.engine.StepUntil([&] { return first.analytics().isLoaded(); }, 10);
        first.analytics().SendCheckpoint("Level01_Started");
        first.analytics().SendCheckpoint("Level01_Started");
        first.analytics().SendDesignEvent("Level01:Failed");
        EXPECT_EQ(first.sdk().checkpoints(), (Strings{"FirstLaunch", "Level01_Started"}));
        EXPECT_EQ(History("Checkpoint"), (Strings{"FirstLaunch", "Level01_Started"}));
    }
    ASSERT_TRUE(std::filesystem::exists(data.path() / kHistory));
    {
        GameRun second(data.path(), 0);
        ASSERT_TRUE(second.analytics().isLoaded()) << "an SDK initialised already loads it at once";
        second.analytics().SendCheckpoint("Level01_Started");
        second.analytics().SendCheckpoint("Level01_Completed");
        second.analytics().SendDesignEvent("Level01:Complete");
        // This run's SDK starts with an empty record. "FirstLaunch" and "Level01_Started" are in
        // the history already, so of all the checkpoints only "Level01_Completed" arrives, while
        // the history grows to three.
        EXPECT_EQ(second.sdk().checkpoints(), Strings{"Level01_Completed"});
        EXPECT_EQ(History("Checkpoint"), (Strings{"FirstLaunch", "Level01_Started", "Level01_Completed"}));
        EXPECT_EQ(History("Design"), (Strings{"Level01:Failed", "Level01:Complete"}));
    }
}

TEST(AnalyticsTest, AHistoryThatCannotBeWrittenIsReportedAndStillSendsACheckpointOncePerRun) {
    TestSupport::TempDataFolder data;
    // A file where the history's folder should be: every write of the history fails.
    std::filesystem::create_directories(data.path() / "Saves");
    // The temporary stream closes at the end of the statement, so the blocking file is in place
    // before the engine starts.
    std::ofstream(data.path() / "Saves/App") << "in the way";
    // The log counters are shared by the whole process. Errors left by earlier tests would
    // otherwise add to the single one expected below.
    Platform::Log::ResetCounters();
    Platform::Log::Quiet(true);
    {
        GameRun run(data.path(), 0);
        run.analytics().SendCheckpoint("Tutorial_Move_Start");
        run.analytics().SendCheckpoint("Tutorial_Move_Start");
        run.analytics().SendDesignEvent("Perks_Speed_Select");
        run.engine.StepFrames(10);
        EXPECT_FALSE(Platform::SaveFiles::Flush());

        // The repeated checkpoint is dropped although nothing reached the disk, so the check for
        // repeats cannot depend on a successful write.
        EXPECT_EQ(run.sdk().checkpoints(), (Strings{"FirstLaunch", "Tutorial_Move_Start"}));
        EXPECT_EQ(run.sdk().designEvents(), Strings{"Perks_Speed_Select"});
        EXPECT_EQ(Platform::Log::errorCount(), 1) << "reported once, however often it is retried";
        EXPECT_EQ(Platform::SaveFiles::failedFiles(),
                  Strings{(data.path() / kHistory).lexically_normal().string()})
            << "named among the lost saves";
    }
    // Lifted only after the run's scope has closed, so that errors logged while the engine shuts
    // down are muted too.
    Platform::Log::Quiet(false);
}

// A write that fails once (a full disk that then frees some room) loses nothing: the writer keeps
// the history in memory, retries it, and the next write carries every event.
TEST(AnalyticsTest, AHistoryWriteThatFailsOnceIsRetriedAndLosesNoEvent) {
    TestSupport::TempDataFolder data;
    const std::filesystem::path app = data.path() / "Saves/App";
    GameRun run(data.path(), 0);
    run.analytics().SendDesignEvent("a");
    // This first write has to succeed: it creates the folder that is renamed next, and the rename
    // would throw if the folder were missing.
    ASSERT_EQ(History("Design"), Strings{"a"});

    // Moving the folder keeps "a" on disk under another name, and the plain file left in its place
    // makes the next write fail.
    std::filesystem::rename(app, data.path() / "away");
    std::ofstream(app) << "in the way";
    Platform::Log::Quiet(true);
    run.analytics().SendDesignEvent("b");
    run.analytics().SendCheckpoint("Level1_Started");
    EXPECT_FALSE(Platform::SaveFiles::Flush());
    Platform::Log::Quiet(false);
    // The blocking file has to go first, since the folder cannot take its name back while a file
    // holds it.
    std::filesystem::remove(app);
    std::filesystem::rename(data.path() / "away", app);

    run.analytics().SendDesignEvent("c");
    // "a" was on disk before the failure, "b" was held only in memory during it, and "c" came
    // after the folder's return. All three appear, in the order they were sent.
    EXPECT_EQ(History("Design"), (Strings{"a", "b", "c"}));
    EXPECT_EQ(History("Checkpoint"), (Strings{"FirstLaunch", "Level1_Started"}));
    EXPECT_EQ(Platform::SaveFiles::failedFiles(), Strings{});
}

// As with every save file, a folder in the history's place is moved aside, and the history kept.
TEST(AnalyticsTest, AFolderInPlaceOfTheHistoryIsMovedAsideAndTheHistoryKept) {
    TestSupport::TempDataFolder data;
    // The inner folder "kept" serves as a marker: finding it under the ".corrupt" name shows that
    // the content was moved and not deleted.
    std::filesystem::create_directories(data.path() / kHistory / "kept");
    Platform::Log::Quiet(true);
    GameRun run(data.path(), 0);
    Platform::Log::Quiet(false);
    run.analytics().SendDesignEvent("a");
    EXPECT_EQ(History("Design"), Strings{"a"});
    EXPECT_EQ(History("Checkpoint"), Strings{"FirstLaunch"});
    EXPECT_TRUE(std::filesystem::exists(data.path() / (std::string(kHistory) + ".corrupt") / "kept"));
}

TEST(AnalyticsTest, TheOfflineServiceLoadsLateKeepsDesignEventsPendingAndCheckpointsOnce) {
    TestSupport::TempDataFolder data;
    Platform::Engine engine(GameRun::Settings(data.path()));
    auto analytics = std::make_shared<DebugAnalytics>();
    // The two steps bracket the load delay: not loaded after 3.4 seconds, loaded after 3.6.
    engine.StepSeconds(3.4);
    EXPECT_FALSE(analytics->isLoaded());
    engine.StepSeconds(0.2);
    EXPECT_TRUE(analytics->isLoaded());

    analytics->SendDesignEvent("a");
    analytics->SendCheckpoint("c");
    analytics->SendCheckpoint("c");
    // Design events wait in memory until SaveEvents is called, whereas a checkpoint is readable
    // from the file straight after it is sent.
    EXPECT_EQ(analytics->pending("Design"), Strings{"a"});
    EXPECT_EQ(Platform::SaveFiles::LoadDirect<Strings>("Checkpoint", {}, DebugAnalytics::SavePath),
              Strings{"c"});
    analytics->SaveEvents("Design");
    EXPECT_TRUE(analytics->pending("Design").empty());
    EXPECT_EQ(Platform::SaveFiles::LoadDirect<Strings>("Design", {}, DebugAnalytics::SavePath), Strings{"a"});
    EXPECT_TRUE(engine.System<Platform::PublisherSdk>().events().empty()) << "nothing reaches the SDK";

    // A service dropped before its delayed load is not touched by it.
    auto dropped = std::make_shared<DebugAnalytics>();
    // Drops the only reference, so the service is destroyed with its load still ahead. The 4.0
    // seconds that follow run past that moment, and a callback still pointing at the service would
    // fire there.
    dropped.reset();
    engine.StepSeconds(4.0);
}
