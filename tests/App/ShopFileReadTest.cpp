#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "App/AssetsCopy.h"
#include "GameCore/Game/Loading/LevelData/LevelFiles.h"
#include "GameCore/Game/Loading/LevelData/ShopData.h"
#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"
#include "Platform/Assets/Assets.h"

using GameCore::Game::Loading::LevelData::ReadShopFile;

class ShopFileReadTest : public AppTesting::AssetsCopyTest {};

// A shop file is read once per loaded document: once the file changes and the assets are loaded
// again, its builds read the new values, and a refused file stays refused however often it is
// asked for, also after a good read of the same level.
TEST_F(ShopFileReadTest, AChangedShopFileIsReadAgainAndARefusedOneStaysRefused) {
    const auto setHealth = [this](const nlohmann::json& health) {
        Edit("Shop/Level1", [&](nlohmann::json& j) { j["combat"]["towerHealth"] = health; });
        Platform::Assets::Clear();
    };
    EXPECT_FLOAT_EQ(ReadShopFile("Level1")->combat.towerHealth, 100.f);
    setHealth(250);
    EXPECT_FLOAT_EQ(ReadShopFile("Level1")->combat.towerHealth, 250.f);
    EXPECT_FLOAT_EQ(ReadShopFile("Level1")->combat.towerHealth, 250.f);
    setHealth("strong");
    for (int i = 0; i < 2; ++i)
        EXPECT_THROW(ReadShopFile("Level1"), GameCore::Game::Loading::Levels::LevelDataError) << i;
    setHealth(300);
    EXPECT_FLOAT_EQ(ReadShopFile("Level1")->combat.towerHealth, 300.f);
}
