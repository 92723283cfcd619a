/*
 * Boots the shipped game and expects EmptyBinds to list nothing for the whole running scene tree,
 * then runs the same call on a small hand-built tree whose empty member it must list. The second
 * test gives the first its meaning: an empty list proves something only if an unfilled member
 * would appear in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/GameFixture.h"
#include "CoreSdk/Core/Modules/BindingUtility.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "Platform/Core/Transform.h"

namespace {

using CoreSdk::Core::Modules::BindingUtility;

class LevelBindsTest : public AppTesting::GameTest {};

// Once the level's container has run, every Bind member of every component in the running level
// finds its module, except those a class declares optional.
TEST_F(LevelBindsTest, EveryBindMemberOfTheShippedLevelFindsItsModule) {
    auto game = Booted();
    // Binds are read only once loading has ended; the wait gives up after 600 frames.
    ASSERT_TRUE(RunUntilIdle(*game));
    auto* level = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Level::GameLevel>();
    ASSERT_NE(level, nullptr);
    // Climbs to the topmost parent, so components above or beside the level are checked too.
    Platform::Transform* root = &level->transform();
    while (root->parent()) root = root->parent();
    const std::vector<std::string> empty = BindingUtility::EmptyBinds(root->sceneObject());
    EXPECT_TRUE(empty.empty()) << ::testing::PrintToString(empty);
}

// The check itself: an empty member is named, a filled or optional one is not.
class Needs : public Platform::Component {
    PLATFORM_OBJECT(Needs, Platform::Component)
    Platform::Ref<Platform::Transform> required;
    Platform::Ref<Platform::Transform> maybe;
    static void DeclareBinds(Platform::BindTable<Needs>& t) {
        t.Add(&Needs::required, "required");
        t.AddOptional(&Needs::maybe, "maybe");
    }
};

TEST(EmptyBindsTest, NamesEveryEmptyRequiredMemberWithItsObjectPath) {
    Platform::Engine engine;
    Platform::SceneObject& root = engine.Build("Root", [](Platform::SceneObject& r) {
        Platform::SceneObject::CreateChild(r, "Child").AddComponent<Needs>();
    });
    // "maybe" is just as empty here but stays unlisted, being added with AddOptional.
    EXPECT_EQ(BindingUtility::EmptyBinds(root), (std::vector<std::string>{"Root/Child: Needs.required"}));
    auto* needs = root.GetChild(0).GetComponent<Needs>();
    needs->required = Platform::Ref<Platform::Transform>(&root.transform());
    EXPECT_TRUE(BindingUtility::EmptyBinds(root).empty());
    Platform::SceneObject& gone = Platform::SceneObject::CreateChild(root, "Gone");
    // The Ref is never reset by hand, so the one entry expected below comes from destroying its
    // target.
    needs->required = Platform::Ref<Platform::Transform>(&gone.transform());
    engine.DestroyImmediate(gone);
    EXPECT_EQ(BindingUtility::EmptyBinds(root).size(), 1u) << "a destroyed target reads as empty";
}

}  // namespace
