/*
 * Checks how upgrade levels are kept, saved and turned into values. A model pairs an upgrade with
 * a save file and stores its level under the upgrade's id; a controller hands out one model per id
 * and points it at its own file; a collection gathers upgrades from its own list and from
 * sub-collections. Since id and file together name a saved level, the same id in two files means
 * two independent levels. Tests read the files directly to see what was really written.
 */
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreSdk/AssetFolder.h"
#include "CoreSdk/Core/Saves/SaveFixture.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/Saves/SavesStorage.h"
#include "CoreSdk/Idle/Upgrades/UpgradeModel.h"
#include "CoreSdk/Idle/Upgrades/UpgradesCollection.h"
#include "CoreSdk/Idle/Upgrades/UpgradesController.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"

using namespace Marvek::Idle::Upgrades;
using Marvek::Core::Balance::GameBalanceFormula;
using Marvek::Core::Saves::SavesStorage;
using Marvek::Core::Utilities::SavePaths;
using Platform::SaveFiles;

namespace {

// With these settings the value is 100 + 10 * level, so level 0 gives 100 and level 1 gives 110.
std::shared_ptr<const Upgrade> MakeUpgrade(std::string id, int maxLevel = 2) {
    auto u = std::make_shared<Upgrade>();
    u->id = std::move(id);
    u->maxLevel = maxLevel;
    u->valueConfig.formula = GameBalanceFormula::Plus;
    u->valueConfig.start = 100.f;
    u->valueConfig.step = 10.f;
    return u;
}

// Serves as a sub-collection whose list a test can fill directly.
class Extra : public UpgradesSubCollection {
    PLATFORM_OBJECT(Extra, UpgradesSubCollection)
    std::vector<std::shared_ptr<const Upgrade>> list;
    std::vector<std::shared_ptr<const Upgrade>> GetUpgrades() const override { return list; }
};

// Overrides the file path so that the models it creates save to a level's own file instead of the
// default one.
class LevelController : public UpgradesController {
    PLATFORM_OBJECT(LevelController, UpgradesController)
    std::string GetFilePath() const override {
        return SavePaths::crossLevelFolder() + "upgrades_Level01.save";
    }
};

class UpgradesTest : public SavesTesting::SaveFolderTest {};

}  // namespace

TEST_F(UpgradesTest, AModelLevelsUpToItsMaximumAndStoresEveryLevel) {
    const std::string file = SavePaths::crossLevelDefaultFile();
    UpgradeModel model(MakeUpgrade("speed"));
    // A model built without a path falls back to the shared default file.
    EXPECT_EQ(model.filePath(), file);
    int upgrades = 0;
    model.onUpgrade.On([&] { ++upgrades; });
    EXPECT_EQ(model.level(), 0);
    EXPECT_EQ(model.value(), 100.f);
    EXPECT_FALSE(OnDisk(file)) << "reading the level writes nothing";

    model.LevelUp();
    EXPECT_EQ(Disk("speed", file, -1), 1);
    EXPECT_EQ(model.value(), 110.f);
    model.LevelUp();
    EXPECT_FALSE(model.CanLevelUp());
    model.LevelUp();
    EXPECT_EQ(model.level(), 2);
    EXPECT_EQ(upgrades, 2) << "a level-up at the maximum changes nothing and dispatches nothing";

    // Setting a level directly is not limited by the maximum of 2 and dispatches no upgrade event,
    // yet it is written to disk at once.
    model.SetLevel(7);
    EXPECT_EQ(Disk("speed", file, -1), 7);
    EXPECT_EQ(upgrades, 2);
    // A second model with the same id and file reads the stored level instead of starting at 0.
    EXPECT_EQ(UpgradeModel(MakeUpgrade("speed")).level(), 7);
}

TEST_F(UpgradesTest, ClearSaveClearsTheFileTheModelSavesTo) {
    const std::string levelFile = SavePaths::crossLevelFolder() + "upgrades_Level01.save";
    const std::string sharedFile = SavePaths::crossLevelDefaultFile();
    // The same id is saved in both files with different levels, so clearing the wrong file would
    // show.
    SaveFiles::SaveDirect("speed", 4, sharedFile);
    SaveFiles::SaveDirect("income", 2, levelFile);
    UpgradeModel model(MakeUpgrade("speed", 10), levelFile);
    model.SetLevel(3);

    model.ClearSave();
    EXPECT_FALSE(DiskHas("speed", levelFile));
    EXPECT_EQ(Disk("income", levelFile, -1), 2);
    EXPECT_EQ(Disk("speed", sharedFile, -1), 4) << "the default file is not the model's";
    EXPECT_EQ(model.level(), 0);
    // Storing after the clear matters because a level still held in memory would be written out
    // again here.
    SavesStorage::Store();
    EXPECT_EQ(Disk("speed", levelFile, 0), 0) << "the flush does not bring the cleared level back";

    // The upgrade itself knows no model or path, so its own clear works on the default file, where
    // the 4 was still stored.
    MakeUpgrade("speed")->ClearSave();
    EXPECT_FALSE(DiskHas("speed", sharedFile));
}

TEST_F(UpgradesTest, AModelWithoutAnUpgradeIsLevelZeroAndNeverLevelsUp) {
    UpgradeModel model(nullptr);
    model.LevelUp();
    model.SetLevel(3);
    model.ClearSave();
    EXPECT_EQ(model.level(), 0);
    EXPECT_EQ(model.value(), 0.f);
    EXPECT_FALSE(model.CanLevelUp());
    // Without an upgrade there is no id to save under, so none of the calls above may leave an
    // entry in the storage.
    EXPECT_EQ(SavesStorage::count(), 0u);
}

TEST_F(UpgradesTest, TheControllerCachesOneModelPerIdInItsFile) {
    Platform::Engine engine;
    auto extra = std::make_shared<Extra>();
    extra->list = {MakeUpgrade("income")};
    const auto speed = MakeUpgrade("speed");
    const auto speedAgain = MakeUpgrade("speed", 9);
    auto& controller = Platform::SceneObject::Create("upgrades").AddComponent<LevelController>();
    // Before a collection is set the list is empty, not an error.
    EXPECT_TRUE(controller.upgrades().empty());
    // The null entry is left out of the result and the repeated id is kept. The collection's own
    // upgrades come first, followed by those of the sub-collections.
    controller.collection(std::make_shared<UpgradesCollection>(
        std::vector<std::shared_ptr<const Upgrade>>{speed, nullptr, speedAgain},
        std::vector<std::shared_ptr<const UpgradesSubCollection>>{extra}));

    std::vector<std::string> ids;
    for (const auto& u : controller.upgrades()) ids.push_back(u->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"speed", "speed", "income"}));
    EXPECT_EQ(controller.GetConfig("speed"), speed) << "the first with the id";
    EXPECT_EQ(controller.GetConfig("none"), nullptr);

    UpgradeModel& model = controller.GetModel("speed");
    // The second upgrade allows 9 levels, but models are cached by id, so it receives the model
    // made from the first one and that upgrade's maximum of 2.
    EXPECT_EQ(&controller.GetModel(*speedAgain), &model);
    EXPECT_EQ(model.upgrade(), speed);
    model.LevelUp();
    EXPECT_EQ(Disk("speed", controller.GetFilePath(), -1), 1);
    EXPECT_EQ(controller.GetValue("speed"), 110.f);
    EXPECT_EQ(controller.GetValue(*extra->list[0]), 100.f);
    // An unknown id yields a model without an upgrade, whose value is 0, so callers get a usable
    // reference.
    EXPECT_EQ(controller.GetModel("none").value(), 0.f);
}

TEST_F(UpgradesTest, ACollectionAssetHoldsUpgradesInPlaceOrByPath) {
    AssetsTesting::AssetFolder folder;
    folder.Write("Upgrades/Income", R"({"id": "income", "icon": "coin", "maxLevel": 5,
                                        "valueConfig": {"formula": 2, "start": 1, "step": 2}})");
    folder.Write("Upgrades/All", R"({"_upgrades": [{"id": "speed", "maxLevel": 3}, "Upgrades/Income"],
                                     "_subCollections": []})");
    folder.Write("Upgrades/Missing", R"({"_upgrades": ["Upgrades/Nothing"]})");
    folder.Write("Upgrades/Number", R"({"_upgrades": [3]})");
    folder.Write("Upgrades/Subs", R"({"_subCollections": ["Extra"]})");

    const auto all = Platform::Assets::Load<UpgradesCollection>("Upgrades/All");
    const auto list = all->upgrades();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->id, "speed");
    EXPECT_EQ(list[0]->maxLevel, 3);
    EXPECT_EQ(list[1], Platform::Assets::Load<Upgrade>("Upgrades/Income")) << "a path names the shared asset";
    EXPECT_EQ(list[1]->icon, "coin");
    // The value at level 2 is 1 + 2 * 2 = 5.
    EXPECT_EQ(list[1]->GetValue(2), 5.f);

    // Loading fails as a whole when an entry names no asset, is neither an object nor a path, or
    // when a sub-collection is given by name.
    for (const char* bad : {"Upgrades/Missing", "Upgrades/Number", "Upgrades/Subs"}) {
        EXPECT_THROW(Platform::Assets::Load<UpgradesCollection>(bad), Platform::AssetError) << bad;
    }
}
