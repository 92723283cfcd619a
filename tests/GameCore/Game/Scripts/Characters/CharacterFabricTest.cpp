#include <gtest/gtest.h>

#include <stdexcept>

#include "CharacterFixture.h"
#include "Platform/Core/Log.h"

namespace CharacterTesting {
namespace {

using CharacterFabricTest = CharacterFixture;

TEST_F(CharacterFabricTest, CharactersComeFromTheirPoolReadiedAndGoBackSwitchedOff) {
    Build({Kind("Grunt"), Kind("Brute", 30.f)}, {}, 2);
    EXPECT_TRUE(fabric->Contains("Grunt"));
    EXPECT_FALSE(fabric->Contains("Ghost"));
    EXPECT_EQ(fabrics->Get<Chars::Character>("Ghost"), nullptr);

    Chars::Character& grunt = Spawn("Grunt");
    EXPECT_TRUE(grunt.sceneObject().activeInHierarchy());
    ASSERT_TRUE(grunt.healthModule);  // bound by its own container when first switched on
    // Damage of 100 against 10 health makes sure the character is dead when it goes back, so the
    // later checks prove a real reset.
    grunt.healthModule->Damage(100.f);
    ASSERT_TRUE(grunt.healthModule->isDead());

    fabrics->Return<Chars::Character>(grunt.id(), &grunt);
    EXPECT_FALSE(grunt.sceneObject().activeSelf());
    EXPECT_EQ(grunt.transform().parent(), &fabric->transform());

    // The oldest idle one comes back first; each life starts at full health, alive.
    Chars::Character& a = Spawn("Grunt");
    // With two grunts pooled, the first spawn leaves one idle and the return queues grunt behind
    // it. So a is the untouched one, b is grunt again, and c has to be new.
    Chars::Character& b = Spawn("Grunt");
    Chars::Character& c = Spawn("Grunt");  // the pool ran dry: one more is made
    EXPECT_NE(&a, &grunt);
    EXPECT_EQ(&b, &grunt);
    EXPECT_NE(&c, &a);
    EXPECT_NE(&c, &b);
    EXPECT_FALSE(b.healthModule->isDead());
    EXPECT_FLOAT_EQ(b.healthModule->amount(), 10.f);
    EXPECT_FLOAT_EQ(Spawn("Brute").healthModule->amount(), 30.f);
}

// A character's first activation (its container binding its modules, what its parts build) is done
// by the fabric's warm-up, not in the frame of play that first takes it.
TEST_F(CharacterFabricTest, PooledCharactersAreActivatedOnceBeforeTheyAreTaken) {
    Build({Kind("Grunt")}, {}, 2);
    int idle = 0;
    for (const auto& child : fabric->sceneObject().children()) {
        auto* character = child ? child->GetComponent<Chars::Character>() : nullptr;
        if (!character) continue;
        ++idle;
        EXPECT_FALSE(child->activeSelf());
        EXPECT_TRUE(character->healthModule) << "bound while still idle";
    }
    EXPECT_EQ(idle, 2);
    Chars::Character& grunt = Spawn("Grunt");
    EXPECT_EQ(grunt.transform().parent(), &fabric->transform()) << "taken from where it waited";
}

TEST_F(CharacterFabricTest, ACharacterOfAnotherFabricIsLeftAlone) {
    Build({Kind("Grunt")});
    // Built from the same parts but directly through the engine, so the fabric has no record of it
    // and must neither switch it off nor move it under itself.
    SceneObject& stray = engine.Build("Stray", [](SceneObject& r) { BuildCharacter(r, 5.f); });
    auto* character = stray.GetComponent<Chars::Character>();
    fabric->Return(character);
    EXPECT_TRUE(stray.activeSelf());
    EXPECT_EQ(stray.transform().parent(), nullptr);
}

TEST_F(CharacterFabricTest, ARepeatedIdIsRefusedAndNothingIsPooled) {
    // The error is expected, so logging is silenced just for Build; lastError still records the
    // message.
    Platform::Log::Quiet(true);
    Build({Kind("Grunt"), Kind("Grunt")});
    Platform::Log::Quiet(false);
    EXPECT_FALSE(fabric->Contains("Grunt"));
    EXPECT_EQ(fabrics->Get<Chars::Character>("Grunt"), nullptr);
    EXPECT_NE(Platform::Log::lastError().find("Grunt"), std::string::npos);
    // Validate throws when called directly, while Build above completes and leaves the error in
    // the log.
    EXPECT_THROW(fabric->_collection->Validate(), std::invalid_argument);
}

}  // namespace
}  // namespace CharacterTesting
