/*
 * Checks the effects characters show during a real battle: a walking worker's particles, animation
 * and colours, and an enemy's damage numbers and death effect. SetUp boots the first level, and
 * each test steps the engine until a suitable character turns up. As nothing is drawn for a
 * viewer, the checks read the state behind the picture, such as particle play counts, animator
 * parameters, textures and label texts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "App/GameFixture.h"
#include "CoreSdk/Core/UI/Elements/IconLabelDataPanel.h"
#include "GameCore/Game/Scripts/Characters/Effects/CharacterColorizer.h"
#include "GameCore/Game/Scripts/Characters/Effects/CharacterMovementEffect.h"
#include "GameCore/Game/Scripts/Characters/Effects/CharacterSpeedEffect.h"
#include "GameCore/Game/Scripts/Characters/Effects/DamageEffect.h"
#include "GameCore/Game/Scripts/Characters/Effects/DamageMessagePresenter.h"
#include "GameCore/Game/Scripts/Characters/Effects/DieEffect.h"
#include "GameCore/Game/Scripts/Characters/Effects/IdleAnimation.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyCharacter.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Workers/Worker.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Math/Random.h"
#include "Platform/Rendering/ParticleSystem.h"

using namespace AppTesting;
using Platform::SceneObject;
namespace Chars = Game::Characters::Core;
namespace Modules = GameCore::Game::Scripts::Combat::Characters::Modules;
using Marvek::Core::UI::Elements::IconLabelDataPanel;

namespace {

// The first shipped level, running headless: its characters come from the level's templates.
class CharacterFxTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Seeded before the boot, so draws made during the level's setup are repeatable too.
        Platform::Math::Random::InitState(20261227);
        game = Booted();
        ASSERT_TRUE(RunUntilIdle(*game));
        level = game->levelLoader()->currentLevelObject();
        ASSERT_NE(level, nullptr);
    }

    template <class T>
    T* FirstActive() {
        // Null when none is active, which lets a test use the call as the condition it waits for.
        auto found = level->GetComponentsInChildren<T>(false);
        return found.empty() ? nullptr : found.front();
    }
    // Effects are found by object name: "Hit" looks for "HitParticle". Inactive objects are
    // searched too, so an effect that is switched off is still found.
    static Platform::ParticleSystem* Particle(SceneObject& character, const std::string& effect) {
        for (auto* p : character.GetComponentsInChildren<Platform::ParticleSystem>(true)) {
            if (p->sceneObject().name() == effect + "Particle") return p;
        }
        return nullptr;
    }
    // Only active panels count as shown; those resting in the pool are inactive and left out.
    std::vector<IconLabelDataPanel*> ShownNumbers() {
        auto* presenter = CoreSdk::Core::Modules::Get<Chars::Fx::DamageMessagePresenter>();
        if (!presenter) return {};
        return presenter->sceneObject().GetComponentsInChildren<IconLabelDataPanel>(false);
    }

    std::unique_ptr<HeadlessGame> game;
    SceneObject* level = nullptr;
};

TEST_F(CharacterFxTest, AWalkingWorkerSwitchesToItsWalkEffectBobsAndWearsItsGradient) {
    auto& engine = game->engine();
    GameCore::Game::Scripts::Workers::Worker* worker = nullptr;
    ASSERT_TRUE(engine.StepUntil(
        [&] {
            for (auto* w : level->GetComponentsInChildren<GameCore::Game::Scripts::Workers::Worker>(false)) {
                auto* m = w->GetComponent<Chars::CharacterMovement>();
                // Requires a model and real movement, as a standing worker would show its idle
                // effect. The last match wins, since any walking worker will do.
                if (m && m->currentModel() && m->actualSpeed() > 0.5f) worker = w;
            }
            return worker != nullptr;
        },
        60 * 60));
    SceneObject& o = worker->sceneObject();
    auto* walking = o.GetComponent<Chars::Effects::CharacterMovementEffect>();
    ASSERT_NE(walking, nullptr);
    EXPECT_TRUE(walking->started());
    EXPECT_TRUE(Particle(o, "Move")->isPlaying());
    // Both particle systems are checked, because a switch must stop the old effect as well as
    // start the new one.
    EXPECT_FALSE(Particle(o, "Idle")->isPlaying());
    auto* animator = o.GetComponentInChildren<Platform::Animator>(true);
    ASSERT_NE(animator, nullptr);
    EXPECT_GT(animator->GetFloat("Speed"), 0.1f) << "the walk drives the speed parameter";
    // Inactive objects are included, so a damage effect that is present but switched off fails
    // too.
    EXPECT_EQ(o.GetComponentInChildren<Chars::Effects::DamageEffect>(true), nullptr) << "workers never fight";

    auto* idle = o.GetComponentInChildren<Chars::Fx::IdleAnimation>(true);
    ASSERT_NE(idle, nullptr);
    // A set keeps distinct heights only. Asking for more than 10 out of 20 leaves room for a bob
    // that passes the same height on its way up and down.
    std::set<float> heights;
    for (int i = 0; i < 20; ++i) {
        engine.Step();
        heights.insert(idle->transform().localPosition().y);
    }
    EXPECT_GT(heights.size(), 10u) << "the model bobs every frame";

    auto* colorizer = o.GetComponent<Chars::CharacterColorizer>();
    ASSERT_NE(colorizer, nullptr);
    auto* renderer = colorizer->_renderer.get();
    ASSERT_NE(renderer, nullptr);
    Platform::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    // Compares texture pointers: the renderer must use the colorizer's own gradient, not one that
    // looks alike.
    EXPECT_EQ(block.GetTexture("_BaseMap"), colorizer->gradientTexture());
    // The uploaded copy must match the painted pixel, which fails if the gradient was painted but
    // not uploaded afterwards.
    EXPECT_EQ(colorizer->gradientTexture()->GetUploadedPixel(0, 0),
              colorizer->gradientTexture()->GetPixel(0, 0));
    // The two ends differ, so the texture is not one flat colour.
    EXPECT_NE(colorizer->gradientTexture()->GetUploadedPixel(0, 0),
              colorizer->gradientTexture()->GetUploadedPixel(0, colorizer->textureWidth - 1));
}

TEST_F(CharacterFxTest, HitsFloatRedNumbersFromAPoolAndADeathPlaysItsEffect) {
    auto& engine = game->engine();
    ASSERT_TRUE(
        engine.StepUntil([&] { return FirstActive<Chars::Enemies::EnemyCharacter>() != nullptr; }, 60 * 120))
        << "no wave came";
    Chars::Enemies::EnemyCharacter* enemy = FirstActive<Chars::Enemies::EnemyCharacter>();
    SceneObject& o = enemy->sceneObject();
    auto* damage = o.GetComponent<Modules::DamageModule>();
    auto* health = o.GetComponent<Modules::HealthModule>();
    ASSERT_TRUE(damage && health);
    const auto* presenter = CoreSdk::Core::Modules::Get<Chars::Fx::DamageMessagePresenter>();
    ASSERT_NE(presenter, nullptr);

    Platform::ParticleSystem* hit = Particle(o, "Hit");
    ASSERT_NE(hit, nullptr);
    // Read first because the enemy may have been hit earlier in the battle; only the increase is
    // tested.
    const int hitsPlayed = hit->playCount();
    GameCore::Game::Scripts::Combat::Damage first(2.5f, nullptr, *enemy);
    ASSERT_TRUE(damage->TryDamage(first));
    EXPECT_EQ(hit->playCount(), hitsPlayed + 1);
    // Other numbers may be floating at the same moment, so the loop looks for "-2" among all of
    // them instead of expecting a single panel.
    bool shown = false;
    for (auto* panel : ShownNumbers()) {
        const Platform::Label* label = panel->_txtLabel.get();
        if (label && label->text() == "-2") {
            shown = true;
            EXPECT_EQ(label->color(), glm::vec4(1.f, 0.f, 0.f, 1.f));
        }
    }
    EXPECT_TRUE(shown) << "a hit of 2.5 floats \"-2\"";
    // The pool warms up at its first use.
    const std::size_t panels =
        presenter->sceneObject().GetComponentsInChildren<IconLabelDataPanel>(true).size();

    Platform::ParticleSystem* die = Particle(o, "Die");
    ASSERT_NE(die, nullptr);
    // Read before the small hits, so the final check expects one death effect in all, whichever
    // hit kills the enemy.
    const int deathsPlayed = die->playCount();

    // A steady stream of small hits, each number hidden again after its time: the panels come
    // back to the pool and are reused.
    for (int i = 0; i < 12 && !health->isDead(); ++i) {
        // At most 12 hits of 0.01, so 0.12 damage spread over 3 s: enough numbers to make the pool
        // reuse its panels while hardly touching the enemy's health.
        GameCore::Game::Scripts::Combat::Damage tick(0.01f, nullptr, *enemy);
        damage->TryDamage(tick);
        engine.StepSeconds(0.25);
    }
    // Hidden panels are counted as well, so a reused panel leaves the total unchanged and a newly
    // made one raises it.
    EXPECT_EQ(presenter->sceneObject().GetComponentsInChildren<IconLabelDataPanel>(true).size(), panels)
        << "no panel made beyond the pool's warm-up";

    GameCore::Game::Scripts::Combat::Damage lethal(1e6f, nullptr, *enemy);
    // The result is ignored because the enemy may already have died during the loop.
    damage->TryDamage(lethal);
    EXPECT_TRUE(health->isDead());
    EXPECT_EQ(die->playCount(), deathsPlayed + 1);
}

}  // namespace
