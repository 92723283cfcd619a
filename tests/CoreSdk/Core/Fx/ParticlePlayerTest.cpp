/*
 * These tests follow a particle burst that is lent to a level-wide player while it plays. Playing
 * the effect takes the burst out of its character so that it stays put in the world, and after the
 * system's duration the player puts it back at its old local placement. The fixture builds the
 * level and runs its module container, which has to happen before the first play. The tests then
 * disturb the loan by playing again, killing tweens or destroying the parent, and the last one
 * checks the transform snapshot by itself.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Api/TransformSnapshot.h"
#include "CoreSdk/Core/Fx/Effects/ParticleEffect.h"
#include "CoreSdk/Core/Fx/ParticlePlayer.h"
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"
#include "Platform/Core/Engine.h"
#include "Platform/Tweening/Tweens.h"

using Marvek::Core::Fx::ParticlePlayer;
using Marvek::Core::Fx::Effects::ParticleEffect;
using Platform::Ref;
using Platform::SceneObject;

namespace {

class ParticlePlayerTest : public ::testing::Test {
protected:
    // A level with a particle player and a character at (10, 0, 0) carrying a one-second burst
    // at local (0, 2, 0).
    void SetUp() override {
        level = &engine.Build("level", [](SceneObject& root) {
            auto& c = root.AddComponent<CoreSdk::Core::Modules::SceneModulesContainer>();
            // Automatic running is off so that the modules start at the explicit Run below, once
            // the whole hierarchy is built.
            c._autoRun = false;
            c._scope = {Ref<Platform::Transform>(&root.transform())};
            root.AddComponent<ParticlePlayer>();
            auto& character = SceneObject::CreateChild(root, "character");
            character.transform().localPosition({10.f, 0.f, 0.f});
            auto& burst = SceneObject::CreateChild(character, "burst");
            burst.transform().localPosition({0.f, 2.f, 0.f});
            auto& system = burst.AddComponent<Platform::ParticleSystem>();
            system.main().duration = 1.f;
            system.main().loop = false;
            // The burst must be silent until the effect plays it, or isPlaying would prove
            // nothing.
            system.main().playOnAwake = false;
            // Makes the effect hand the burst to the level's player; the rest of the fixture
            // depends on this.
            burst.AddComponent<ParticleEffect>()._playByPlayer = true;
        });
        level->GetComponent<CoreSdk::Core::Modules::SceneModulesContainer>()->Run();
        character = &level->GetChild(0);
        // Held as a Ref and not as a raw pointer because some tests destroy the burst and then ask
        // whether it is gone.
        burst = Ref<SceneObject>(&character->GetChild(0));
    }
    // Looks the component up through the burst, so it may only be called while the burst is alive.
    ParticleEffect& effect() { return *burst->GetComponent<ParticleEffect>(); }
    ParticlePlayer& player() { return *level->GetComponent<ParticlePlayer>(); }

    Platform::Engine engine;
    SceneObject* level = nullptr;
    SceneObject* character = nullptr;
    Ref<SceneObject> burst;
};

}  // namespace

TEST_F(ParticlePlayerTest, BurstStaysWhereItStartedAndComesBackAfterItsDuration) {
    effect().Play();
    EXPECT_EQ(burst->parent(), nullptr);
    EXPECT_TRUE(burst->GetComponent<Platform::ParticleSystem>()->isPlaying());
    character->transform().position({20.f, 0.f, 0.f});
    // The start position is the character's (10, 0, 0) plus the local (0, 2, 0). Moving the
    // character to x = 20 must not carry the burst along.
    EXPECT_EQ(burst->transform().position(), glm::vec3(10.f, 2.f, 0.f));
    engine.StepSeconds(0.9);
    EXPECT_EQ(burst->parent(), nullptr);
    // The total is now 1.05 s, just past the duration of 1 s.
    engine.StepSeconds(0.15);
    EXPECT_EQ(burst->parent(), character);
    // It is the local placement that is restored, so the burst ends up beside the character's new
    // position and not where it was left.
    EXPECT_EQ(burst->transform().localPosition(), glm::vec3(0.f, 2.f, 0.f));
    EXPECT_EQ(player().detachedCount(), 0u);
}

TEST_F(ParticlePlayerTest, ASecondPlayWhileAwayIsNotCutShortByTheFirst) {
    effect().Play();
    engine.StepSeconds(0.6);
    effect().Play();
    // This is 1.2 s after the first play, whose put-back was due at 1.0 s, but only 0.6 s after
    // the second, due at 1.6 s.
    engine.StepSeconds(0.6);
    EXPECT_EQ(burst->parent(), nullptr) << "the first put-back was dropped";
    engine.StepSeconds(0.5);
    EXPECT_EQ(burst->parent(), character);
    // The second play began while the burst was detached. A placement recorded at that moment
    // would give (10, 2, 0) here.
    EXPECT_EQ(burst->transform().localPosition(), glm::vec3(0.f, 2.f, 0.f)) << "back to its first placement";
}

TEST_F(ParticlePlayerTest, ABurstGoesBackWhenTheLevelsTweensAreKilledAndDiesWithTheLevel) {
    effect().Play();
    engine.StepSeconds(0.3);
    // The timed put-back can no longer fire after this, so the burst has to return by another way
    // within one step.
    Platform::Tweening::Tweens::KillAll();  // the despawn's first step
    engine.Step();
    EXPECT_EQ(burst->parent(), character) << "not left outside the level";
    // Back under the character, the burst is part of the level again and is destroyed with it.
    level->Destroy();
    engine.Step();
    EXPECT_FALSE(burst);
}

TEST_F(ParticlePlayerTest, ABurstWhoseParentIsDestroyedGoesWithIt) {
    effect().Play();
    engine.StepSeconds(0.3);
    // The burst is detached at this point, so destroying the character does not reach it through
    // the hierarchy.
    character->Destroy();
    engine.Step();
    engine.Step();
    EXPECT_FALSE(burst) << "no orphan at the scene root";
}

TEST_F(ParticlePlayerTest, WithoutAParticlePlayerTheBurstPlaysInPlace) {
    level->GetComponent<CoreSdk::Core::Modules::SceneModulesContainer>()->Destroy();
    engine.Step();
    // An assertion that ends the test, because with a container still registered the checks below
    // would exercise the other path.
    ASSERT_EQ(CoreSdk::Core::Modules::SceneModulesContainer::instance(), nullptr);
    effect().Play();
    EXPECT_EQ(burst->parent(), character);
    EXPECT_TRUE(burst->GetComponent<Platform::ParticleSystem>()->isPlaying());
}

TEST(TransformSnapshotTest, PutsATransformBackUnderItsParentUnlessTheParentIsGone) {
    Platform::Engine engine;
    SceneObject& parent = engine.Build("parent", [](SceneObject& p) {
        p.transform().localPosition({1.f, 0.f, 0.f});
        auto& child = SceneObject::CreateChild(p, "child");
        child.transform().localPosition({0.f, 1.f, 0.f});
        child.transform().localScale(glm::vec3(2.f));
    });
    SceneObject& child = parent.GetChild(0);
    const CoreSdk::Core::Api::TransformSnapshot snapshot(child.transform());
    // The position is in world space: the parent's (1, 0, 0) plus the child's (0, 1, 0).
    EXPECT_EQ(snapshot.position(), glm::vec3(1.f, 1.f, 0.f));
    child.SetParent(nullptr);
    // Position and scale are both changed, so each has to be restored for the checks after Apply
    // to hold.
    child.transform().position({5.f, 5.f, 5.f});
    child.transform().localScale(glm::vec3(1.f));
    EXPECT_TRUE(snapshot.Apply(child.transform()));
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(child.transform().localPosition(), glm::vec3(0.f, 1.f, 0.f));
    EXPECT_EQ(child.transform().localScale(), glm::vec3(2.f));

    const CoreSdk::Core::Api::TransformSnapshot again(child.transform());
    // Detached before the parent is destroyed, otherwise the child would go with it and there
    // would be nothing to apply the snapshot to.
    child.SetParent(nullptr);
    parent.Destroy();
    engine.Step();
    EXPECT_TRUE(again.parentLost());
    // A false result means the child was not put back, and it stays without a parent.
    EXPECT_FALSE(again.Apply(child.transform()));
    EXPECT_EQ(child.parent(), nullptr);
}
