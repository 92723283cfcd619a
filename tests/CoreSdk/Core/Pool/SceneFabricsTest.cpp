/*
 * Checks how a registry component chooses among id-keyed suppliers. The fixture runs an engine
 * with one registry object; AddFabric then builds objects that carry a Character and a supplier,
 * and registers the supplier for the Character type. A lookup offers the id to the suppliers in
 * registration order and forwards Get or Return to the first that accepts it. Each supplier logs
 * the calls that reach it, which tells a request it served from one it was merely offered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreSdk/Core/Pool/SceneFabrics.h"
#include "Platform/Core/Engine.h"

using namespace CoreSdk::Core::Pool;
using Platform::SceneObject;

namespace {

class Character : public Platform::Component {
    PLATFORM_OBJECT(Character, Platform::Component)
};
class Item : public Platform::Component {
    PLATFORM_OBJECT(Item, Platform::Component)
};

// Serves the ids that start with its prefix.
class CharacterFabric : public Platform::Component, public IFabric<Character> {
    PLATFORM_OBJECT(CharacterFabric, Platform::Component, IFabric<Character>)

    std::string prefix;
    std::vector<std::string> log;

    // Searching backwards from position 0 can match only at the front, so this is a prefix test:
    // prefix "e" accepts "elf" and "enemy_orc" but not "ghost".
    bool Contains(const std::string& id) override { return id.rfind(prefix, 0) == 0; }
    Character* Get(const std::string& id) override {
        log.push_back("get " + id);
        return GetComponent<Character>();
    }
    void Return(Character* c) override { log.push_back(c ? "return" : "return none"); }
};

class SceneFabricsTest : public ::testing::Test {
protected:
    CharacterFabric& AddFabric(const std::string& prefix) {
        SceneObject& o = engine.Build(prefix, [prefix](SceneObject& f) {
            f.AddComponent<Character>();
            f.AddComponent<CharacterFabric>().prefix = prefix;
        });
        auto& fabric = *o.GetComponent<CharacterFabric>();
        fabrics().AddFabric<Character>(fabric);
        return fabric;
    }
    SceneFabrics& fabrics() { return *registry.GetComponent<SceneFabrics>(); }

    Platform::Engine engine;
    // Built from engine, so it must stay declared after it: members are initialised in declaration
    // order.
    SceneObject& registry = engine.Build("fabrics", [](SceneObject& o) { o.AddComponent<SceneFabrics>(); });
};

}  // namespace

TEST_F(SceneFabricsTest, TheFirstRegisteredFabricThatContainsTheIdServesIt) {
    CharacterFabric& enemies = AddFabric("enemy");
    CharacterFabric& broad = AddFabric("e");  // also contains every "enemy..." id
    CharacterFabric& customers = AddFabric("customer");

    EXPECT_EQ(fabrics().Get<Character>("enemy_orc"), enemies.GetComponent<Character>());
    EXPECT_EQ(fabrics().Get<Character>("elf"), broad.GetComponent<Character>());
    EXPECT_EQ(fabrics().Get<Character>("customer_cat"), customers.GetComponent<Character>());
    EXPECT_EQ(fabrics().Get<Character>("ghost"), nullptr);
    EXPECT_EQ(enemies.log, (std::vector<std::string>{"get enemy_orc"}));
    EXPECT_EQ(broad.log, (std::vector<std::string>{"get elf"}));

    IFabric<Character>* found = nullptr;
    EXPECT_TRUE(fabrics().TryGetFabric<Character>("enemy_orc", found));
    EXPECT_EQ(found, &enemies);
    // found still points at enemies from the hit above, so the null check shows that a miss clears
    // it.
    EXPECT_FALSE(fabrics().TryGetFabric<Character>("ghost", found));
    EXPECT_EQ(found, nullptr);

    fabrics().Return<Character>("customer_cat", customers.GetComponent<Character>());
    // No prefix accepts "ghost", so this return reaches nobody and the customers log gains one
    // "return", not two.
    fabrics().Return<Character>("ghost", customers.GetComponent<Character>());
    EXPECT_EQ(customers.log, (std::vector<std::string>{"get customer_cat", "return"}));

    // A destroyed fabric is passed over.
    enemies.sceneObject().Destroy();
    engine.Step();
    // The id also matches the prefix "e", so the next fabric in order takes over.
    EXPECT_EQ(fabrics().Get<Character>("enemy_orc"), broad.GetComponent<Character>());
}

TEST_F(SceneFabricsTest, FabricsAreFiledByTheTypeTheyWereRegisteredFor) {
    AddFabric("enemy");
    IFabric<Item>* none = nullptr;
    EXPECT_FALSE(fabrics().TryGetFabric<Item>("enemy_orc", none)) << "no fabric was registered for items";
    EXPECT_EQ(fabrics().Get<Item>("enemy_orc"), nullptr);
    // With nothing filed for Item, a return has nowhere to go and must simply do nothing.
    fabrics().Return<Item>("enemy_orc", nullptr);
}
