/*
 * Sells a zone once: Buy checks the saved flag, takes the price from the wallet, stores the
 * purchase, reveals the zone's objects through the box thrower and closes the zone. Initialize
 * rebuilds the same end state from the flag on a later load. The popup passes its button's clicks
 * to Buy while it is shown, and the price label writes the formatted price once.
 */
#include "GameCore/Game/BuyObjects/BuyZone.h"

#include <nlohmann/json.hpp>

#include "CoreSdk/Core/Extentions/TextFormatter.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "GameCore/Game/BuyObjects/Box/BoxThrower.h"
#include "GameCore/Game/BuyObjects/BuyZonePopup.h"
#include "Platform/Json/Fields.h"

namespace Game::BuyObjects {

void from_json(const nlohmann::json& j, BuyZoneConfig& config) {
    // Value gives its fallback for a non-object; the asset itself must be one.
    if (!j.is_object()) Platform::Json::Fail(j, std::string("type must be object, but is ") + j.type_name());
    config.id = Platform::Json::Value(j, "id", std::string());
    config.name = Platform::Json::Value(j, "name", std::string());
    config.price = Platform::Json::Value(j, "price", 0);
}

BuyZone::BuyZone() {
    frameCalls(Platform::FrameCalls::None);
}
BuyZone::~BuyZone() = default;

void BuyZone::DeclareBinds(Platform::BindTable<BuyZone>& t) {
    t.Add(&BuyZone::analytics, "analytics");
    t.Add(&BuyZone::level, "level");
    t.Add(&BuyZone::popup, "popup");
    t.Add(&BuyZone::currencyModel, "currencyModel");
    t.Add(&BuyZone::boxThrower, "boxThrower");
}

// Key and file are fixed by the config and level present at the first call, so both must be set
// before anything asks whether the zone is bought.
Marvek::Core::Saves::TheSaveProperty<bool>& BuyZone::isBought() const {
    if (!_isBought) {
        std::string file;
        if (level && !level->id().empty())
            file = Marvek::Core::Utilities::SavePaths::GetLevelFile(level->id(), kSaveFile);
        _isBought = std::make_unique<Marvek::Core::Saves::TheSaveProperty<bool>>(
            _config ? _config->id : std::string(), file, false);
    }
    return *_isBought;
}

bool BuyZone::completed() const {
    return isBought().value();
}

// The objects and the zone's own object are opposites: bought shows the objects and hides the
// zone, unbought the reverse.
void BuyZone::Initialize() {
    const bool bought = completed();
    for (const auto& o : _gameObjects) {
        if (auto* object = o.get()) object->SetActive(bought);
    }
    sceneObject().SetActive(!bought);
}

void BuyZone::Buy() {
    // Tested before anything is spent, so a second press on a bought zone costs nothing.
    if (completed()) return;
    // At a cost of 150, a missing wallet or a refused TryUse ends the purchase with nothing
    // changed.
    const int cost = price();
    // The wallet refuses to spend 0: a free zone is bought without it.
    if (cost > 0 && !(currencyModel && currencyModel->TryUse(static_cast<float>(cost)))) return;
    // Stored before the boxes drop, so the purchase doesn't depend on their being tapped; that is
    // why ShowBox gets no callback below.
    isBought().value(true);
    if (analytics) {
        const std::string levelId = level ? level->id() : std::string();
        analytics->SendCheckpoint("BuyZone_" + levelId + "_" + (_config ? _config->name : std::string()));
    }
    for (const auto& o : _gameObjects) {
        Platform::SceneObject* object = o.get();
        if (!object) continue;
        // Hidden first so that the box is what reveals it; without a thrower it is switched
        // straight back on.
        object->SetActive(false);
        if (auto* thrower = boxThrower.get())
            thrower->ShowBox(object->transform().position(), *object, nullptr, false);
        else
            object->SetActive(true);
    }
    // The popup's hide releases what it holds (the camera, a pause) before its object goes off;
    // a popup held open by someone else is closed at once for the same reason.
    if (BuyZonePopup* p = popup.get(); p && !p->isHidden()) {
        p->Hide();
        if (!p->isHidden()) p->ForceHide();
    }
    sceneObject().SetActive(false);
    // Comes last, so listeners find the flag stored and the zone already off. A refused or
    // repeated purchase returns earlier and dispatches nothing.
    onComplete.Dispatch();
}

void BuyZonePopup::DeclareBinds(Platform::BindTable<BuyZonePopup>& t) {
    t.Add(&BuyZonePopup::zone, "zone");
}

void BuyZonePopup::Awake() {
    if (auto* label = _nameLabel.get(); label && zone && zone->config()) label->text(zone->config()->name);
}

// `_listened` holds the button actually subscribed to, so a repeated show adds no second handler
// and OnHideStart unsubscribes from that same button even if `_unlockButton` has changed since.
void BuyZonePopup::OnShowStart() {
    if (auto* b = _unlockButton.get(); b && !_listened) {
        b->onClick.On(this, &BuyZonePopup::OnUnlock);
        _listened = _unlockButton;
    }
}

void BuyZonePopup::OnHideStart() {
    if (auto* b = _listened.get()) b->onClick.Off(this, &BuyZonePopup::OnUnlock);
    _listened = nullptr;
}

void BuyZonePopup::OnUnlock() {
    if (auto* z = zone.get()) z->Buy();
}

void BuyZonePriceLabel::DeclareBinds(Platform::BindTable<BuyZonePriceLabel>& t) {
    t.Add(&BuyZonePriceLabel::buyZone, "buyZone");
}

void BuyZonePriceLabel::Awake() {
    if (auto* label = _label.get(); label && buyZone)
        label->text(Marvek::Core::Extentions::TextFormatter::ResourceCountIdleFormat(buyZone->price()));
}

}  // namespace Game::BuyObjects
