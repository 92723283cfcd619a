/*
 * Builds the menu on the level's end screen, the cheat panel and the badges over points in the
 * world. Small helpers make the labels, buttons, popup bodies, badges and cards, and the Build
 * functions place them and link them by reference. The talents screen creates the draw button and
 * returns it, because the drawer it needs is made afterwards in the draw popup. BuildEndScreenMenu
 * works under the view it is given, while BuildMenu works on the level itself. BuildMenu looks for
 * buy zones and upgrade points under the shop, so those must be there before it runs.
 */
#include "GameCore/Game/Loading/Levels/MenuBuilder.h"

#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"

#include <set>

#include "CoreSdk/AutoBattlers/Menu/LevelScreen.h"
#include "CoreSdk/AutoBattlers/Menu/MenuSelectorTab.h"
#include "CoreSdk/AutoBattlers/Menu/MenuSelectorView.h"
#include "CoreSdk/AutoBattlers/Menu/MenuTabPopup.h"
#include "CoreSdk/AutoBattlers/Menu/MenuUiSelector.h"
#include "CoreSdk/AutoBattlers/Menu/TalentsScreen.h"
#include "CoreSdk/AutoBattlers/ShaderEffects/ShaderEffectPlayer.h"
#include "CoreSdk/AutoBattlers/ShaderEffects/ShaderEffectSequence.h"
#include "CoreSdk/AutoBattlers/ShaderEffects/ShaderEffectTweener.h"
#include "CoreSdk/AutoBattlers/ShaderEffects/ShaderEffectUser.h"
#include "CoreSdk/AutoBattlers/Talents/CardDrawNotification.h"
#include "CoreSdk/AutoBattlers/Talents/DrawTalentButton.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardDrawPopup.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardInfoPopup.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardInfoPresenter.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardRarity.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardView.h"
#include "CoreSdk/AutoBattlers/Talents/TalentDrawer.h"
#include "CoreSdk/AutoBattlers/Talents/TalentsCollectionPresenter.h"
#include "CoreSdk/Core/Animations/AnimationApplier.h"
#include "CoreSdk/Core/UI/Popups/ClosePopupButton.h"
#include "CoreSdk/Core/Utilities/UiButton.h"
#include "CoreSdk/Core/Views/AlphaView.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "GameCore/Game/BuyObjects/BuyZone.h"
#include "GameCore/Game/Scripts/CheatPanel/CheatPanelPopup.h"
#include "GameCore/Game/Scripts/CheatPanel/CompleteLevelButton.h"
#include "GameCore/Game/Scripts/CheatPanel/OpenCheatPanelPattern.h"
#include "GameCore/Game/Scripts/CheatPanel/SoftCurrencyCheatButton.h"
#include "GameCore/Game/Scripts/CheatPanel/TimeScaleButton.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelRelay.h"
#include "GameCore/Game/Scripts/Notifications/BuyZoneNotification.h"
#include "GameCore/Game/Scripts/Notifications/CardsNotification.h"
#include "GameCore/Game/Scripts/Notifications/ProducersUpgradeNotification.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "Platform/Assets/Assets.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/UiEffect.h"

namespace GameCore::Game::Loading::Levels {

namespace {

using Platform::Ref;
using Platform::SceneObject;
namespace Menu = CoreSdk::AutoBattlers::Menu;
namespace Talents = CoreSdk::AutoBattlers::Talents;
namespace Effects = CoreSdk::AutoBattlers::ShaderEffects;
namespace Cheats = Scripts::CheatPanel;
namespace Badges = ::Game::Notifications;

// Canvases with a higher order are drawn on top, so the cheat panel covers the damage numbers,
// which use 50.
constexpr int kCheatPanelSortOrder = 900;
constexpr const char* kValueColor = "#3BB143";

// Unlike LabelChild, this also stops the label from catching taps. Titles and prices lie over
// buttons, and a label that caught the tap would keep it from the button's image.
Platform::Label& Label(SceneObject& parent, const std::string& name, glm::vec2 position,
                       glm::vec2 size = {300.f, 60.f}) {
    auto& label = UiChild(parent, name, position, size).AddComponent<Platform::Label>();
    label.alignment(Platform::TextAlignment::Center);
    label.raycastTarget(false);
    return label;
}

// A tappable button: an image that catches the tap, the engine button and its relay.
CoreSdk::Core::Utilities::UiButton& Button(SceneObject& parent, const std::string& name, glm::vec2 position,
                                           glm::vec2 size = {400.f, 140.f}) {
    SceneObject& o = UiChild(parent, name, position, size);
    o.AddComponent<Platform::Image>();
    o.AddComponent<Platform::Button>();
    // The relay is returned and not the object, so callers go through its sceneObject() to add
    // what the button does.
    return o.AddComponent<CoreSdk::Core::Utilities::UiButton>();
}

// A screen popup's body: switched on while shown, faded as one.
SceneObject& Content(SceneObject& popupObject, Marvek::Core::UI::Popups::BasePopup& popup, glm::vec2 size) {
    // The popup component stays on the outer object and the content is a child of it, so switching
    // the content off leaves the popup itself on and able to show it again.
    SceneObject& content = UiChild(popupObject, "Content", {0.f, 0.f}, size);
    popup._content = Ref(&content);
    popup._graphic = Ref(&content.AddComponent<Platform::CanvasGroup>());
    return content;
}

// A badge: a dot that fades in and out, hidden until its first evaluation.
CoreSdk::Core::Views::ViewPresenter& Badge(SceneObject& parent, const std::string& name, glm::vec2 position) {
    SceneObject& o = UiChild(parent, name, position, {48.f, 48.f});
    auto& group = o.AddComponent<Platform::CanvasGroup>();
    // Badges sit on buttons and tabs, so the dot must not take taps meant for what is under it.
    o.AddComponent<Platform::Image>().raycastTarget(false);
    o.AddComponent<CoreSdk::Core::Views::AlphaView>()._canvasGroup = Ref(&group);
    auto& presenter = o.AddComponent<CoreSdk::Core::Views::ViewPresenter>();
    presenter._hideAtStart = true;
    presenter._hideAtStartHidden = true;
    return presenter;
}

// A card face: rarity background, icon, name and three stars, with the back beside it.
Talents::TalentCardView& BuildCard(SceneObject& o, bool infoButton) {
    // Sets the size of `o` itself, whatever it was before, so `o` must be a UI object. Front and
    // back are given the same size and cover each other exactly.
    const glm::vec2 size{200.f, 260.f};
    o.rectTransform()->sizeDelta(size);
    auto& card = o.AddComponent<Talents::TalentCardView>();
    SceneObject& front = UiChild(o, "Front", {0.f, 0.f}, size);
    card._front = Ref(&front);
    card._bg = Ref(&front.AddComponent<Platform::Image>());
    card._icon = Ref(&UiChild(front, "Icon", {0.f, 30.f}, {140.f, 140.f}).AddComponent<Platform::Image>());
    card._icon->raycastTarget(false);
    card._title = Ref(&Label(front, "Title", {0.f, -70.f}, {190.f, 40.f}));
    // The stars stand in a row along the lower edge, at x -50, 0 and 50. They are added from left
    // to right, so index 0 in the card's list is the leftmost star.
    for (int i = 0; i < 3; ++i) {
        SceneObject& star =
            UiChild(front, "Star" + std::to_string(i), {-50.f + 50.f * i, -110.f}, {40.f, 40.f});
        star.AddComponent<Platform::Image>().raycastTarget(false);
        card._stars.emplace_back(&star);
    }
    SceneObject& back = UiChild(o, "Back", {0.f, 0.f}, size);
    back.AddComponent<Platform::Image>();
    // A new card shows its front: the back is drawn after the front and would cover it if it were
    // left on.
    back.SetActive(false);
    card._back = Ref(&back);
    auto& rarity = o.AddComponent<Talents::TalentCardRarity>();
    rarity._commonBg = "CardCommonBg";
    rarity._rareBg = "CardRareBg";
    rarity._epicBg = "CardEpicBg";
    card._cardRarity = Ref(&rarity);
    // The collection's card template asks for this button. The cards in the draw and info popups
    // pass false, so a card already shown in a popup does not open another one.
    if (infoButton) {
        auto& button = o.AddComponent<Platform::Button>();
        o.AddComponent<Talents::TalentCardInfoPresenter>()._button = Ref(&button);
    }
    return card;
}

// A glow on a button that pulses while it is shown.
void Glow(SceneObject& o) {
    // The effect and its tweener share the button's object. With ping-pong on, the intensity runs
    // from 0.8 to 1.2 and back, where a plain loop would jump from 1.2 to 0.8.
    o.AddComponent<Platform::UiEffect>();
    auto& tweener = o.AddComponent<Effects::ShaderEffectTweener>();
    tweener._playOnEnable = true;
    tweener._colorFilter = true;
    tweener._colorIntensityRange = {0.8f, 1.2f};
    tweener._pingPong = true;
    tweener._looped = true;
    tweener._loops = -1;
}

// `popupName` is the text the screens' builders use to name their objects, "LevelScreen" and
// "TalentsScreen". A screen's name therefore appears in two places, which have to be changed
// together.
Menu::MenuSelectorTab& Tab(SceneObject& bar, const std::string& name, const std::string& title,
                           const std::string& popupName, glm::vec2 position) {
    auto& button = Button(bar, name, position, {300.f, 120.f});
    SceneObject& o = button.sceneObject();
    // Each tab carries an effect user. The effect player that BuildEndScreenMenu adds gets the bar
    // as the parent of its users, and the tabs are children of that bar.
    o.AddComponent<Effects::ShaderEffectUser>();
    auto& tab = o.AddComponent<Menu::MenuSelectorTab>();
    tab._title = title;
    // The tab has no separate icon object: its icon is the image that Button put there to catch
    // taps.
    tab._icon = Ref(o.GetComponent<Platform::Image>());
    tab._button = Ref<CoreSdk::Core::Api::IButton>(&button);
    o.AddComponent<Menu::MenuTabPopup>()._popupName = popupName;
    Label(o, "Title", {0.f, 0.f}, {280.f, 60.f}).text(title);
    return tab;
}

void BuildLevelScreen(const LevelBuildContext& c, SceneObject& parent) {
    SceneObject& o = UiChild(parent, "LevelScreen", {0.f, 200.f}, {900.f, 300.f});
    auto& screen = o.AddComponent<Menu::LevelScreen>();
    SceneObject& content = Content(o, screen, {900.f, 300.f});
    screen._levelIndexLabel = Ref(&Label(content, "LevelIndex", {0.f, 120.f}));
    screen._levelNameLabel = Ref(&Label(content, "LevelName", {0.f, 80.f}));
    // The name label shows the level's id from the config. The index label above it is given no
    // text here.
    screen._levelNameLabel->text(c.config.id);
    screen._levelIcon =
        Ref(&UiChild(content, "LevelIcon", {-350.f, 100.f}, {80.f, 80.f}).AddComponent<Platform::Image>());
    screen._levelIcon->raycastTarget(false);
    // The level's reload button is the HUD's (a scene module, one per level): this one relays to it.
    auto& reload = Button(content, MenuNames::kReloadButton, {0.f, -40.f});
    reload.sceneObject().AddComponent<Scripts::Misc::ReloadLevelRelay>();
    Glow(reload.sceneObject());
    UiChild(content, "LevelSelect", {350.f, 100.f}, {80.f, 80.f}).AddComponent<Menu::LevelSelectButton>();
}

// Returns the draw button with its drawer still unset; BuildDrawPopup has to be called with it to
// complete the link.
Talents::DrawTalentButton& BuildTalentsScreen(const LevelBuildContext& c, SceneObject& parent) {
    const LevelData::TalentsData& s = c.shopData().talents;
    SceneObject& o = UiChild(parent, "TalentsScreen", {0.f, 600.f}, {1000.f, 1000.f});
    auto& screen = o.AddComponent<Menu::TalentsScreen>();
    SceneObject& content = Content(o, screen, {1000.f, 1000.f});

    SceneObject& collection = UiChild(content, "Collection", {0.f, 150.f}, {1000.f, 600.f});
    auto& presenter = collection.AddComponent<Talents::TalentsCollectionPresenter>();
    presenter._cardShowDelay = s.cardShowDelay;
    // Four cells of 230 make a row 920 wide, which fits the collection's 1000, and two rows of 290
    // make 580, which fits its 600. The "Cards" origin below is the middle of the top left cell of
    // that block: -345 is one and a half cells left of the centre, and 145 is half a cell above
    // it.
    presenter._columns = 4;
    presenter._cellSize = {230.f, 290.f};
    SceneObject& cards = UiChild(collection, "Cards", {-345.f, 145.f}, {0.f, 0.f});
    SceneObject& cardTemplate = SceneObject::BuildChild(
        collection, "CardTemplate", [](SceneObject& card) { BuildCard(card, true); }, true);
    // The template is built in full and then switched off. It hangs beside "Cards" and not inside
    // it, so the pool's parent does not hold a card that belongs to no talent.
    cardTemplate.SetActive(false);
    presenter._cardPool._itemTemplate = Ref(cardTemplate.GetComponent<Talents::TalentCardView>());
    presenter._cardPool._parent = Ref(&cards.transform());
    // The pool starts with seven cards, which fit in the two rows of four.
    presenter._cardPool._startSize = 7;

    auto& drawUi = Button(content, MenuNames::kDrawButton, {0.f, -380.f});
    SceneObject& drawObject = drawUi.sceneObject();
    auto& draw = drawObject.AddComponent<Talents::DrawTalentButton>();
    draw._prices.assign(s.prices.begin(), s.prices.end());
    // The button needs at least one price. Level data with an empty list gets a single price of 5,
    // while a list such as 10, 20 is used as it is.
    if (draw._prices.empty()) draw._prices.push_back(5.f);
    draw._priceLabel = Ref(&Label(drawObject, "Price", {0.f, 0.f}));
    Glow(drawObject);
    // The badge needs both links: the view it shows or hides and the draw button it is about. It
    // is placed over the button's upper right part.
    auto& badge = drawObject.AddComponent<Talents::CardDrawNotification>();
    badge._view = Ref(&Badge(drawObject, "DrawBadge", {190.f, 60.f}));
    badge._drawButton = Ref(&draw);
    return draw;
}

void BuildDrawPopup(SceneObject& parent, Talents::DrawTalentButton& draw) {
    SceneObject& o = UiChild(parent, "TalentCardDrawPopup", {0.f, 600.f}, {1000.f, 1000.f});
    auto& popup = o.AddComponent<Talents::TalentCardDrawPopup>();
    SceneObject& content = Content(o, popup, {1000.f, 1000.f});
    // The backdrop keeps taps off the screens below while a draw is shown.
    content.AddComponent<Platform::Image>();
    // The drawer's object is content: on exactly while the popup shows.
    auto& drawer = content.AddComponent<Talents::TalentDrawer>();
    // Read with the level, so that a malformed or missing asset fails the boot, not a paid draw.
    drawer._dropChances =
        Platform::Assets::Load<CoreSdk::AutoBattlers::SelectUpgrade::Settings::UpgradeDropChances>(
            Talents::TalentDrawer::kDropChancesPath);
    drawer._descriptionTitle = Ref(&Label(content, "Description", {0.f, -250.f}, {900.f, 80.f}));
    // Makes a card slot in the popup and returns a reference to it. These cards have no info
    // button.
    auto card = [&content](const std::string& name, glm::vec2 at) {
        SceneObject& o = UiChild(content, name, at, {200.f, 260.f});
        return Ref(&BuildCard(o, false));
    };
    // Cards are 200 wide and their centres are 250 apart, so 50 is left between neighbours. The
    // result card in the middle therefore does not overlap the pair beside it, even when all three
    // are on.
    drawer._resultCard = card("ResultCard", {0.f, 150.f});
    drawer._ownCard = card("OwnCard", {-250.f, 150.f});
    drawer._upgradedCard = card("UpgradedCard", {250.f, 150.f});
    auto& animation = content.AddComponent<Marvek::Core::Animations::AnimationApplier>();
    animation._animation = "Upgrade";
    // The "Upgrade" parameter is driven as a bool, so the trigger mode is switched off.
    animation._bool = true;
    animation._trigger = false;
    drawer._upgradeAnimation = Ref(&animation);
    Button(content, MenuNames::kCloseDrawButton, {0.f, -400.f})
        .sceneObject()
        .AddComponent<Marvek::Core::UI::Popups::ClosePopupButton>();
    // This completes the button made with the talents screen. The drawer lives in the popup and
    // the button outside it, so the reference is the link between them.
    draw._drawer = Ref(&drawer);
}

void BuildInfoPopup(SceneObject& parent) {
    SceneObject& o = UiChild(parent, "TalentCardInfoPopup", {0.f, 600.f}, {1000.f, 1000.f});
    auto& popup = o.AddComponent<Talents::TalentCardInfoPopup>();
    SceneObject& content = Content(o, popup, {1000.f, 1000.f});
    // As in the draw popup, an image behind the whole content catches taps that would otherwise
    // reach the screens below.
    content.AddComponent<Platform::Image>();
    SceneObject& cardObject = UiChild(content, "Card", {0.f, 150.f}, {200.f, 260.f});
    popup._card = Ref(&BuildCard(cardObject, false));
    popup._description = Ref(&Label(content, "Description", {0.f, -150.f}, {900.f, 80.f}));
    Button(content, "CloseInfoButton", {0.f, -400.f})
        .sceneObject()
        .AddComponent<Marvek::Core::UI::Popups::ClosePopupButton>();
}

void BuildCheatPanel(const LevelBuildContext& c) {
    // The panel has a canvas of its own under the level and not under the end screen, so opening
    // it does not depend on that view.
    SceneObject& canvas = SceneObject::CreateChild(c.level, "CheatPanelCanvas", true);
    canvas.AddComponent<Platform::Canvas>().sortingOrder(kCheatPanelSortOrder);

    // A small corner target: taps there are deliberate.
    auto& opener = Button(canvas, MenuNames::kCheatOpener, {-500.f, 920.f}, {80.f, 80.f});
    auto& pattern = opener.sceneObject().AddComponent<Cheats::OpenCheatPanelPattern>();
    // Matches the name given to the popup object below, so the two texts must stay the same.
    pattern._popupId = "CheatPanelPopup";
    // Five taps on the opener are asked for, so a stray touch in that corner does not bring up the
    // panel.
    pattern._clicksCount = 5;
    pattern._patternButton = true;

    SceneObject& o = UiChild(canvas, "CheatPanelPopup", {0.f, 0.f}, {800.f, 900.f});
    auto& popup = o.AddComponent<Cheats::CheatPanelPopup>();
    SceneObject& content = Content(o, popup, {800.f, 900.f});
    content.AddComponent<Platform::Image>();
    Button(content, "CompleteLevelButton", {0.f, 300.f})
        .sceneObject()
        .AddComponent<Cheats::CompleteLevelButton>();
    auto& soft = Button(content, "SoftCurrencyCheatButton", {0.f, 120.f});
    auto& softCheat = soft.sceneObject().AddComponent<Cheats::SoftCurrencyCheatButton>();
    // The amount is set by hand to 1000 for this button. Its label is linked but gets no text
    // here.
    softCheat._manualAmount = true;
    softCheat._amount = 1000.f;
    softCheat._text = Ref(&Label(soft.sceneObject(), "Amount", {0.f, 0.f}));
    Button(content, "TimeScaleButton", {0.f, -60.f})
        .sceneObject()
        .AddComponent<Cheats::TimeScaleButton>()
        ._timeScale = 2.5f;
    Button(content, "CloseCheatPanelButton", {0.f, -300.f})
        .sceneObject()
        .AddComponent<Marvek::Core::UI::Popups::ClosePopupButton>();
}

// A badge on a world canvas over a point of the level.
CoreSdk::Core::Views::ViewPresenter& WorldBadge(SceneObject& parent, const std::string& name,
                                                const glm::vec3& localPosition) {
    SceneObject& canvas = SceneObject::CreateChild(parent, name, true);
    canvas.transform().localPosition(localPosition);
    // The canvas is laid out in UI units and shrunk to world size: 100 by 100 units at a scale of
    // 0.01 is 1 by 1 in the parent's space, and the 48 unit dot inside it comes out at 0.48.
    canvas.transform().localScale(glm::vec3(0.01f));
    canvas.AddComponent<Platform::Canvas>().renderMode(Platform::RenderMode::WorldSpace);
    canvas.rectTransform()->sizeDelta({100.f, 100.f});
    return Badge(canvas, "Badge", {0.f, 0.f});
}

void BuildBadges(const LevelBuildContext& c) {
    // The level is built switched off, so inactive objects have to be included; without the true,
    // zones under a switched-off root would be left out and get no badge.
    for (auto* zone : c.shop.GetComponentsInChildren<::Game::BuyObjects::BuyZone>(true)) {
        auto& badge = WorldBadge(zone->sceneObject(), "BuyZoneBadge", {0.f, 4.f, 0.f});
        auto& notification = badge.sceneObject().AddComponent<Badges::BuyZoneNotification>();
        // The badge is tied to this one zone, so each zone's dot answers for its own zone. It
        // floats 4 above the zone's origin.
        notification.view = Ref(&badge);
        notification._buyZone = Ref(zone);
    }
    // Upgrade points get the same kind of badge at the same height, but their notification is
    // given only the view and no reference to the point.
    for (auto* point : c.shop.GetComponentsInChildren<Scripts::Producers::ProducersUpgradePoint>(true)) {
        auto& badge = WorldBadge(point->sceneObject(), "UpgradeBadge", {0.f, 4.f, 0.f});
        badge.sceneObject().AddComponent<Badges::ProducersUpgradeNotification>().view = Ref(&badge);
    }
}

}  // namespace

void BuildEndScreenMenu(const LevelBuildContext& c, SceneObject& completeView) {
    // Screens first, then the popups over them, then the bar on top.
    BuildLevelScreen(c, completeView);
    // The button is kept in a local because the popup built next supplies its drawer; these two
    // calls cannot change places.
    Talents::DrawTalentButton& draw = BuildTalentsScreen(c, completeView);
    BuildDrawPopup(completeView, draw);
    BuildInfoPopup(completeView);

    SceneObject& bar = UiChild(completeView, MenuNames::kMenuBar, {0.f, -250.f}, {1000.f, 140.f});
    auto& selector = bar.AddComponent<Menu::MenuUiSelector>();
    // The highlight is made before the tabs, so it is drawn beneath them. It starts at x -250, the
    // place of the level tab, which is the one selected by default.
    SceneObject& highlight = UiChild(bar, "Highlight", {-250.f, 0.f}, {300.f, 20.f});
    auto& view = highlight.AddComponent<Menu::MenuSelectorView>();
    view._icon = Ref(&highlight.AddComponent<Platform::Image>());
    view._icon->raycastTarget(false);
    view._title = Ref(&Label(highlight, "Title", {0.f, -40.f}));
    selector._selectorView = Ref(&view);
    auto& levelTab = Tab(bar, MenuNames::kLevelTab, "Level", "LevelScreen", {-250.f, 0.f});
    levelTab._selectByDefault = true;
    auto& talentsTab = Tab(bar, MenuNames::kTalentsTab, "Talents", "TalentsScreen", {250.f, 0.f});
    // The tabs are listed in their order on the bar, left to right. A tab that is created but not
    // listed here would be unknown to the selector.
    selector._tabs = {Ref(&levelTab), Ref(&talentsTab)};
    // The talents tab shows when a draw is affordable.
    auto& tabBadge = Badge(talentsTab.sceneObject(), "CardsBadge", {130.f, 40.f});
    // The notification goes on the badge's own object, so it is added after Badge has made that
    // object and its presenter.
    tabBadge.sceneObject().AddComponent<Badges::CardsNotification>().view = Ref(&tabBadge);

    // The tabs flash in turn when the bar comes up.
    auto& player = bar.AddComponent<Effects::ShaderEffectPlayer>();
    auto& idle = bar.AddComponent<Platform::UiEffect>();
    // The player begins with the bar's own effect, which also serves as the resting state in the
    // sequence below.
    player._effect = Ref(&idle);
    player._effectUsersParent = Ref(&bar.transform());
    // The flash has an object of its own, so its effect and tweener stay apart from the resting
    // effect on the bar.
    SceneObject& flash = SceneObject::CreateChild(bar, "Flash", true);
    auto& flashEffect = flash.AddComponent<Platform::UiEffect>();
    auto& flashTweener = flash.AddComponent<Effects::ShaderEffectTweener>();
    flashTweener._translationFilter = true;
    flashTweener._duration = 0.5f;
    auto& sequence = bar.AddComponent<Effects::ShaderEffectSequence>();
    sequence._player = Ref(&player);
    sequence._sequence.push_back({0.3f, Ref(&flashEffect), Ref(&flashTweener)});
    // The second step names the bar's own effect and has an empty tweener reference, so the
    // sequence ends on the effect the player began with and the tabs do not keep the flash.
    sequence._sequence.push_back({0.6f, Ref(&idle), Platform::Ref<Effects::ShaderEffectTweener>()});
}

// Builds the parts that belong to the level and not to the end screen. It comes after the shop has
// been filled: a zone or point added later would have no badge.
void BuildMenu(const LevelBuildContext& c) {
    BuildCheatPanel(c);
    BuildBadges(c);
}

}  // namespace GameCore::Game::Loading::Levels
