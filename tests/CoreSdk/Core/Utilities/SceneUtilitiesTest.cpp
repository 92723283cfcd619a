/*
 * Runs small scene helpers in an engine and checks the object, frame rate, transform or video they
 * act on. Where a component acts on creation, Engine::Build fills in its fields in a callback, so
 * that they are set before it starts. The transform link and the video loop are checked after
 * stepped frames.
 */
#include <gtest/gtest.h>

#include "CoreSdk/Core/Utilities/ActiveStatusLink.h"
#include "CoreSdk/Core/Utilities/TargetFrameRateSetter.h"
#include "CoreSdk/Core/Utilities/TransformLinker.h"
#include "CoreSdk/Core/Videos/VideoLoop.h"
#include "Platform/Application/Application.h"
#include "Platform/Core/Engine.h"
#include "Platform/Rendering/VideoPlayer.h"

using namespace CoreSdk::Core::Utilities;
using CoreSdk::Core::Videos::VideoLoop;
using Platform::Engine;
using Platform::SceneObject;

TEST(SceneUtilitiesTest, ActiveLinkFollowsItsOwnObjectAndFrameRateIsSetWhenCreated) {
    Engine engine;
    SceneObject& linked = SceneObject::Create("linked");
    // Off beforehand, so that the switch-on at creation can be seen.
    linked.SetActive(false);
    SceneObject& owner = engine.Build("owner", [&](SceneObject& o) {
        o.AddComponent<ActiveStatusLink>()._linkedObject = &linked;
        o.AddComponent<TargetFrameRateSetter>()._frameRate = 30;
    });
    EXPECT_TRUE(linked.activeSelf());
    EXPECT_EQ(Platform::Application::targetFrameRate(), 30);
    owner.SetActive(false);
    EXPECT_FALSE(linked.activeSelf());
    owner.SetActive(true);
    EXPECT_TRUE(linked.activeSelf());
    linked.Destroy();
    engine.Step();
    // No expectation follows: the test passes if this call returns although the link's object is
    // destroyed.
    owner.SetActive(false);  // the linked object is gone: nothing to switch
}

TEST(SceneUtilitiesTest, TransformLinkerCopiesWorldPlacementAndLocalScaleAfterTheFrame) {
    Engine engine;
    SceneObject& parent = SceneObject::Create("parent");
    parent.transform().localScale({2.f, 2.f, 2.f});
    SceneObject& target = SceneObject::CreateChild(parent, "target");
    target.transform().localPosition({1.f, 0.f, 0.f});
    target.transform().localEulerAngles({0.f, 90.f, 0.f});
    target.transform().localScale({3.f, 3.f, 3.f});
    SceneObject& follower = SceneObject::Create("follower");
    follower.AddComponent<TransformLinker>()._target = &target.transform();
    engine.Step();
    const glm::vec3 position = follower.transform().position();
    // The parent's scale of 2 takes the target's local x of 1 to world x 2; a copied local
    // position would give 1.
    EXPECT_NEAR(position.x, 2.f, 1e-5f);
    EXPECT_NEAR(glm::dot(follower.transform().rotation(), target.transform().rotation()), 1.f, 1e-5f);
    // The target's world scale would be 2 * 3 = 6.
    EXPECT_EQ(follower.transform().localScale(), glm::vec3(3.f)) << "the local scale, not the world scale";
}

TEST(SceneUtilitiesTest, VideoLoopPlaysAgainAtEachEndWhileSwitchedOn) {
    Engine engine;
    SceneObject& o = engine.Build("video", [](SceneObject& v) {
        auto& player = v.AddComponent<Platform::VideoPlayer>();
        player.length(0.5);
        v.AddComponent<VideoLoop>();
    });
    auto& player = *o.GetComponent<Platform::VideoPlayer>();
    engine.Step();
    EXPECT_TRUE(player.isPrepared()) << "prepared when created";
    player.Play();
    // The ends fall near 0.5 s and 1.0 s, so still playing at 1.3 s takes two restarts.
    engine.StepSeconds(1.3f);
    EXPECT_TRUE(player.isPlaying()) << "restarted at each end";

    o.GetComponent<VideoLoop>()->enabled(false);
    // Longer than the whole 0.5 s video, so an end is reached wherever playback stood.
    engine.StepSeconds(0.6f);
    EXPECT_FALSE(player.isPlaying()) << "switched off: the video stops at its end";
}
