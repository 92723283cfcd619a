/*
 * Checks how a combat field gathers its lanes, how the two sides of a lane are paired, how a side
 * finds and drops characters, and how a served customer reaches the enter point. MakeField builds
 * a field of three rows on the fixture's engine, and tests that need characters spawn them from
 * the "Customer" kind prepared in SetUp. The side tests act on a RowTeam directly, while the
 * walking test has to step the engine until the arrival event fires.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../Characters/CharacterFixture.h"
#include "GameCore/Game/Scripts/Combat/Field/CombatField.h"
#include "GameCore/Game/Scripts/Combat/Field/CombatRow.h"

namespace CharacterTesting {
namespace {

using GameCore::Game::Scripts::Combat::Field::CombatField;
using GameCore::Game::Scripts::Combat::Field::CombatRow;
using GameCore::Game::Scripts::Combat::Field::RowTeam;

class CombatFieldTest : public CharacterFixture {
protected:
    void SetUp() override { Build({Kind("Customer")}); }

    // A field with rows A, B, C (B's object switched off when asked) and an enter point.
    CombatField& MakeField(bool bOff = false) {
        SceneObject& o = engine.Build("field", [bOff](SceneObject& f) {
            auto& field = f.AddComponent<CombatField>();
            SceneObject& enter = SceneObject::CreateChild(f, "enter");
            enter.transform().localPosition({0.f, 0.f, 6.f});
            field._enterPoint = Ref<Platform::Transform>(&enter.transform());
            for (const char* name : {"A", "B", "C"}) {
                SceneObject& row = SceneObject::CreateChild(f, name);
                auto& r = row.AddComponent<CombatRow>();
                r._enemyStartPoint =
                    Ref<Platform::Transform>(&SceneObject::CreateChild(row, "start").transform());
                r._enemyEndPoint =
                    Ref<Platform::Transform>(&SceneObject::CreateChild(row, "end").transform());
                // Switched off while the field is still being built, so B is already inactive when
                // combatRows() is first read.
                if (bOff && std::string(name) == "B") row.SetActive(false);
            }
        });
        // Rows are initialized by hand once their start and end points are set; passing true takes
        // in the switched-off B as well.
        for (CombatRow* row : o.GetComponentsInChildren<CombatRow>(true)) row->Initialize();
        return *o.GetComponent<CombatField>();
    }
};

TEST_F(CombatFieldTest, TheLanesAreTheActiveRowsInChildOrderKeptFromTheFirstRead) {
    CombatField& field = MakeField(true);
    // Reads combatRows() anew at each call, so the second check sees the field's current list and
    // not an earlier copy.
    auto names = [&field] {
        std::vector<std::string> out;
        for (const auto& r : field.combatRows()) out.push_back(r->sceneObject().name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "C"}));
    field.sceneObject().FindChild("B")->SetActive(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "C"}));  // rows switched on later are not added
    ASSERT_EQ(field.enemyRows().size(), 2u);
    // Compares addresses: the field hands out the very sides its rows hold, so adding to one shows
    // in the other.
    EXPECT_EQ(field.enemyRows()[0], &field.combatRows()[0]->enemyRow());
    // The two sides of a lane face each other.
    RowTeam& enemies = field.combatRows()[0]->enemyRow();
    RowTeam& allies = field.combatRows()[0]->allyRow();
    EXPECT_EQ(enemies.enemyRow(), &allies);
    EXPECT_EQ(allies.enemyRow(), &enemies);
    EXPECT_EQ(allies.startPoint(), enemies.endPoint());
}

TEST_F(CombatFieldTest, ASideFindsItsNearestCharacterAndRemovesOnlyWhatItHolds) {
    CombatField& field = MakeField();
    RowTeam& side = *field.enemyRows()[0];
    EXPECT_EQ(side.GetNearestCharacter(glm::vec3(0.f)), nullptr);
    EXPECT_TRUE(field.NeedToSpawn());
    Chars::Character& near1 = Spawn("Customer");
    Chars::Character& near2 = Spawn("Customer");
    Chars::Character& far = Spawn("Customer");
    // near1 and near2 are both 1 away from the origin and far is 5 away. far is added first, so
    // picking simply the first character would fail the check.
    near1.transform().position({1.f, 0.f, 0.f});
    near2.transform().position({-1.f, 0.f, 0.f});
    far.transform().position({5.f, 0.f, 0.f});
    int removed = 0;
    side.onRemove.On([&removed](Chars::Character*) { ++removed; });
    side.Add(far);
    side.Add(near1);
    side.Add(near2);
    // One occupied lane is enough to turn this false, although the other two are still empty.
    EXPECT_FALSE(field.NeedToSpawn());
    EXPECT_EQ(side.GetNearestCharacter(glm::vec3(0.f)), &near1);  // a tie goes to the earlier
    // Never added to the side, so removing it must neither raise onRemove nor shrink the list.
    Chars::Character& stranger = Spawn("Customer");
    side.Remove(stranger);
    EXPECT_EQ(removed, 0);
    side.Remove(near1);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(side.characters().size(), 2u);
}

TEST_F(CombatFieldTest, AServedCustomerWalksToTheEnterPointAndIsAnnouncedThere) {
    CombatField& field = MakeField();
    Chars::Character& customer = Spawn("Customer");
    std::vector<Chars::Character*> arrived;
    field.onAllyArrived.On([&arrived](Chars::Character* c) { arrived.push_back(c); });
    field.AllyStartFight(customer);
    EXPECT_TRUE(arrived.empty());
    // The limit of 640 makes a customer that never arrives fail the test instead of looping
    // forever.
    ASSERT_TRUE(engine.StepUntil([&] { return !arrived.empty(); }, 64 * 10));
    EXPECT_EQ(arrived, std::vector<Chars::Character*>{&customer});
    // The walk ends within the stop distance of the target, not exactly on it; 1e-4 allows for
    // float rounding.
    EXPECT_LE(glm::distance(customer.transform().position(), glm::vec3(0.f, 0.f, 6.f)),
              customer.movement->_stopDistance + 1e-4f);
}

}  // namespace
}  // namespace CharacterTesting
