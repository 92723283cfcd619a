/*
 * Exercises the animator as a store of named, typed parameters and as a map from bones to
 * transforms. The tests set values through the animator, step the engine where passing frames
 * matter, and read the results back. A parameter's type is fixed when it is first set or added,
 * and later sets and reads are checked against it. An engine is built before any scene object in
 * each test.
 */
#include <gtest/gtest.h>

#include "Platform/Animation/Animator.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"

using namespace Platform;

TEST(AnimatorTest, TriggersStaySetUntilResetAndAreCounted) {
    Engine engine;
    auto& animator = SceneObject::Create("hero").AddComponent<Animator>();
    EXPECT_FALSE(animator.IsTriggerSet("Throw"));
    animator.SetTrigger("Throw");
    animator.SetTrigger("Throw");
    // Two whole frames pass, so a trigger cleared at the end of a frame would show here.
    engine.StepFrames(2);
    EXPECT_TRUE(animator.IsTriggerSet("Throw")) << "nothing consumes a trigger";
    EXPECT_EQ(animator.triggerCount("Throw"), 2);
    animator.ResetTrigger("Throw");
    EXPECT_FALSE(animator.IsTriggerSet("Throw"));
    // The count is of SetTrigger calls, not of the current state: two sets give 2, and the reset
    // leaves it.
    EXPECT_EQ(animator.triggerCount("Throw"), 2);
    EXPECT_EQ(animator.parameterType("Throw"), AnimatorParameterType::Trigger);
}

TEST(AnimatorTest, ParametersKeepTheTypeTheyWereGiven) {
    Engine engine;
    Log::Quiet(true);
    auto& animator = SceneObject::Create("hero").AddComponent<Animator>();
    animator.SetFloat("Speed", 0.75f);
    animator.SetInteger("Variant", 3);
    animator.SetBool("HaveItems", true);
    // Added without a value, so it exists and reads as false below.
    animator.AddParameter("Dead", AnimatorParameterType::Bool);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.75f);
    EXPECT_EQ(animator.GetInteger("Variant"), 3);
    EXPECT_TRUE(animator.GetBool("HaveItems"));
    EXPECT_TRUE(animator.HasParameter("Dead"));
    EXPECT_FALSE(animator.GetBool("Dead"));

    // A set of the wrong type changes nothing; unknown names read as defaults.
    animator.SetBool("Speed", true);
    animator.SetTrigger("Variant");
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.75f);
    EXPECT_EQ(animator.GetInteger("Variant"), 3);
    EXPECT_EQ(animator.GetFloat("Missing"), 0.f);
    EXPECT_FALSE(animator.HasParameter("Missing"));

    // Names set in turn, each right after the other, reach their own entries and types.
    for (int i = 0; i < 3; ++i) {
        animator.SetFloat("Speed", 0.1f * static_cast<float>(i));
        animator.SetFloat("Speed", 0.2f * static_cast<float>(i));
        animator.SetInteger("Variant", i);
        // Variant is already an integer, so this set is refused and must not disturb the value
        // written just before.
        animator.SetFloat("Variant", 9.f);
    }
    // The last round has i = 2: the second set of Speed wins with 0.2 * 2 = 0.4, and Variant holds
    // 2.
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.4f);
    EXPECT_EQ(animator.GetInteger("Variant"), 2);
    // Reading an integer as a float gives the default, neither 2 nor the refused 9.
    EXPECT_EQ(animator.GetFloat("Variant"), 0.f);
    Log::Quiet(false);
}

TEST(AnimatorTest, BoneTransformsAreTheObjectsRegisteredBelowTheAnimator) {
    Engine engine;
    Log::Quiet(true);
    SceneObject& hero = SceneObject::Create("hero");
    auto& animator = hero.AddComponent<Animator>();
    SceneObject& hips = SceneObject::CreateChild(hero, "hips");
    SceneObject& hand = SceneObject::CreateChild(hips, "hand");
    SceneObject& stranger = SceneObject::Create("stranger");
    EXPECT_FALSE(animator.isHuman());

    animator.SetBoneTransform(HumanBone::Hips, &hips.transform());
    animator.SetBoneTransform(HumanBone::RightHand, &hand.transform());
    // The stranger is a root object, not a descendant of hero, so the lookup below gives null
    // although a transform was set.
    animator.SetBoneTransform(HumanBone::Head, &stranger.transform());
    EXPECT_TRUE(animator.isHuman());
    EXPECT_EQ(animator.GetBoneTransform(HumanBone::RightHand), &hand.transform());
    EXPECT_EQ(animator.GetBoneTransform(HumanBone::Head), nullptr) << "not part of the rig";
    EXPECT_EQ(animator.GetBoneTransform(HumanBone::LeftFoot), nullptr);

    hand.Destroy();
    // Destroy only takes effect as the frame ends, so a step is needed before the bone reads as
    // null. The parent, hips, is untouched.
    engine.Step();
    EXPECT_EQ(animator.GetBoneTransform(HumanBone::RightHand), nullptr);
    EXPECT_EQ(animator.GetBoneTransform(HumanBone::Hips), &hips.transform());
    Log::Quiet(false);
}
