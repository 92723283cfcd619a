#pragma once

#include <string>
#include <vector>

#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Loading::Levels {

// Object names other parts and the tutorial find the end screen's controls by.
namespace MenuNames {
inline constexpr const char* kMenuBar = "MenuBar";    // the MenuUiSelector
inline constexpr const char* kLevelTab = "LevelTab";  // selected by default
inline constexpr const char* kTalentsTab = "TalentsTab";
inline constexpr const char* kReloadButton = "ReloadButton";  // on the LevelScreen
inline constexpr const char* kDrawButton = "DrawTalentButton";
inline constexpr const char* kCloseDrawButton = "CloseDrawButton";
inline constexpr const char* kCheatOpener = "CheatPanelOpener";
}  // namespace MenuNames

// The level-end popup's end screen, inside its "Complete" view: the tab bar (the level tab with
// the LevelScreen and its reload button, selected by default; the talents tab with the
// TalentsScreen: the draw button, its badge and the collection), the draw popup with its
// close button and the talent info popup. Numbers from the "talents" section (the first price is
// within a lost level's reward, so that every first level end can sell a draw):
//   "talents": {"prices": [5, 15, 30], "cardShowDelay": 0.1}
void BuildEndScreenMenu(const LevelBuildContext& c, Platform::SceneObject& completeView);

// The developers' panel (opened after five taps on a corner opener) and the affordability
// badges of the buy zones and producer upgrades.
void BuildMenu(const LevelBuildContext& c);

}  // namespace GameCore::Game::Loading::Levels
