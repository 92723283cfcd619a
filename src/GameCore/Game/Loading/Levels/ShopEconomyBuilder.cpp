/*
 * Builds the part of a level where the player buys and upgrades: shared services with the box
 * thrower, producers with their popups and milestones, renovation, buy zones and first-show boxes.
 * Work runs in two passes over one queue of lookups. The first pass creates objects from the shop
 * data and queues a lookup wherever the data names another object; the second resolves those names
 * against the finished tree. The queued functions hold the build context by reference, so they
 * have to run before the build returns. Boxes come last and look their targets up directly.
 */
#include "GameCore/Game/Loading/Levels/ShopEconomyBuilder.h"

#include <functional>
#include <memory>
#include <string>

#include "CoreSdk/Core/Api/Actualize/Actualizer.h"
#include "CoreSdk/Core/Modules/MonoModulesContainer.h"
#include "CoreSdk/Core/UI/Popups/OpenPopupButton.h"
#include "CoreSdk/Core/UI/Sliders/ImageSlider.h"
#include "CoreSdk/Core/Utilities/UiButton.h"
#include "CoreSdk/Core/Utilities/WorldButton.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "GameCore/Game/BuyObjects/Box/BoxIdleAnimation.h"
#include "GameCore/Game/BuyObjects/Box/BoxThrower.h"
#include "GameCore/Game/BuyObjects/Box/FirstShowBox.h"
#include "GameCore/Game/BuyObjects/BuyZone.h"
#include "GameCore/Game/BuyObjects/BuyZonePopup.h"
#include "GameCore/Game/BuyObjects/Price/Buttons/BuyZonePriceButton.h"
#include "GameCore/Game/Scripts/Fx/FallAnimation.h"
#include "GameCore/Game/Scripts/Interactions/InteractionProgressView.h"
#include "GameCore/Game/Scripts/Interactions/ProducerInteractionPlace.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Items/ItemsPool.h"
#include "GameCore/Game/Scripts/Level/LevelActivator.h"
#include "GameCore/Game/Scripts/Level/LevelStarter.h"
#include "GameCore/Game/Scripts/Level/LevelUpgradesController.h"
#include "GameCore/Game/Scripts/Misc/PopupSwipeBlocker.h"
#include "GameCore/Game/Scripts/Producers/MilestoneCollection.h"
#include "GameCore/Game/Scripts/Producers/MilestoneEffects.h"
#include "GameCore/Game/Scripts/Producers/OpenProducerPopup.h"
#include "GameCore/Game/Scripts/Producers/ProducerMilestone.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Producers/ProductionLabels.h"
#include "GameCore/Game/Scripts/Producers/UpgradeMessagePresenter.h"
#include "GameCore/Game/Scripts/Producers/UpgradePointPopup.h"
#include "GameCore/Game/Scripts/Producers/UpgradeWidgets.h"
#include "GameCore/Game/Scripts/Producers/WorkersProduceInteraction.h"
#include "GameCore/Game/Scripts/Renovate/GroupRenovateManager.h"
#include "GameCore/Game/Scripts/Renovate/RenovateModel.h"
#include "GameCore/Game/Scripts/Renovate/SceneRenovateButton.h"
#include "GameCore/Game/Scripts/Renovate/SceneRenovateManager.h"
#include "GameCore/Game/Scripts/Renovate/SceneRenovatePopup.h"
#include "GameCore/Game/Scripts/Renovate/SceneRenovation.h"
#include "Platform/Core/Engine.h"
#include "Platform/Physics/Colliders.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

namespace GameCore::Game::Loading::Levels {

namespace {

using CoreSdk::Core::Modules::GroupModulesContainer;
using CoreSdk::Core::Modules::LocalModulesContainer;
using Platform::Ref;
using Platform::SceneObject;
using Platform::Transform;
namespace Producers = Scripts::Producers;
namespace Renovate = Scripts::Renovate;
namespace Buy = ::Game::BuyObjects;

// Searches depth first, a parent before its children, and returns the first match, so of two
// objects with one name the earlier in tree order wins. It does not test whether an object is
// active, which lets data name a producer that starts switched off. Returns null when nothing
// matches.
SceneObject* FindByName(SceneObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (auto& child : root.children()) {
        if (SceneObject* c = child.get()) {
            if (SceneObject* found = FindByName(*c, name)) return found;
        }
    }
    return nullptr;
}

// What a zone or a milestone switches on is looked up once every producer, counter and zone is
// built, so that a name may point at one built after it.
using Lookups = std::vector<std::function<void()>>;

// Keeps the order of the names but drops those that are not found, so the result can be shorter
// than the input and its indexes need not line up with it. A name given twice yields two
// references. Each name costs a walk through the level's tree, and an empty list gives an empty
// result.
std::vector<Ref<SceneObject>> Objects(const LevelBuildContext& c, const std::vector<std::string>& names) {
    std::vector<Ref<SceneObject>> out;
    for (const std::string& n : names) {
        if (SceneObject* o = FindByName(c.level, n)) out.emplace_back(o);
    }
    return out;
}

// Copies the level data into the config the game's balance code uses. Formula and rounding are
// cast by value, so the data has to follow the numbering of the two enums; reordering those enums
// would change the meaning of existing levels.
Marvek::Core::Balance::GameBalanceValueConfig Balance(const LevelData::BalanceData& b) {
    Marvek::Core::Balance::GameBalanceValueConfig config;
    config.formula = static_cast<Marvek::Core::Balance::GameBalanceFormula>(b.formula);
    config.start = b.start;
    config.step = b.step;
    config.stepGrowthRate = b.stepGrowthRate;
    config.stepGrowthAcceleration = b.stepGrowthAcceleration;
    config.round = static_cast<Marvek::Core::Balance::GameBalanceRound>(b.round);
    config.presetValues = b.presetValues;
    config.useLastWhenOutOfRangeOfPreset = b.useLastWhenOutOfRangeOfPreset;
    return config;
}

// A UI element of `size` under `parent` (a rect transform).
SceneObject& UiChild(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    SceneObject& o = SceneObject::CreateChild(parent, name, true);
    // The cast relies on the `true` passed to CreateChild above, which asks for a rect transform.
    // Without it the object would not have the type assumed here.
    auto& rect = static_cast<Platform::RectTransform&>(o.transform());
    rect.anchoredPosition(position);
    rect.sizeDelta(size);
    return o;
}

Platform::Label& UiLabel(SceneObject& parent, const std::string& name, glm::vec2 position) {
    auto& label = UiChild(parent, name, position, {300.f, 60.f}).AddComponent<Platform::Label>();
    // Labels lie over buttons and popups, so they let taps through.
    label.raycastTarget(false);
    return label;
}

// A tappable UI button: an image that catches the tap, the engine button and its relay.
CoreSdk::Core::Utilities::UiButton& UiButtonAt(SceneObject& parent, const std::string& name,
                                               glm::vec2 position, glm::vec2 size) {
    SceneObject& o = UiChild(parent, name, position, size);
    o.AddComponent<Platform::Image>();
    o.AddComponent<Platform::Button>();
    return o.AddComponent<CoreSdk::Core::Utilities::UiButton>();
}

// A world canvas over a point: 100 canvas units make one world unit.
SceneObject& WorldCanvas(SceneObject& parent, const std::string& name, const glm::vec3& localPosition) {
    SceneObject& o = SceneObject::CreateChild(parent, name, true);
    o.transform().localPosition(localPosition);
    o.transform().localScale(glm::vec3(0.01f));
    o.AddComponent<Platform::Canvas>().renderMode(Platform::RenderMode::WorldSpace);
    // At a scale of 0.01 the 400 units span 4 world units, the same area as the content that
    // PopupContent puts inside. A label at y = 160 therefore stands 1.6 world units above the
    // centre.
    static_cast<Platform::RectTransform&>(o.transform()).sizeDelta({400.f, 400.f});
    return o;
}

// Something the player taps in the level: a world button with a collider.
SceneObject& WorldTapTarget(SceneObject& parent, const std::string& name, const glm::vec3& size) {
    SceneObject& o = SceneObject::CreateChild(parent, name);
    // Raised by half its height so that the box stands on the parent's origin: a height of 2 gives
    // y = 1 and covers 0 to 2, a height of 0.5 gives y = 0.25.
    o.transform().localPosition({0.f, size.y * 0.5f, 0.f});
    o.AddComponent<Platform::BoxCollider>().size(size);
    o.AddComponent<CoreSdk::Core::Utilities::WorldButton>();
    return o;
}

// Popup content that is on while shown.
SceneObject& PopupContent(SceneObject& popupObject, Marvek::Core::UI::Popups::BasePopup& popup) {
    SceneObject& content = UiChild(popupObject, "Content", {0.f, 0.f}, {400.f, 400.f});
    // The popup gets the content and its canvas group, and the caller only has to fill the
    // returned object. The swipe blocker goes on the popup object instead, so it is not switched
    // off along with the content.
    popup._content = Ref(&content);
    popup._graphic = Ref(&content.AddComponent<Platform::CanvasGroup>());
    popupObject.AddComponent<Scripts::Misc::PopupSwipeBlocker>();
    return content;
}

// Creates the level's shared components and hands the box thrower back through the reference
// parameter. The scene object owns the thrower; the caller's pointer is only a view of it and must
// not be deleted.
void BuildServices(const LevelBuildContext& c, Buy::Box::BoxThrower*& thrower) {
    SceneObject& o = SceneObject::CreateChild(c.level, "ShopEconomy");
    o.AddComponent<Scripts::Level::LevelStarter>();
    o.AddComponent<Scripts::Level::LevelActivator>();
    o.AddComponent<Scripts::Level::LevelUpgradesController>();
    // Adds a fall animation only when the level does not already contain one, so there is no
    // second one beside it.
    if (!c.level.GetComponentInChildren<::Game::Fx::FallAnimation>(true))
        o.AddComponent<::Game::Fx::FallAnimation>();

    // The box that falls over what a zone, a milestone or a first show reveals.
    const std::string boxName = c.config.id + "_BuyBox";
    auto& templates = Platform::Engine::Current().templates();
    // The name carries the level id, so levels with different ids get templates of their own,
    // while building the same level again reuses the first: id "L1" gives "L1_BuyBox".
    if (!templates.Has(boxName)) {
        templates.Register(boxName, [](SceneObject& box) {
            box.AddComponent<Buy::Box::BuyBox>();
            box.AddComponent<Platform::BoxCollider>().size({1.2f, 1.2f, 1.2f});
            box.AddComponent<CoreSdk::Core::Utilities::WorldButton>();
            box.AddComponent<Buy::Box::BoxIdleAnimation>();
        });
    }
    SceneObject& boxes = SceneObject::CreateChild(c.level, "BoxThrower");
    thrower = &boxes.AddComponent<Buy::Box::BoxThrower>();
    SceneObject* source = templates.Get(boxName);
    // The pool wants the box component and not the template object, so it is looked up here; a
    // missing template leaves an empty reference.
    thrower->_boxPool._itemTemplate = Ref(source ? source->GetComponent<Buy::Box::BuyBox>() : nullptr);
    thrower->_boxPool._parent = Ref(&boxes.transform());
    thrower->_boxPool._startSize = 3;
    thrower->_boxPool._inject = true;
}

// Builds the popup that floats over a producer. The function is not told which producer it serves:
// the widgets get their labels, images and containers here, and no level, price or income is
// written into them.
void BuildProducerPopup(SceneObject& group) {
    SceneObject& canvas = WorldCanvas(group, "UpgradePopup", {0.f, 3.f, -1.f});
    canvas.transform().localEulerAngles({45.f, 0.f, 0.f});
    auto& popup = canvas.AddComponent<Producers::UpgradePointPopup>();
    popup._world = true;
    auto& actualizer = canvas.AddComponent<CoreSdk::Core::Api::Actualize::Actualizer>();
    popup._actualizer = Ref(&actualizer);
    SceneObject& content = PopupContent(canvas, popup);

    // The tag carries a widget type without creating a widget: passing std::type_identity of a
    // type lets the lambda deduce it, and Widget names it again inside. It works for component
    // types with a `_label` field that can hold a label reference.
    auto label = [&content](const std::string& name, glm::vec2 at, auto tag) {
        Platform::Label& l = UiLabel(content, name, at);
        using Widget = typename decltype(tag)::type;
        l.sceneObject().AddComponent<Widget>()._label = Ref(&l);
    };
    label("Name", {0.f, 160.f}, std::type_identity<Producers::ProductionNameLabel>{});
    label("Level", {0.f, 110.f}, std::type_identity<Producers::UpgradeLevelLabel>{});
    label("Income", {-100.f, 60.f}, std::type_identity<Producers::UpgradeIncomeLabel>{});
    label("Damage", {100.f, 60.f}, std::type_identity<Producers::UpgradeProduceDamageLabel>{});

    SceneObject& sliderObject = UiChild(content, "Slider", {0.f, 10.f}, {300.f, 20.f});
    auto& fill = sliderObject.AddComponent<Platform::Image>();
    fill.raycastTarget(false);
    auto& slider = sliderObject.AddComponent<Marvek::Core::UI::Sliders::ImageSlider>();
    slider._image = Ref(&fill);
    // Held as the general slider type, so the milestone widget does not depend on the progress
    // being drawn by an image. Fill, slider and widget share one object.
    sliderObject.AddComponent<Producers::UpgradesMilestonesSlider>()._slider =
        Ref<Marvek::Core::UI::Sliders::MonoSlider>(&slider);

    SceneObject& starsRow = UiChild(content, "Stars", {0.f, -30.f}, {300.f, 40.f});
    // The star's image is added inside the builder function, so it is already there when the row's
    // widget asks for it below.
    SceneObject& star = SceneObject::BuildChild(
        starsRow, "Star", [](SceneObject& s) { s.AddComponent<Platform::Image>().raycastTarget(false); });
    starsRow.AddComponent<Producers::UpgradesMilestonesStar>()._star =
        Ref(star.GetComponent<Platform::Image>());

    auto& upgrade = UiButtonAt(content, "UpgradeButton", {0.f, -110.f}, {240.f, 90.f});
    SceneObject& button = upgrade.sceneObject();
    auto& widget = button.AddComponent<Producers::UpgradeButton>();
    // Price and "MAX" are two children of the same size in the same place, given to the widget as
    // separate containers. Neither is switched off here: choosing which one shows is left to the
    // widget. Both labels let taps through to the button behind them.
    SceneObject& interactive = UiChild(button, "Price", {0.f, 0.f}, {240.f, 90.f});
    interactive.AddComponent<Platform::Label>().raycastTarget(false);
    interactive.AddComponent<Producers::UpgradePriceLabel>()._label =
        Ref(interactive.GetComponent<Platform::Label>());
    SceneObject& max = UiChild(button, "Max", {0.f, 0.f}, {240.f, 90.f});
    max.AddComponent<Platform::Label>().text("MAX");
    max.GetComponent<Platform::Label>()->raycastTarget(false);
    widget._interactiveContainer = Ref(&interactive);
    widget._maxContainer = Ref(&max);
    popup._upgradeButton = Ref(&button.transform());

    // Floating texts over the popup; the template waits switched off.
    SceneObject& messages = UiChild(content, "Messages", {0.f, 200.f}, {300.f, 60.f});
    SceneObject& view = SceneObject::BuildChild(messages, "Message", [](SceneObject& m) {
        auto& v = m.AddComponent<Producers::UpgradeMessageView>();
        v._label = Ref(&m.AddComponent<Platform::Label>());
        v._view = Ref(&m.AddComponent<CoreSdk::Core::Views::ViewPresenter>());
    });
    view.SetActive(false);
    messages.AddComponent<Producers::UpgradeMessagePresenter>()._view =
        Ref(view.GetComponent<Producers::UpgradeMessageView>());
}

// Makes one child object for each milestone, with the level to reach and one component for each
// effect the data gives. An entry with damage and a message, for instance, gets those two effects
// and nothing else. The collection is created even for an empty list.
void BuildMilestones(const LevelBuildContext& c, SceneObject& group,
                     const std::vector<LevelData::MilestoneData>& list, Lookups& lookups) {
    SceneObject& milestones = SceneObject::CreateChild(group, "Milestones");
    milestones.AddComponent<Producers::MilestoneCollection>();
    int i = 0;
    for (const LevelData::MilestoneData& m : list) {
        SceneObject& o = SceneObject::CreateChild(milestones, "Milestone" + std::to_string(i++));
        o.AddComponent<Producers::ProducerMilestone>()._milestoneLevel = m.level;
        // A missing field differs from an empty list: if both are missing no component is made,
        // while an empty list still makes one that has nothing to switch on.
        if (m.rewards || m.objects) {
            Ref<Producers::ActivateMilestone> activate(&o.AddComponent<Producers::ActivateMilestone>());
            // The reference and the milestone are captured by value because the loop has moved on
            // when this runs. The context is captured by reference and must still be alive then.
            // Objects cannot be called right away, since a named object may not be built yet.
            lookups.push_back([&c, activate, m] {
                activate->_rewards = Objects(c, m.rewards.value_or(std::vector<std::string>()));
                activate->_objects = Objects(c, m.objects.value_or(std::vector<std::string>()));
            });
        }
        // The value is a flat addition and not a factor: a damage of 2 makes a modifier that adds
        // 2.
        if (m.damage)
            o.AddComponent<Producers::DamageMilestone>()._modifier =
                FloatModifier(*m.damage, NumericAction::Add);
        if (m.renovate) o.AddComponent<Producers::RenovateMilestoneEffect>()._targetLevel = *m.renovate;
        if (m.message) o.AddComponent<Producers::MilestoneMessage>()._message = *m.message;
    }
}

// Returns null when the level has no item list or when no entry has the id. Empty entries are
// skipped and the first match wins. The config is shared with the list and not copied, and
// BuildProducer treats null as a reason to build nothing.
std::shared_ptr<const Scripts::Items::ItemConfig> Item(const LevelBuildContext& c, const std::string& id) {
    if (!c.items) return nullptr;
    for (const auto& item : c.items->items) {
        if (item && item->id == id) return item;
    }
    return nullptr;
}

void BuildProducer(const LevelBuildContext& c, const LevelData::ProducerData& p, Lookups& lookups) {
    const std::string& itemId = p.item;
    std::shared_ptr<const Scripts::Items::ItemConfig> item = Item(c, itemId);
    if (!item) return;  // the boot refuses a producer of an item the level lacks
    auto upgrade = std::make_shared<Producers::ProducerUpgradeConfig>();
    // Without an id of its own the upgrade takes the item's: item "bread" with an empty upgrade id
    // gives "bread". Producers of one item that need separate upgrade ids must state them in the
    // data.
    upgrade->id = p.upgrade.id.empty() ? itemId : p.upgrade.id;
    upgrade->price = Balance(p.upgrade.price);
    upgrade->reward = Balance(p.upgrade.reward);
    upgrade->attackBonus = Balance(p.upgrade.attackBonus);

    // The builder captures the data by value and the two configs as shared pointers, so the
    // components it creates keep the configs alive after this function ends.
    SceneObject& group =
        SceneObject::BuildChild(c.shop, ProducerObjectName(itemId), [p, item, upgrade](SceneObject& g) {
            g.AddComponent<GroupModulesContainer>();
            auto& point = g.AddComponent<Producers::ProducersUpgradePoint>();
            point._itemConfig = item;
            point._upgradeConfig = upgrade;
            point._startMaxLevel = p.startMaxLevel;
            g.AddComponent<Renovate::GroupRenovateManager>();
            g.AddComponent<Producers::ReachMilestoneEffectPlayer>();

            int i = 0;
            for (const LevelData::ProducerPlaceData& pl : p.places) {
                SceneObject& o = SceneObject::CreateChild(g, "ProducerPlace" + std::to_string(i++));
                // Places are positioned relative to the group, so the group's own position, set
                // after it is built, moves them, the tap target and the popup together.
                o.transform().localPosition(pl.position);
                o.AddComponent<LocalModulesContainer>();
                auto& place = o.AddComponent<Scripts::Interactions::ProducerInteractionPlace>();
                place._startDuration = pl.startDuration;
                place._completeDelay = pl.completeDelay;
                place._completeEffectsDuration = pl.completeEffectsDuration;
                auto& produce = o.AddComponent<Producers::WorkersProduceInteraction>();
                produce._produceConfig = item;
                produce._addDelay = pl.addDelay;
            }

            SceneObject& tap = WorldTapTarget(g, "ProducerButton", {2.f, 2.f, 2.f});
            tap.AddComponent<Producers::OpenProducerPopup>();
            BuildProducerPopup(g);
        });
    group.transform().localPosition(p.position);
    BuildMilestones(c, group, p.milestones, lookups);

    // Looks of the group that its milestones renovate.
    const int looks = p.renovationLooks;
    // With no looks the group gets no decor object at all, although its renovate manager exists
    // either way.
    if (looks > 0) {
        SceneObject& decor = SceneObject::CreateChild(group, "Decor");
        // Marks the binder as belonging to the producer's group; the shop's look leaves this flag
        // alone and follows the scene's level instead.
        decor.AddComponent<Renovate::RenovateManagerBinder>()._group = true;
        decor.AddComponent<Renovate::ActiveRenovateModel>();
        for (int i = 0; i < looks; ++i)
            SceneObject::CreateChild(decor, "Look" + std::to_string(i))
                .AddComponent<Renovate::RenovateView>();
    }
    // Comes last, so that an inactive producer is still built in full. It can then be found by
    // name and listed among a zone's unlocks.
    if (!p.active) group.SetActive(false);
}

// Builds one purchasable zone: its config, the popup floating over it and the tap target that
// opens the popup. What the purchase unlocks is only queued here, so the zone's object list stays
// unfilled until the lookups run.
void BuildBuyZone(const LevelBuildContext& c, Buy::Box::BoxThrower* /*thrower*/,
                  const LevelData::BuyZoneData& z, Lookups& lookups) {
    auto config = std::make_shared<Buy::BuyZoneConfig>();
    config->id = z.id;
    // A zone without a display name shows its id, so the name is never missing.
    config->name = z.name.value_or(z.id);
    config->price = z.price;

    SceneObject& root = SceneObject::CreateChild(c.shop, "BuyZone_" + config->id);
    root.transform().localPosition(z.position);
    root.AddComponent<LocalModulesContainer>();
    auto& zone = root.AddComponent<Buy::BuyZone>();
    zone._config = config;
    // Takes its own reference to the zone and a copy of the names, so it needs nothing from this
    // function's locals when it runs later.
    lookups.push_back([&c, zone = Ref<Buy::BuyZone>(&zone), unlocks = z.unlocks] {
        zone->_gameObjects = Objects(c, unlocks);
    });

    SceneObject& canvas = WorldCanvas(root, "BuyZonePopup", {0.f, 3.f, -1.f});
    canvas.transform().localEulerAngles({45.f, 0.f, 0.f});
    auto& popup = canvas.AddComponent<Buy::BuyZonePopup>();
    popup._world = true;
    SceneObject& content = PopupContent(canvas, popup);
    popup._nameLabel = Ref(&UiLabel(content, "Name", {0.f, 120.f}));
    Platform::Label& price = UiLabel(content, "Price", {0.f, 40.f});
    // One label has two holders: the popup refers to it directly, and the price component on the
    // same object refers to it too. Replacing the label means updating both.
    popup._price = Ref(&price);
    price.sceneObject().AddComponent<Buy::BuyZonePriceLabel>()._label = Ref(&price);
    auto& unlock = UiButtonAt(content, "UnlockButton", {0.f, -80.f}, {240.f, 90.f});
    unlock.sceneObject().AddComponent<Buy::Price::Buttons::BuyZonePriceButton>();
    popup._unlockButton = Ref(&unlock);

    SceneObject& tap = WorldTapTarget(root, "BuyZoneButton", {2.f, 0.5f, 2.f});
    auto& opener = tap.AddComponent<Marvek::Core::UI::Popups::OpenPopupButton>();
    // The popup is opened through a direct reference. A level can have several zones, each with
    // its own popup of this type, and the reference tells them apart.
    opener._byReference = true;
    opener._popup = Ref<Marvek::Core::UI::Popups::BasePopup>(&popup);
}

// Resolves targets at once instead of queueing them, so it has to run after producers, renovation
// and zones are built. It also runs after the queued lookups, which therefore search a tree
// without these box objects.
void BuildBoxes(const LevelBuildContext& c) {
    for (const LevelData::BoxData& b : c.shopData().boxes) {
        SceneObject* target = FindByName(c.level, b.target);
        // A box whose target is not in the level is left out, and the remaining boxes are still
        // built.
        if (!target) continue;
        SceneObject& o = SceneObject::CreateChild(c.shop, "FirstShowBox_" + b.name);
        o.transform().localPosition(b.position.value_or(target->transform().position()));
        auto& box = o.AddComponent<Buy::Box::FirstShowBox>();
        box._boxName = b.name;
        box._gameObject = Ref(target);
    }
}

// Sets up renovation of the scene as a whole: the manager with its prices and delay, the shop's
// looks, and the button and popup on a screen canvas. Producer groups do not use these objects;
// they have managers of their own.
void BuildRenovation(const LevelBuildContext& c) {
    const LevelData::RenovationData& s = c.shopData().renovation;
    SceneObject& o = SceneObject::CreateChild(c.level, "SceneRenovation");
    o.AddComponent<Renovate::SceneRenovateManager>();
    auto& renovation = o.AddComponent<Renovate::SceneRenovation>();
    // Appends the prices in the order of the data, so their order there is the order the component
    // sees.
    renovation._prices.insert(renovation._prices.end(), s.prices.begin(), s.prices.end());
    renovation._renovateDelay = s.delay;

    // The shop's look follows the scene's level.
    SceneObject& look = SceneObject::CreateChild(c.shop, "ShopLook");
    look.AddComponent<Renovate::RenovateManagerBinder>();
    look.AddComponent<Renovate::ActiveRenovateModel>();
    // With zero looks the parent object still exists, just without children, unlike a producer's
    // decor.
    for (int i = 0; i < s.looks; ++i)
        SceneObject::CreateChild(look, "Look" + std::to_string(i)).AddComponent<Renovate::RenovateView>();

    // The renovate button and its popup, on a screen canvas of their own.
    SceneObject& canvas = SceneObject::CreateChild(c.level, "RenovationCanvas", true);
    canvas.AddComponent<Platform::Canvas>();
    auto& open = UiButtonAt(canvas, "RenovateButton", {400.f, 800.f}, {160.f, 160.f});
    auto& presenter = open.sceneObject().AddComponent<CoreSdk::Core::Views::ViewPresenter>();
    // The button starts hidden. The renovate button component on the same object holds this
    // presenter and can bring it into view.
    presenter._hideAtStart = true;
    presenter._hideAtStartHidden = true;
    open.sceneObject().AddComponent<Renovate::SceneRenovateButton>()._viewPresenter = Ref(&presenter);

    SceneObject& popupObject = UiChild(canvas, "SceneRenovatePopup", {0.f, 0.f}, {800.f, 600.f});
    auto& popup = popupObject.AddComponent<Renovate::SceneRenovatePopup>();
    popup._id = "SceneRenovatePopup";
    SceneObject& content = PopupContent(popupObject, popup);
    popup._text = Ref(&UiLabel(content, "Text", {0.f, 100.f}));
    popup._button = Ref(&UiButtonAt(content, "Renovate", {0.f, -150.f}, {300.f, 100.f}));

    // Added to the button only now because it needs the popup, which is built after the button.
    auto& opener = open.sceneObject().AddComponent<Marvek::Core::UI::Popups::OpenPopupButton>();
    opener._byReference = true;
    opener._popup = Ref<Marvek::Core::UI::Popups::BasePopup>(&popup);
}

}  // namespace

// This is the name level data has to use to point at a producer: item "bread" is found as
// "Producer_bread". Changing the prefix would break unlock, reward and box names written that way,
// and they would be skipped without an error.
std::string ProducerObjectName(const std::string& itemId) {
    return "Producer_" + itemId;
}

// Runs the whole build in its required order. The queue lives only for this call, and the context
// passed in must outlive it.
void BuildShopEconomy(const LevelBuildContext& c) {
    Buy::Box::BoxThrower* thrower = nullptr;
    BuildServices(c, thrower);
    Lookups lookups;
    for (const LevelData::ProducerData& p : c.shopData().producers) BuildProducer(c, p, lookups);
    BuildRenovation(c);
    for (const LevelData::BuyZoneData& z : c.shopData().buyZones) BuildBuyZone(c, thrower, z, lookups);
    // Runs after the last zone, so a name may point forward: the first zone can unlock "BuyZone_b"
    // even when zone b stands later in the data. Running it earlier would drop such names from the
    // lists.
    for (const auto& lookup : lookups) lookup();
    BuildBoxes(c);
}

}  // namespace GameCore::Game::Loading::Levels
