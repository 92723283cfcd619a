#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GameCore/Game/Scripts/Characters/Effects/DamageEffect.h"
#include "GameCore/Game/Scripts/Characters/Effects/IdleAnimation.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"

namespace {

using Game::Characters::Core::Effects::DamageEffect;

TEST(DamageEffectTest, DamageNumbersRoundHalvesToTheEvenNeighbour) {
    const std::pair<float, const char*> cases[] = {
        {2.5f, "-2"},
        {3.5f, "-4"},
        {0.4f, "-0"},
        {0.5f, "-0"},
        {1.5f, "-2"},
        {7.6f, "-8"},
        {12.f, "-12"},
        // Beyond any integer type, and values that are no number: shown, never undefined.
        {1e10f, "-10000000000"},
        {std::numeric_limits<float>::quiet_NaN(), "-0"},
        {std::numeric_limits<float>::infinity(), "-0"},
        {-0.3f, "-0"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(DamageEffect::DamageText(amount), text) << amount;
}

TEST(IdleAnimationTest, TheBobWidensAndFlattensAtTheTopAndReturnsToRestWhenTheWavesCross) {
    Platform::Engine engine;
    auto& o = engine.Build("model", [](Platform::SceneObject&) {});
    o.transform().localPosition({1.f, 2.f, 3.f});
    auto& idle = o.AddComponent<Game::Characters::Core::Fx::IdleAnimation>();
    engine.StepFrames(1);  // the first frame remembers the rest pose
    idle.randomOffset(0.f);

    // t with bounceSpeed 2 at a quarter turn: b = 0.2, the secondary wave 0.2·sin(0.785)·0.2.
    const float t = 0.785398f;
    idle.Apply(t);
    const float h = 0.2f + 0.2f * std::sin(t) * 0.2f;
    EXPECT_NEAR(o.transform().localPosition().y, 2.f + h, 1e-4f);
    EXPECT_NEAR(o.transform().localScale().x, 1.02f, 1e-4f);
    EXPECT_NEAR(o.transform().localScale().y, 1.f - 0.06f, 1e-4f);

    idle.Apply(0.f);
    EXPECT_NEAR(o.transform().localPosition().y, 2.f, 1e-5f);
    EXPECT_NEAR(o.transform().localScale().y, 1.f, 1e-5f);
}

}  // namespace
