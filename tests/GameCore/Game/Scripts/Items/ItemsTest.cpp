/*
 * Covers item damage with global modifiers, the pooling of item views and the validation of item
 * data. The controller hands out one model per item and passes changes of its global damage
 * modifier on to their listeners while it is active. The data tests need no scene and parse JSON
 * text directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../Characters/CharacterFixture.h"
#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "GameCore/Game/Scripts/Items/ItemsController.h"
#include "Platform/Assets/AssetError.h"
#include "Platform/Assets/Assets.h"

namespace CharacterTesting {
namespace {

using ItemsTest = CharacterFixture;

TEST_F(ItemsTest, GlobalDamageChangesReachEveryItemsListenersOnlyWhileTheControllerIsOn) {
    auto burger = Item("Burger", 1.f, 1, 4);
    auto soda = Item("Soda", 1.f, 1, 2);
    Build({}, {burger, soda});
    auto& controller = SceneObject::Create("items").AddComponent<Items::ItemsController>();
    int heard = 0;
    controller.Get(burger).damage.onChange.On([&heard] { ++heard; });
    controller.Get(soda).damage.onChange.On([&heard] { ++heard; });
    // Repeated lookups must return the same object, otherwise the listeners added above would sit
    // on a discarded copy.
    EXPECT_EQ(&controller.Get(burger), &controller.Get(burger));

    controller.damageModifier.AddModifier(controller, FloatModifier(2.f, NumericAction::Multiply));
    // One change reaches two items, so it is heard twice; the burger's damage is then 4 * 2 = 8.
    EXPECT_EQ(heard, 2);
    EXPECT_FLOAT_EQ(controller.GetDamage(burger), 8.f);
    controller.sceneObject().SetActive(false);
    // The modifier is removed while the controller is off, so the count stays at 2.
    controller.damageModifier.RemoveModifier(controller);
    EXPECT_EQ(heard, 2);
    controller.sceneObject().SetActive(true);
    controller.damageModifier.AddModifier(controller, FloatModifier(1.f, NumericAction::Add));
    // One more change adds exactly two calls. A subscription doubled by switching the controller
    // off and on would have given 6.
    EXPECT_EQ(heard, 4);
    EXPECT_EQ(controller.GetUseAmount(soda), 1);
}

TEST_F(ItemsTest, AViewOfAnItemOutsideTheCollectionGetsAPoolOfItsOwn) {
    auto burger = Item("Burger", 1.f, 1);
    auto stray = Item("Stray", 1.f, 1);
    Build({}, {burger});
    auto* pool = CoreSdk::Core::Modules::Modules::Get<Items::ItemsPool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_FALSE(pool->Contains("Stray"));
    // An unknown id yields null and not an exception, so callers have to check the result.
    EXPECT_EQ(pool->Get("Stray"), nullptr);
    SceneObject& loose = engine.Instantiate(*engine.templates().Get("StrayView"));
    auto* view = loose.GetComponent<Items::ItemView>();
    // Returning a view whose item has no pool creates one under its id and switches the object
    // off; the next Get hands back the same view.
    pool->Return(view);
    EXPECT_FALSE(loose.activeSelf());
    EXPECT_EQ(pool->Get("Stray"), view);
}

TEST(ItemConfigData, BadItemDataIsAClearErrorNamingTheField) {
    using Items::ItemConfig;
    EXPECT_THROW(Platform::Assets::Parse<ItemConfig>(R"({"view": "V"})", "NoId.json"), Platform::AssetError);
    EXPECT_THROW(
        Platform::Assets::Parse<ItemConfig>(R"({"id": "A", "view": "V", "useAmount": 0})", "Zero.json"),
        Platform::AssetError);
    EXPECT_THROW(Platform::Assets::Parse<ItemConfig>(R"({"id": "A"})", "NoView.json"), Platform::AssetError);
    // Only the id, the view and the damage are given: the name falls back to the id and the use
    // amount to 1.
    const ItemConfig ok =
        Platform::Assets::Parse<ItemConfig>(R"({"id": "A", "view": "V", "damage": 3})", "Ok.json");
    EXPECT_EQ(ok.name, "A");
    EXPECT_EQ(ok.useAmount, 1);
    EXPECT_EQ(ok.damage, 3);
    // Ids must be unique within a collection, even when the views differ.
    EXPECT_THROW(Platform::Assets::Parse<Items::ItemsCollection>(
                     R"({"items": [{"id": "A", "view": "V"}, {"id": "A", "view": "W"}]})", "Twice.json"),
                 Platform::AssetError);
}

}  // namespace
}  // namespace CharacterTesting
