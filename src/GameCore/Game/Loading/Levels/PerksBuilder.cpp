/*
 * Assembles a level's perk selection from scene objects and components, with texts, costs and reel
 * numbers taken from the level's perks data. The slot template is registered first, because the
 * reel inside a card fetches it by name. Then come the logic modules on one object, and last a
 * screen canvas with the popup. The selector made among the modules is handed to the popup, and
 * the finished cards are appended to the popup's list. Nothing rolls or shows here: the code only
 * creates, wires and sets starting states.
 */
#include "GameCore/Game/Loading/Levels/PerksBuilder.h"

#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"

#include <string>

#include "CoreSdk/AutoBattlers/SelectUpgrade/RewardSelector.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/RollButton.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Views/SelectableUpgradeView.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradeManager.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradesApplier.h"
#include "CoreSdk/Core/UI/Popups/PopupPause.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Core/Engine.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

namespace GameCore::Game::Loading::Levels {

namespace {

using Platform::Ref;
using Platform::SceneObject;
namespace Select = CoreSdk::AutoBattlers::SelectUpgrade;
namespace Views = Select::Scripts::Views;

// Above the HUD, below the level's end.
constexpr int kPerksSortOrder = 400;
// The template is both registered and fetched under this key; if the two uses differed, the reels
// would get an empty template.
constexpr const char* kSlotTemplate = "UpgradeRollPoint";
// BuildCard centres the row on index 1, so a different count also needs a different offset there.
constexpr int kCards = 3;

Platform::Image& ImageChild(SceneObject& parent, const std::string& name, glm::vec2 position,
                            glm::vec2 size) {
    return UiChild(parent, name, position, size).AddComponent<Platform::Image>();
}

Platform::Button& ButtonChild(SceneObject& parent, const std::string& name, glm::vec2 position) {
    // The size is fixed, and labels placed on the button repeat 360 by 120 to cover it; change
    // them together.
    SceneObject& o = UiChild(parent, name, position, {360.f, 120.f});
    // The image gives the button an area that a tap can hit.
    o.AddComponent<Platform::Image>();
    return o.AddComponent<Platform::Button>();
}

// A reel slot: its icon, blurred through its own material copy while it spins.
void RegisterSlotTemplate() {
    auto& templates = Platform::Engine::Current().templates();
    // The registry belongs to the engine, not to this level, so a later level build finds the slot
    // already there and keeps it.
    if (templates.Has(kSlotTemplate)) return;
    // The builder captures nothing. Numbers that differ by level, such as slot count and spacing,
    // are therefore set on the reel in BuildCard and not in the template.
    templates.Register(kSlotTemplate, [](SceneObject& root) {
        auto& image = root.AddComponent<Platform::Image>();
        image.raycastTarget(false);
        image.material(std::make_shared<Platform::UiMaterial>("PerkReelBlur"));
        // The property is written through the image, so the material must be assigned first. The
        // slot starts sharp, with a blur of 0.
        image.material()->SetFloat(Views::UpgradeRollPointView::kBlurProperty, 0.f);
        auto& slot = root.AddComponent<Views::UpgradeRollPointView>();
        slot._image = Ref<Platform::Image>(&image);
        slot._maxMotionBlur = 1.f;
    });
}

// Builds one card from the inside out: body, rarity badge, reel, effects, and then the rotator,
// which needs references to parts of all of these. The caller gets only the view; the rotator
// hangs on it, and the reel and the validator hang on the rotator.
Select::Scripts::SelectableUpgradeView& BuildCard(SceneObject& parent, int index,
                                                  const LevelData::PerksData& s) {
    // Index 0, 1, 2 gives x = -340, 0, 340. Cards are 320 wide, so neighbours stand 20 apart.
    const float x = (static_cast<float>(index) - 1.f) * 340.f;
    SceneObject& card = UiChild(parent, "Card" + std::to_string(index), {x, 0.f}, {320.f, 520.f});
    card.AddComponent<Platform::Image>();
    auto& button = card.AddComponent<Platform::Button>();
    auto& view = card.AddComponent<Select::Scripts::SelectableUpgradeView>();
    view._button = Ref<Platform::Button>(&button);

    SceneObject& body = UiChild(card, "Body", {0.f, 0.f}, {320.f, 520.f});
    // This group covers the icon and the description but not the badge or the reel, which are
    // children of the card. The rotator receives it as the part to deactivate, so anything that
    // must stay visible during a spin has to be placed outside the body.
    auto& bodyGroup = body.AddComponent<Platform::CanvasGroup>();
    view._icon = Ref<Platform::Image>(&ImageChild(body, "Icon", {0.f, 80.f}, {180.f, 180.f}));
    auto& description = LabelChild(body, "Description", {0.f, -120.f}, {300.f, 160.f});
    description.richText(true);
    view._description = Ref<Platform::Label>(&description);

    auto& validator = card.AddComponent<Views::SelectableUpgradeViewRarityValidator>();
    SceneObject& badge = UiChild(card, "Rarity", {0.f, 230.f}, {240.f, 60.f});
    validator._rarityImage = Ref<Platform::Image>(&badge.AddComponent<Platform::Image>());
    validator._rarityText = Ref<Platform::Label>(&LabelChild(badge, "Title", {0.f, 0.f}, {240.f, 60.f}));
    // Stars 0, 1, 2 stand at x = -50, 0, 50 below the badge's centre. The validator keeps their
    // scene objects rather than the images, and being children of the badge they move with it.
    for (int i = 0; i < 3; ++i) {
        validator._stars.emplace_back(&ImageChild(badge, "Star" + std::to_string(i),
                                                  {(static_cast<float>(i) - 1.f) * 50.f, -50.f}, {40.f, 40.f})
                                           .sceneObject());
    }
    // Finds the image put on the card at the top of this function; adding that image later would
    // leave this reference empty.
    validator._bgImage = Ref<Platform::Image>(card.GetComponent<Platform::Image>());
    SceneObject& iconBg = UiChild(body, "IconBg", {0.f, 80.f}, {200.f, 200.f});
    validator._iconBgImage = Ref<Platform::ShapeImage>(&iconBg.AddComponent<Platform::ShapeImage>());

    SceneObject& rollContainer = UiChild(card, "RollContainer", {0.f, 0.f}, {320.f, 520.f});
    auto& rollBg = rollContainer.AddComponent<Platform::ShapeImage>();
    rollBg.raycastTarget(false);
    SceneObject& reelObject = UiChild(rollContainer, "Reel", {0.f, 0.f}, {200.f, 200.f});
    auto& reel = reelObject.AddComponent<Views::UpgradeRollView2D>();
    reel._pointsCount = s.reelSlots;
    reel._yOffset = s.slotSpacing;
    // The lookup can come back null, in which case the pool gets an empty reference instead of a
    // dereference failing here.
    SceneObject* slotTemplate = Platform::Engine::Current().templates().Get(kSlotTemplate);
    reel._slotPointsPool._itemTemplate = Ref<Views::UpgradeRollPointView>(
        slotTemplate ? slotTemplate->GetComponent<Views::UpgradeRollPointView>() : nullptr);
    reel._slotPointsPool._parent = Ref<Platform::Transform>(&reelObject.transform());
    // Taken from the reel's own count, so the two cannot drift apart: reelSlots 10 gives 10 points
    // and a pool that starts at 10.
    reel._slotPointsPool._startSize = reel._pointsCount;

    auto& line = ImageChild(card, "BgLineEffect", {0.f, 0.f}, {320.f, 40.f});
    auto& outline = ImageChild(card, "OutlineEffect", {0.f, 0.f}, {330.f, 530.f});
    auto& over = ImageChild(card, "BgLineEffectOver", {0.f, 0.f}, {320.f, 40.f});
    // The effects span the card, so they must not catch taps meant for its button. They also start
    // switched off.
    for (Platform::Image* effect : {&line, &outline, &over}) {
        effect->raycastTarget(false);
        effect->sceneObject().SetActive(false);
    }
    // The validator and the rotator share the line and the outline, so a change made by one is
    // seen by the other; the third effect goes to the rotator alone.
    validator._bgLineEffect = Ref<Platform::Graphic>(&line);
    validator._outlineEffect = Ref<Platform::Graphic>(&outline);

    auto& rotator = card.AddComponent<Views::SelectableUpgradeViewRotator>();
    rotator._upgradeRollView2D = Ref<Views::UpgradeRollView2D>(&reel);
    rotator._rarityValidator = Ref<Views::SelectableUpgradeViewRarityValidator>(&validator);
    rotator._rollContainer = Ref<SceneObject>(&rollContainer);
    rotator._rollBG = Ref<Platform::ShapeImage>(&rollBg);
    rotator._rarity = Ref<Platform::Transform>(&badge.transform());
    rotator._deactivateContainer = Ref<Platform::CanvasGroup>(&bodyGroup);
    // The badge's y while the reel turns and at rest. The resting 230 repeats the position the
    // badge was built at, so both must change together or the badge will jump; turning lifts it by
    // 60.
    rotator._rarityLocalPosRotating = {0.f, 290.f, 0.f};
    rotator._rarityLocalPosNotRotating = {0.f, 230.f, 0.f};
    rotator._changeRarityInterval = s.rarityInterval;
    rotator._changeRarityAnimTime = s.rarityAnimTime;
    rotator._bgLineEffect = Ref<Platform::Graphic>(&line);
    rotator._outlineEffect = Ref<Platform::Graphic>(&outline);
    rotator._bgLineEffectOver = Ref<Platform::Image>(&over);
    view._selectableUpgradeViewRotator = Ref<Views::SelectableUpgradeViewRotator>(&rotator);
    // Switched off once the reel is wired, so the card starts out showing its body.
    rollContainer.SetActive(false);
    return view;
}

}  // namespace

void BuildPerks(const LevelBuildContext& c) {
    const LevelData::PerksData& s = c.shopData().perks;
    RegisterSlotTemplate();

    SceneObject& modules = SceneObject::CreateChild(c.level, "Perks");
    modules.AddComponent<Select::SelectableUpgradeManager>();
    modules.AddComponent<Select::SelectableUpgradesApplier>()._levelId = c.config.id;
    auto& selector = modules.AddComponent<Select::RewardSelector>();
    // The chances come from an asset at the selector's own path and not from the level's data, so
    // levels built here share them.
    selector._dropChances = Platform::Assets::Load<Select::Settings::UpgradeDropChances>(
        Select::RewardSelector::kDropChancesPath);

    SceneObject& canvas = SceneObject::CreateChild(c.level, "PerksCanvas", true);
    canvas.AddComponent<Platform::Canvas>().sortingOrder(kPerksSortOrder);
    SceneObject& popupObject = UiChild(canvas, "SelectUpgradePopUp", {0.f, 0.f}, {1080.f, 1920.f});
    auto& popup = popupObject.AddComponent<Select::Scripts::SelectUpgradePopUp>();
    popupObject.AddComponent<Marvek::Core::UI::Popups::PopupPause>();
    popup._raritySelector = Ref<Select::RewardSelector>(&selector);

    // A child rather than the popup object itself: switching the content off leaves the popup
    // component and its pause active.
    SceneObject& content = UiChild(popupObject, "Content", {0.f, 0.f}, {1080.f, 1920.f});
    popup._content = Ref<SceneObject>(&content);
    SceneObject& overlay = UiChild(content, "Overlay", {0.f, 0.f}, {1080.f, 1920.f});
    overlay.AddComponent<Platform::Image>().color({0.f, 0.f, 0.f, 0.6f});
    popup._overlay = Ref<Platform::CanvasGroup>(&overlay.AddComponent<Platform::CanvasGroup>());
    SceneObject& body = UiChild(content, "Body", {0.f, 0.f}, {1080.f, 1920.f});
    popup._graphic = Ref<Platform::CanvasGroup>(&body.AddComponent<Platform::CanvasGroup>());

    auto& title = LabelChild(body, "Title", {0.f, 600.f}, {800.f, 120.f});
    title.text(s.title);
    popup._title = Ref<SceneObject>(&title.sceneObject());
    auto& caption = LabelChild(body, "Select", {0.f, 480.f}, {800.f, 80.f});
    caption.text(s.caption);
    popup._select = Ref<SceneObject>(&caption.sceneObject());

    SceneObject& cards = UiChild(body, "Cards", {0.f, 0.f}, {1080.f, 600.f});
    // Append order follows the card index, so entry 0 is the left card and entry 2 the right one.
    for (int i = 0; i < kCards; ++i) popup._upgradeViews.emplace_back(&BuildCard(cards, i, s));

    Platform::Button& skip = ButtonChild(body, "SkipButton", {0.f, -450.f});
    LabelChild(skip.sceneObject(), "Label", {0.f, 0.f}, {360.f, 120.f}).text("Skip");
    skip.sceneObject().SetActive(false);
    popup._skipButton = Ref<Platform::Button>(&skip);

    Platform::Button& reroll = ButtonChild(body, "RerollButton", {0.f, -600.f});
    auto& rollButton = reroll.sceneObject().AddComponent<Select::Scripts::RollButton>();
    // The button component holds both the cost and the label, so no text is written here, unlike
    // on the skip button.
    rollButton._reRollCost = s.rerollCost;
    rollButton._popUp = Ref<Select::Scripts::SelectUpgradePopUp>(&popup);
    rollButton._textLabel =
        Ref<Platform::Label>(&LabelChild(reroll.sceneObject(), "Price", {0.f, 0.f}, {360.f, 120.f}));
    // Like skip, this starts hidden; the popup holds a reference to both buttons.
    reroll.sceneObject().SetActive(false);
    popup._rerollButton = Ref<Platform::Button>(&reroll);
}

}  // namespace GameCore::Game::Loading::Levels
