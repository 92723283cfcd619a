#include "Headless/ScriptedPlayer.h"

#include <cmath>
#include <limits>

#include "CoreSdk/AutoBattlers/Menu/MenuTabPopup.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/AutoBattlers/Talents/DrawTalentButton.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardDrawPopup.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/UI/Popups/BasePopup.h"
#include "CoreSdk/Core/UI/TutorialMask/TutorialMask.h"
#include "CoreSdk/Core/Utilities/WorldButton.h"
#include "GameCore/Game/BuyObjects/Box/BuyBox.h"
#include "GameCore/Game/BuyObjects/BuyZone.h"
#include "GameCore/Game/BuyObjects/BuyZonePopup.h"
#include "GameCore/Game/Loading/LevelLoader.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"
#include "GameCore/Game/Scripts/Misc/CameraSwipeController.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Producers/UpgradePointPopup.h"
#include "Platform/Core/Engine.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"

namespace Headless {

using GameCore::Game::Loading::LevelLoader;

using Platform::Ref;
using Platform::SceneObject;
using Producers = GameCore::Game::Scripts::Producers::ProducersUpgradePoint;

namespace {

// A screen point away from the shop's buttons, where a camera drag starts and ends.
constexpr float kDragColumn = 40.f;
constexpr float kDragHalfLength = 500.f;
constexpr int kDragFrames = 20;
// Frames for the camera to settle after a drag.
constexpr int kDragSettleFrames = 30;
constexpr const char* kPerksButton = "PerksButton";

SceneObject* LevelObject() {
    LevelLoader* loader = LevelLoader::instance();
    return loader ? loader->currentLevelObject() : nullptr;
}

// Switched on, its button (if any) interactable, and every canvas group above it interactable
// and fully shown: a popup still fading in does not take taps yet.
bool Clickable(const SceneObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    if (const auto* button = o->GetComponent<Platform::Button>()) {
        if (!button->enabled() || !button->interactable()) return false;
    }
    if (const auto* world = o->GetComponent<CoreSdk::Core::Utilities::WorldButton>()) {
        if (!world->interactable()) return false;
    }
    for (const SceneObject* p = o; p; p = p->parent()) {
        if (const auto* group = p->GetComponent<Platform::CanvasGroup>()) {
            if (!group->interactable() || group->alpha() < 0.99f) return false;
        }
    }
    return true;
}

// The first clickable button below `root`, in hierarchy order.
SceneObject* FirstClickableButton(LevelLookups& lookups, const SceneObject& root,
                                  const std::string& namePart = {}) {
    for (auto* b : lookups.InChildren<Platform::Button>(root, false)) {
        SceneObject& o = b->sceneObject();
        if (!namePart.empty() && o.name().find(namePart) == std::string::npos) continue;
        if (Clickable(&o)) return &o;
    }
    return nullptr;
}

float SoftAmount() {
    auto* wallet = CoreSdk::Core::Modules::Get<CoreSdk::Core::Currencies::SoftCurrencyModel>();
    return wallet ? wallet->amount() : 0.f;
}

// Won (its waves passed) or lost (the tower fell): nothing bought now counts.
bool LevelDecided() {
    const auto* level = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Level::GameLevel>();
    if (level && level->completed()) return true;
    const auto* tower = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Combat::Tower::PlayerTower>();
    const auto* health = tower ? tower->healthModule.get() : nullptr;
    return health && health->isDead();
}

template <class T>
bool Shown(const T* popup) {
    return popup && !popup->isHidden() && popup->sceneObject().activeInHierarchy();
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(Platform::Engine& engine)
    : _engine(engine), _input(Platform::ScriptedInput::current()) {}

void ScriptedPlayer::OnLevelStarted() {
    _plan.clear();
    _planStep = 0;
    _rewardTapped = false;
    _reloadTapped = false;
    _levelEndDone = false;
}

void ScriptedPlayer::Update() {
    if (!_input.idle()) return;
    const double now = _engine.time().time;
    if (now < _nextThink) return;
    _nextThink = now + kThinkInterval;
    LevelLoader* loader = LevelLoader::instance();
    if (!loader || loader->isLoadingLevel() || !LevelObject()) return;
    Think();
}

void ScriptedPlayer::Think() {
    // Plans are purchases: one under way when the level is decided is dropped.
    const bool decided = LevelDecided();
    if (decided) _plan.clear();
    if (!_plan.empty()) {
        RunPlan();
        return;
    }
    // One move per look, the most pressing first.
    if (FollowTutorial() || PickPerk() || FinishLevel() || decided || OpenBox()) return;
    Spend();
}

void ScriptedPlayer::StartPlan(std::vector<Step> steps) {
    _plan = std::move(steps);
    _planStep = 0;
    _tries = 0;
    RunPlan();
}

void ScriptedPlayer::RunPlan() {
    while (_planStep < _plan.size()) {
        const StepResult result = _plan[_planStep]();
        if (result == StepResult::Abort) break;
        if (result == StepResult::Retry) {
            if (++_tries < kStepTries) return;
            break;
        }
        ++_planStep;
        _tries = 0;
        if (!_input.idle()) {
            if (_planStep < _plan.size()) return;  // the next step looks after this tap has played
            break;
        }
    }
    _plan.clear();
    _planStep = 0;
}

ScriptedPlayer::StepResult ScriptedPlayer::Tap(SceneObject* control) {
    if (!Clickable(control)) return StepResult::Retry;
    bool scheduled = false;
    if (control->rectTransform()) {
        scheduled = _input.TapUi(*control);
    } else if (Platform::ScriptedInput::ScreenPointOfWorld(control->transform().position())) {
        scheduled = _input.TapWorldObject(*control);
    }
    if (scheduled) {
        ++_taps;
        return StepResult::Done;
    }
    DragCameraTowards(*control);
    return StepResult::Retry;
}

bool ScriptedPlayer::DragCameraTowards(const SceneObject& object) {
    auto* swipe = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Misc::CameraSwipeController>();
    Platform::Camera* camera = Platform::Camera::main();
    if (!swipe || !camera || swipe->blocker.isBlocked()) return false;
    // Vertical swipes move the camera along the world X axis: upwards to the right.
    const float dx = object.transform().position().x - camera->transform().position().x;
    if (std::fabs(dx) < 0.5f) return false;
    const float direction = dx > 0.f ? 1.f : -1.f;
    const glm::vec2 middle(kDragColumn, 960.f);
    const glm::vec2 from = middle - glm::vec2(0.f, direction * kDragHalfLength);
    const glm::vec2 to = middle + glm::vec2(0.f, direction * kDragHalfLength);
    if (!_input.Drag(from, to, kDragFrames)) return false;
    _input.Wait(kDragSettleFrames);
    return true;
}

bool ScriptedPlayer::AtLevelEnd() const {
    return _rewardTapped && Shown(CoreSdk::Core::Modules::Get<::Game::Level::LevelCompletePopup>());
}

bool ScriptedPlayer::FollowTutorial() {
    SceneObject* level = LevelObject();
    if (!level) return false;
    // Once the end screen's tutorial lets the reload button go, its last spotlight points at that
    // button: whether to tap it is the level end's rule (`wantsNextLevel`), not the spotlight's.
    auto* reload = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Misc::ReloadLevelButton>();
    if (AtLevelEnd() && !(reload && reload->blocker.isBlocked())) return false;
    for (auto* mask : _lookups.InChildren<Marvek::Core::UI::TutorialMask::TutorialMask>(*level, false)) {
        // The spotlight's hole, once it has settled: it lies over what the hand points at, and
        // only there do taps go through the backdrop.
        Marvek::Core::UI::TutorialMask::UiMask* hole = mask->_mask.get();
        Platform::CanvasGroup* group = hole ? hole->canvasGroup() : nullptr;
        if (!hole || !hole->sceneObject().activeInHierarchy() || (group && group->alpha() < 0.99f)) continue;
        if (mask->maskTween().active() && !mask->maskTween().completed()) continue;
        const auto point = Platform::ScriptedInput::ScreenPointOf(hole->sceneObject());
        if (point && _input.TapScreen(*point)) {
            ++_taps;
            return true;
        }
    }
    return false;
}

bool ScriptedPlayer::PickPerk() {
    auto* popup =
        CoreSdk::Core::Modules::Get<CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp>();
    if (!Shown(popup)) return false;
    // A card, or the skip of a spin; never the paid reroll.
    SceneObject* button = FirstClickableButton(_lookups, popup->sceneObject(), "Card");
    if (!button) button = FirstClickableButton(_lookups, popup->sceneObject(), "Skip");
    if (button) Tap(button);
    return true;  // the selection is open: nothing else is tapped meanwhile
}

bool ScriptedPlayer::FinishLevel() {
    auto* popup = CoreSdk::Core::Modules::Get<::Game::Level::LevelCompletePopup>();
    if (!Shown(popup)) return false;
    if (!_rewardTapped) {
        if (SceneObject* take = _lookups.Child(popup->sceneObject(), "TakeReward");
            take && Tap(take) == StepResult::Done) {
            _rewardTapped = true;
        }
        return true;
    }
    // The end screen's tutorial leads while it holds the reload button: its spotlight is followed
    // (before this rule), and the card of the draw it asks for is closed, nothing else.
    if (auto* reload = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Misc::ReloadLevelButton>();
        reload && reload->blocker.isBlocked()) {
        CloseDrawnCard();
        return true;
    }
    if (DrawTalent()) return true;
    _levelEndDone = true;
    if (!_reloadTapped && wantsNextLevel && wantsNextLevel()) {
        SceneObject* complete = _lookups.Child(popup->sceneObject(), "Complete");
        SceneObject* reload = complete ? _lookups.Child(*complete, "ReloadButton") : nullptr;
        if (reload && reload->activeInHierarchy()) {
            _reloadTapped = Tap(reload) == StepResult::Done;
        } else if (reload) {
            TapOrOpenTab(*reload);
        }
    }
    return true;
}

bool ScriptedPlayer::CloseDrawnCard() {
    SceneObject* level = LevelObject();
    if (!level) return false;
    for (auto* card :
         _lookups.InChildren<CoreSdk::AutoBattlers::Talents::TalentCardDrawPopup>(*level, false)) {
        if (!Shown(card)) continue;
        SceneObject* close = FirstClickableButton(_lookups, card->sceneObject(), "Close");
        if (!close) close = FirstClickableButton(_lookups, card->sceneObject());
        if (close) Tap(close);
        return true;
    }
    return false;
}

bool ScriptedPlayer::DrawTalent() {
    SceneObject* level = LevelObject();
    if (!level) return false;
    // A drawn card first goes away.
    if (CloseDrawnCard()) return true;
    // The draw button is a scene module: the level's container holds its one (it refuses a second
    // at the level's start), so no walk of the whole level, its idle pools included, finds it.
    auto* draw = CoreSdk::Core::Modules::Get<CoreSdk::AutoBattlers::Talents::DrawTalentButton>();
    if (!draw || !draw->HaveEnoughToDraw()) return false;
    SceneObject& button = draw->sceneObject();
    if (&button != level && !button.IsChildOf(*level)) return false;
    if (button.activeInHierarchy() && !Clickable(&button)) return false;  // nothing left to draw
    return TapOrOpenTab(button);
}

bool ScriptedPlayer::TapOrOpenTab(SceneObject& control) {
    if (control.activeInHierarchy()) return Tap(&control) == StepResult::Done;
    // A control on a menu screen that is not shown: the tab that shows that screen first.
    SceneObject* level = LevelObject();
    if (!level) return false;
    for (auto* tab : _lookups.InChildren<CoreSdk::AutoBattlers::Menu::MenuTabPopup>(*level, false)) {
        for (const SceneObject* p = control.parent(); p; p = p->parent()) {
            const auto* screen = p->GetComponent<Marvek::Core::UI::Popups::BasePopup>();
            if (screen && screen->id() == tab->_popupName)
                return Tap(&tab->sceneObject()) == StepResult::Done;
        }
    }
    return false;
}

bool ScriptedPlayer::OpenBox() {
    SceneObject* level = LevelObject();
    if (!level) return false;
    for (auto* box : _lookups.InChildren<::Game::BuyObjects::Box::BuyBox>(*level, false)) {
        CoreSdk::Core::Api::IButton* button = box->button();
        SceneObject* target = button ? &button->gameObject() : &box->sceneObject();
        if (Clickable(target)) return Tap(target) == StepResult::Done;
    }
    return false;
}

bool ScriptedPlayer::Spend() {
    SceneObject* level = LevelObject();
    if (!level) return false;
    const float wallet = SoftAmount();
    float best = std::numeric_limits<float>::max();
    Ref<::Game::BuyObjects::BuyZone> zone;
    Ref<Producers> producer;
    for (auto* z : _lookups.InChildren<::Game::BuyObjects::BuyZone>(*level, false)) {
        const float price = static_cast<float>(z->price());
        if (z->completed() || price > wallet || price >= best) continue;
        if (!Clickable(_lookups.Child(z->sceneObject(), "BuyZoneButton"))) continue;
        best = price;
        zone = Ref<::Game::BuyObjects::BuyZone>(z);
    }
    for (auto* p : _lookups.InChildren<Producers>(*level, false)) {
        if (p->IsFullUpgraded()) continue;
        const float price = p->GetPrice();
        if (price > wallet || price >= best) continue;
        if (!Clickable(_lookups.Child(p->sceneObject(), "ProducerButton"))) continue;
        best = price;
        producer = Ref<Producers>(p);
        zone = nullptr;
    }
    if (zone) {
        StartPlan({
            [this, zone] {
                return zone ? Tap(_lookups.Child(zone->sceneObject(), "BuyZoneButton")) : StepResult::Abort;
            },
            [this, zone] {
                auto* popup = zone ? zone->popup.get() : nullptr;
                if (!popup) return StepResult::Abort;
                if (!Shown(popup)) return StepResult::Retry;
                auto* unlock = popup->button();
                return unlock ? Tap(&unlock->sceneObject()) : StepResult::Abort;
            },
        });
        return true;
    }
    if (producer) {
        StartPlan({
            [this, producer] {
                return producer ? Tap(_lookups.Child(producer->sceneObject(), "ProducerButton"))
                                : StepResult::Abort;
            },
            [this, producer] {
                auto* popup = producer ? producer->popup.get() : nullptr;
                if (!popup) return StepResult::Abort;
                if (!Shown(popup)) return StepResult::Retry;
                Platform::Transform* upgrade = popup->upgradeButton();
                return upgrade ? Tap(&upgrade->sceneObject()) : StepResult::Abort;
            },
            // Closing the popup: a tap on the producer again.
            [this, producer] {
                if (!producer) return StepResult::Abort;
                if (!Shown(producer->popup.get())) return StepResult::Done;
                return Tap(_lookups.Child(producer->sceneObject(), "ProducerButton"));
            },
        });
        return true;
    }
    // Nothing else to buy: a perk selection, when its button is shown (it is clickable only while
    // affordable).
    for (SceneObject* o : _lookups.Named(*level, kPerksButton, false)) {
        if (o->GetComponent<Platform::Button>() && Clickable(o)) return Tap(o) == StepResult::Done;
    }
    return false;
}

}  // namespace Headless
