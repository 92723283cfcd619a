/*
 * Runs the asset loader against an engine whose template registry and asset service are set up in
 * code. A request returns a task that stays incomplete until the engine is stepped, unless the
 * template is already cached, so the tests use a helper that steps frames and then reads the
 * result. A component on the registered template records its own creation hooks, and from that
 * record the tests infer where and in what state the copy was made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreSdk/Engine/AssetLoader.h"
#include "Platform/Assets/AssetService.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"

using CoreSdk::Engine::AssetLoader;
using Platform::Ref;
using Platform::SceneObject;
using Platform::TemplateRef;

namespace {

// Records its creation hooks and where its object was at its creation.
class Hooks : public Platform::Component {
    PLATFORM_OBJECT(Hooks, Platform::Component)
    std::vector<std::string> calls;
    // Starts true, so the false that a test expects can only come from an Awake that ran without a
    // parent.
    bool hadParentAtAwake = true;

protected:
    void Awake() override {
        calls.push_back("Awake");
        hadParentAtAwake = sceneObject().parent() != nullptr;
    }
    void OnEnable() override { calls.push_back("OnEnable"); }
    void OnDisable() override { calls.push_back("OnDisable"); }
};

class AssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.templates().Register("Level", [](SceneObject& o) {
            o.AddComponent<Hooks>();
            // The offset shows whether a spawn resets the local position: a copy placed under a
            // parent must read 0, not 5.
            o.transform().localPosition({5.f, 0.f, 0.f});
        });
        engine.System<Platform::AssetService>().initializationFrames(0);
    }
    template <class T>
    T Await(Platform::Task<T>& task) {
        // The limit of 20 keeps a task that never completes from hanging the test. The check is
        // non-fatal because a fatal one cannot be used in a function that returns a value.
        EXPECT_TRUE(engine.StepUntil([&task] { return task.IsCompleted(); }, 20));
        return task.Result();
    }

    Platform::Engine engine;
};

TEST_F(AssetLoaderTest, ASpawnUnderAParentIsCreatedAtTheOriginAndThenPlaced) {
    // The level template copy is created live outside the switched-off level root, so its
    // creation hooks (and any container that runs by itself) run during the preparation.
    SceneObject& slot = SceneObject::Create("slot");
    // Because the slot is inactive, putting the copy under it switches the copy off, which gives
    // the trailing OnDisable expected below.
    slot.SetActive(false);
    Platform::Task<Ref<SceneObject>> spawn = AssetLoader::Spawn(TemplateRef("Level"), slot.transform());
    Ref<SceneObject> level = Await(spawn);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->parent(), &slot);
    EXPECT_EQ(level->transform().localPosition(), glm::vec3(0.f));
    const Hooks* hooks = level->GetComponent<Hooks>();
    EXPECT_EQ(hooks->calls, (std::vector<std::string>{"Awake", "OnEnable", "OnDisable"}));
    EXPECT_FALSE(hooks->hadParentAtAwake);
}

TEST_F(AssetLoaderTest, ALoadedTemplateIsCachedAndAnUnknownOneIsNot) {
    Platform::Task<Ref<SceneObject>> first = AssetLoader::GetAssetTemplate(TemplateRef("Level"));
    EXPECT_FALSE(first.IsCompleted());
    const Ref<SceneObject> level = Await(first);
    EXPECT_EQ(level.get(), engine.templates().Get("Level"));
    // Cached: at once.
    Platform::Task<Ref<SceneObject>> again = AssetLoader::GetAssetTemplate(TemplateRef("Level"));
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), level);
    // The cache is read through a static call, so a count of 1 also requires that nothing from an
    // earlier test is left in it.
    EXPECT_EQ(AssetLoader::loadedAssets().size(), 1u);

    Platform::Log::Quiet(true);
    Platform::Task<Ref<SceneObject>> missing = AssetLoader::Spawn(TemplateRef("Later"));
    // A miss completes with an empty reference. Had it been cached, the spawn after the late
    // registration would come back empty too.
    EXPECT_FALSE(Await(missing));
    Platform::Log::Quiet(false);
    engine.templates().Register("Later", [](SceneObject&) {});
    Platform::Task<Ref<SceneObject>> later = AssetLoader::Spawn(TemplateRef("Later"));
    EXPECT_TRUE(Await(later));
}

TEST_F(AssetLoaderTest, TheLoadCallbackSeesTheTemplateBeforeTheCopyIsMade) {
    bool sawTemplate = false;
    AssetLoader::ObjectCallback switchOff = [&sawTemplate](SceneObject& t) {
        sawTemplate = !t.scene()->live();
        // This switches off the template itself, so the copy starts inactive and none of its hooks
        // run.
        t.SetActive(false);
    };
    Platform::Task<Ref<SceneObject>> spawn = AssetLoader::Spawn(TemplateRef("Level"), std::move(switchOff));
    Ref<SceneObject> copy = Await(spawn);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(sawTemplate);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(copy->GetComponent<Hooks>()->calls.empty());
}

}  // namespace
