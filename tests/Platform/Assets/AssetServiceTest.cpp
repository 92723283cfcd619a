// GCC 12 reports a false -Warray-bounds inside nlohmann-json's parent tracking (JSON_DIAGNOSTICS)
// in optimised builds, wherever JSON is parsed or built from strings.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif

#include "Platform/Assets/AssetService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Platform/Core/Log.h"

using namespace Platform;

namespace {

// Gives each test a fresh engine with one known template, a `Crate` holding a single child `Lid`.
// The log is quiet during a test and restored afterwards, so the setting does not leak into
// others.
class AssetServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Quiet(true);
        engine.templates().Register("Crate",
                                    [](SceneObject& root) { SceneObject::CreateChild(root, "Lid"); });
    }
    void TearDown() override { Log::Quiet(false); }

    Engine engine;
    AssetService& assets = engine.System<AssetService>();
};

TEST_F(AssetServiceTest, InitialisationFinishesAfterItsFrames) {
    for (int frames : {0, 1, 3}) {
        SCOPED_TRACE(frames);
        // Each case has its own engine, so the frame count starts at zero and can be compared
        // directly with `frames`.
        Engine e;
        AssetService& service = e.System<AssetService>();
        service.initializationFrames(frames);
        Task<void> first = service.Initialize();
        Task<void> second;
        if (frames > 0) {
            // With 3 frames, two steps leave the service unfinished and the third completes it.
            // The second call, made after two frames, ends on that same step, so joining does not
            // start the count again.
            e.StepFrames(frames - 1);
            EXPECT_FALSE(service.initialized());
            EXPECT_FALSE(first.IsCompleted());
            second = service.Initialize();  // joins the running one
            e.Step();
            EXPECT_TRUE(second.IsCompleted());
        }
        EXPECT_TRUE(service.initialized());
        EXPECT_TRUE(first.IsCompleted());
        // With 0 frames no step was made at all: the service was ready within the call.
        EXPECT_EQ(e.time().frameCount, frames);
        EXPECT_TRUE(service.Initialize().IsCompleted());  // once done, at once
    }
}

TEST_F(AssetServiceTest, ALoadAnswersTheLiveTemplateOnALaterFrame) {
    // With zero frames the initialisation is over before the load is asked, so the one step below
    // is the load's own.
    assets.initializationFrames(0);
    assets.Initialize().Forget();
    Task<Ref<SceneObject>> load = assets.LoadTemplateAsync(TemplateRef("Crate"));
    EXPECT_FALSE(load.IsCompleted());  // never within the call
    engine.Step();
    ASSERT_TRUE(load.IsCompleted());
    const Ref<SceneObject> crate = load.Result();
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate.get(), engine.templates().Get("Crate"));

    // It is the template itself: flags set on it reach later copies.
    crate->GetChild(0).SetActive(false);
    SceneObject& copy = Instantiate(*crate);
    EXPECT_EQ(copy.name(), "Crate");
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_FALSE(copy.GetChild(0).activeSelf());
}

TEST_F(AssetServiceTest, AnUnknownOrEmptyReferenceAnswersAnEmptyRef) {
    // Nobody calls `Initialize` here; the load brings the service up itself, which costs no extra
    // frame at this setting.
    assets.initializationFrames(0);
    for (const char* name : {"Missing", ""}) {
        SCOPED_TRACE(name);
        Task<Ref<SceneObject>> load = assets.LoadTemplateAsync(TemplateRef(name));
        engine.Step();
        ASSERT_TRUE(load.IsCompleted());
        // A missing template is an ordinary answer, not an exception, so callers have to test the
        // reference before using it.
        EXPECT_FALSE(load.IsFaulted());
        EXPECT_FALSE(load.Result());
    }
}

// The template reference is taken by value, so it lives in the coroutine across the waits; the
// service is only referenced and must outlive the task. The level must be registered, as the
// loaded root is dereferenced at once.
Task<long> Boot(AssetService& assets, TemplateRef level) {
    co_await assets.Initialize();
    const Ref<SceneObject> root = co_await assets.LoadTemplateAsync(level);
    Instantiate(*root);
    co_return Time::frameCount();
}

TEST_F(AssetServiceTest, ABootWaitsOneFrameForTheServiceAndOneForTheLoad) {
    Task<long> boot = Boot(assets, TemplateRef("Crate"));
    engine.StepFrames(3);
    ASSERT_TRUE(boot.IsCompleted());
    // One more frame is stepped than needed. The result is the frame on which the boot ended: 1
    // for the initialisation plus 1 for the load.
    EXPECT_EQ(boot.Result(), 2);

    // A load asked before anyone initialised the service waits for the initialisation too.
    Engine e;
    e.templates().Register("Crate", [](SceneObject&) {});
    Task<Ref<SceneObject>> early = e.System<AssetService>().LoadTemplateAsync(TemplateRef("Crate"));
    e.Step();
    EXPECT_FALSE(early.IsCompleted());
    e.Step();
    EXPECT_TRUE(early.IsCompleted());
    EXPECT_TRUE(early.Result());
}

TEST(TemplateRefTest, IsAPlainStringInJson) {
    EXPECT_EQ(nlohmann::json(TemplateRef("Level_1")).dump(), R"("Level_1")");
    const auto asset =
        nlohmann::json::parse(R"({"level":"Level_2","none":null,"number":3,"object":{"name":"x"}})");
    EXPECT_EQ(asset.at("level").get<TemplateRef>(), TemplateRef("Level_2"));
    // Null is accepted as an empty reference, unlike a number or an object.
    EXPECT_TRUE(asset.at("none").get<TemplateRef>().empty());
    for (const char* bad : {"number", "object"}) {
        SCOPED_TRACE(bad);
        try {
            (void)asset.at(bad).get<TemplateRef>();
            // Reached only if the conversion did not throw.
            ADD_FAILURE() << "accepted";
        } catch (const nlohmann::json::type_error& e) {
            // The message must name the place of the bad value, such as `/number`, so a mistake in
            // a large asset can be found.
            EXPECT_NE(std::string(e.what()).find(std::string("/") + bad), std::string::npos) << e.what();
        }
    }
}

}  // namespace
