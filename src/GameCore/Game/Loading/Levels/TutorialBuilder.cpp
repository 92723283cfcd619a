/*
 * Builds the tutorial side of a level as scene objects and links them, leaving the behaviour to
 * the components it adds. BuildTutorial makes one HUD canvas with the perks button and the
 * spotlight, then a LevelTutorial object whose child steps refer to objects found by searching the
 * shop. It finishes with the end screen's tutorial, which is attached inside the level complete
 * popup. The targets are looked up once, at build time, so the shop, the upgrade popups and the
 * level end have to exist before it runs; a target that is absent then is not picked up later.
 */
#include "GameCore/Game/Loading/Levels/TutorialBuilder.h"

#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"

#include <vector>

#include "CoreSdk/AutoBattlers/Menu/MenuSelectorTab.h"
#include "CoreSdk/AutoBattlers/Menu/MenuUiSelector.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/Core/UI/TutorialMask/TutorialMask.h"
#include "CoreSdk/Core/Utilities/UiButton.h"
#include "CoreSdk/Core/Utilities/WorldButtonsContainer.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "GameCore/Game/BuyObjects/BuyZone.h"
#include "GameCore/Game/Scripts/Boosters/PerksButton.h"
#include "GameCore/Game/Scripts/Boosters/SpeedBoosterView.h"
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Tutorial/BuyZoneStep.h"
#include "GameCore/Game/Scripts/Tutorial/DrawTalentStep.h"
#include "GameCore/Game/Scripts/Tutorial/LevelTutorial.h"
#include "GameCore/Game/Scripts/Tutorial/PerksTutorial.h"
#include "GameCore/Game/Scripts/Tutorial/StartLevelTutorial.h"
#include "GameCore/Game/Scripts/Tutorial/TalentsTutorial.h"
#include "GameCore/Game/Scripts/Tutorial/UpgradePointStep.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

namespace GameCore::Game::Loading::Levels {

namespace {

using Platform::Ref;
using Platform::SceneObject;
using Scripts::Tutorial::MaskData;

// Has to stay below kLevelEndSortOrder (500) in WavesBuilder.cpp, so that the end popups cover the
// perks button and the spotlight. Nothing ties the two constants together, so change them as a
// pair.
constexpr int kTutorialSortOrder = 400;  // over the HUD, under the level's end

::Game::Boosters::PerksButton& BuildPerksButton(SceneObject& hud, float incomeSeconds) {
    SceneObject& o = UiChild(hud, "PerksButton", {-380.f, -760.f}, {240.f, 160.f});
    o.AddComponent<Platform::Image>();
    o.AddComponent<Platform::Button>();
    o.AddComponent<CoreSdk::Core::Utilities::UiButton>();
    auto& presenter = o.AddComponent<CoreSdk::Core::Views::ViewPresenter>();
    auto& button = o.AddComponent<::Game::Boosters::PerksButton>();
    button._view = Ref(&presenter);
    // The seconds come from the level data's perksIncomeSeconds, passed in by BuildTutorial.
    button._nextBoosterTargetDelay = incomeSeconds;
    auto& price = UiChild(o, "Price", {0.f, -40.f}, {240.f, 64.f}).AddComponent<Platform::Label>();
    price.alignment(Platform::TextAlignment::Center);
    // The price label lies over the button's image, so it must not catch the tap itself.
    price.raycastTarget(false);
    button._priceLabel = Ref(&price);

    // The timer is a sibling of the button under the HUD, not its child, so hiding or moving the
    // button leaves the timer alone. It sits 160 units above the button (-600 against -760).
    SceneObject& timer = UiChild(hud, "SpeedBoosterView", {-380.f, -600.f}, {240.f, 64.f});
    auto& timerPresenter = timer.AddComponent<CoreSdk::Core::Views::ViewPresenter>();
    auto& view = timer.AddComponent<::Game::Boosters::SpeedBoosterView>();
    view._view = Ref(&timerPresenter);
    auto& text = timer.AddComponent<Platform::Label>();
    text.raycastTarget(false);
    view._timerText = Ref(&text);
    return button;
}

}  // namespace

// Works on whatever canvas it is given and has external linkage, unlike the helpers around it, so
// other builders can use it too. Each call adds another mask; nothing here checks for an existing
// one.
Marvek::Core::UI::TutorialMask::TutorialMask& BuildTutorialMask(SceneObject& canvas) {
    SceneObject& o = UiChild(canvas, "TutorialMask", {0.f, 0.f}, {1080.f, 1920.f});
    auto& mask = o.AddComponent<Marvek::Core::UI::TutorialMask::TutorialMask>();
    SceneObject& overlay = UiChild(o, "Overlay", {0.f, 0.f}, {1080.f, 1920.f});
    mask._overlay = Ref(&overlay.AddComponent<Platform::CanvasGroup>());
    SceneObject& hole = UiChild(o, "Hole", {0.f, 0.f}, {200.f, 200.f});
    // The spotlight shows the way; it never takes the tap meant for what it points at.
    hole.AddComponent<Platform::Image>().raycastTarget(false);
    hole.AddComponent<Platform::CanvasGroup>();
    mask._mask = Ref(&hole.AddComponent<Marvek::Core::UI::TutorialMask::UiMask>());
    // The hand is a child of the hole, so it follows wherever the hole is moved, while its own
    // group lets it be faded separately.
    SceneObject& hand = UiChild(hole, "Hand", {0.f, 0.f}, {120.f, 120.f});
    mask._hand = Ref(&hand.AddComponent<Platform::CanvasGroup>());
    mask._defaultDiameter = 200.f;
    return mask;
}

namespace {

// Returns the first match in the search order of GetComponentsInChildren, or null when there is
// none. Callers must test the result or be content with an empty reference.
template <class T>
T* First(const SceneObject& root) {
    const std::vector<T*> all = root.GetComponentsInChildren<T>(true);
    return all.empty() ? nullptr : all.front();
}

// Depth-first search that tests the root itself before its children, so with duplicate names the
// one met first on the way down wins. Null means that no object in the tree has the name.
SceneObject* Named(SceneObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (const auto& child : root.children()) {
        if (SceneObject* found = Named(*child, name)) return found;
    }
    return nullptr;
}

// Null covers two cases: no object of that name, or an object without the tab component. The
// caller passes the result straight into a Ref, so the step is still built when its tab is absent.
CoreSdk::AutoBattlers::Menu::MenuSelectorTab* Tab(SceneObject& menu, const char* name) {
    SceneObject* o = Named(menu, name);
    return o ? o->GetComponent<CoreSdk::AutoBattlers::Menu::MenuSelectorTab>() : nullptr;
}

// On the end screen's content, so that it starts (and holds the reload button) when the level's
// end first shows; it is built switched on, so the level's container binds it before the popup
// hides its content.
void BuildTalentsTutorial(const LevelBuildContext& c) {
    auto* popup = First<::Game::Level::LevelCompletePopup>(c.level);
    SceneObject* content = popup ? popup->_content.get() : nullptr;
    // Each lookup depends on the one before, and a null is carried down the chain, so the single
    // test below covers a level with no popup, no content or no menu. In those cases nothing has
    // been created yet.
    auto* selector = content ? First<CoreSdk::AutoBattlers::Menu::MenuUiSelector>(*content) : nullptr;
    if (!selector) return;
    SceneObject& menu = selector->sceneObject();

    SceneObject& o = SceneObject::CreateChild(*content, "TalentsTutorial");
    o.AddComponent<Scripts::Tutorial::TalentsTutorial>();
    auto& draw =
        SceneObject::CreateChild(o, "DrawTalentStep").AddComponent<Scripts::Tutorial::DrawTalentStep>();
    draw._id = "DrawTalent";
    draw._mask = MaskData({0.f, 0.f}, 240.f);
    // The tabs are searched for under the selector only, so an object of the same name elsewhere
    // on the end screen is not taken by mistake.
    draw._targetTab = Ref(Tab(menu, "TalentsTab"));
    draw._selector = Ref(selector);
    auto& start = SceneObject::CreateChild(o, "StartLevelTutorial")
                      .AddComponent<Scripts::Tutorial::StartLevelTutorial>();
    start._id = "StartLevel";
    start._mask = MaskData({0.f, 0.f}, 240.f);
    start._targetTab = Ref(Tab(menu, "LevelTab"));
    start._selector = Ref(selector);
    // The start step keeps a reference to the draw step, which is why the draw step is created
    // first.
    start._drawStep = Ref<Scripts::Tutorial::TutorialStep>(&draw);
    if (SceneObject* relay = Named(*content, "ReloadButton")) start._reloadTarget = Ref(&relay->transform());
}

}  // namespace

// The order matters at the end: the talents tutorial reads the finished level complete popup, so
// BuildLevelEnd must have run earlier. The popup loop likewise reaches just the upgrade popups
// already under the level.
void BuildTutorial(const LevelBuildContext& c) {
    const LevelData::TutorialData& s = c.shopData().tutorial;

    SceneObject& buttons = SceneObject::CreateChild(c.level, "WorldButtons");
    buttons.AddComponent<CoreSdk::Core::Utilities::WorldButtonsContainer>();

    SceneObject& hud = SceneObject::CreateChild(c.level, "TutorialHud", true);
    hud.AddComponent<Platform::Canvas>().sortingOrder(kTutorialSortOrder);
    BuildPerksButton(hud, s.perksIncomeSeconds);
    BuildTutorialMask(hud);

    // A choice on screen is not taken from the player by a step that waits for another popup.
    for (auto* popup :
         c.level.GetComponentsInChildren<CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp>(
             true))
        popup->_keepOpenOnWait = true;

    SceneObject& tutorialObject = SceneObject::CreateChild(c.level, "LevelTutorial");
    auto& tutorial = tutorialObject.AddComponent<Scripts::Tutorial::LevelTutorial>();
    tutorial._startDelay = s.startDelay;

    auto& zoneStep = SceneObject::CreateChild(tutorialObject, "BuyZoneStep")
                         .AddComponent<Scripts::Tutorial::BuyZoneStep>();
    zoneStep._id = "BuyZone";
    // With no buy zone in the shop this reference is empty, yet the step is still created. The
    // upgrade point below is treated the same way.
    zoneStep._buyZone = Ref(First<::Game::BuyObjects::BuyZone>(c.shop));
    zoneStep._zoneMask = MaskData({0.f, 0.f}, 260.f);
    zoneStep._popupMask = MaskData({0.f, 0.f}, 200.f);
    zoneStep._boxMask = MaskData({0.f, 0.f}, 220.f);

    auto& pointStep = SceneObject::CreateChild(tutorialObject, "UpgradePointStep")
                          .AddComponent<Scripts::Tutorial::UpgradePointStep>();
    pointStep._id = "UpgradePoint";
    pointStep._upgradePoint = Ref(First<Scripts::Producers::ProducersUpgradePoint>(c.shop));
    pointStep._upgradePointMask = MaskData({0.f, 0.f}, 260.f);
    pointStep._popupMask = MaskData({0.f, 0.f}, 200.f);

    auto& perksStep = SceneObject::CreateChild(tutorialObject, "PerksTutorial")
                          .AddComponent<Scripts::Tutorial::PerksTutorial>();
    perksStep._id = "Perks";
    perksStep._mask = MaskData({0.f, 0.f}, 240.f);

    BuildTalentsTutorial(c);
}

}  // namespace GameCore::Game::Loading::Levels
