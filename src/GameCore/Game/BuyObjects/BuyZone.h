/*
 * Sells a group of level objects for currency and remembers the purchase in a saved flag.
 * Initialize uses the flag to show either the zone or the objects it unlocks. Buy takes the
 * payment, sets the flag, reveals the objects, closes the popup, switches the zone off and then
 * reports completion.
 */
#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/Core/Analytics/IAnalytics.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Models/ICompletable.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "GameCore/Game/BuyObjects/BuyZoneConfig.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"

namespace Game::BuyObjects::Box {
class BoxThrower;
}

namespace Game::BuyObjects {

class BuyZonePopup;

// A part of the level bought once for soft currency ("BuyZones.save"): buying hides the zone and
// drops a box onto each object it unlocks.
class BuyZone : public Platform::Component,
                public Marvek::Core::Models::ICompletable,
                public CoreSdk::Core::Modules::ILocalModule,
                public CoreSdk::Core::Modules::ISceneInitializer {
    PLATFORM_OBJECT(BuyZone, Platform::Component, Marvek::Core::Models::ICompletable,
                    CoreSdk::Core::Modules::ILocalModule, CoreSdk::Core::Modules::ISceneInitializer)

    static constexpr const char* kSaveFile = "BuyZones.save";

    BuyZone();
    ~BuyZone() override;

    // Configured.
    std::shared_ptr<const BuyZoneConfig> _config;
    // Switched off at the start until the zone is bought; null entries are skipped.
    std::vector<Platform::Ref<Platform::SceneObject>> _gameObjects;

    Platform::Ref<CoreSdk::Core::Analytics::IAnalytics> analytics;
    Platform::Ref<GameCore::Game::Scripts::Level::GameLevel> level;
    Platform::Ref<BuyZonePopup> popup;
    // Without it a zone priced above 0 cannot be bought, while a free one still can.
    Platform::Ref<CoreSdk::Core::Currencies::SoftCurrencyModel> currencyModel;
    Platform::Ref<Box::BoxThrower> boxThrower;
    static void DeclareBinds(Platform::BindTable<BuyZone>& t);

    const BuyZoneConfig* config() const { return _config.get(); }
    // A zone without a config costs 0 and is therefore free.
    int price() const { return _config ? _config->price : 0; }
    bool completed() const override;

    CoreSdk::Core::Modules::InitializeOrder order() const override {
        return CoreSdk::Core::Modules::InitializeOrder::Init;
    }
    // Uses only the scene's binds: the zone's own container has not run yet.
    void Initialize() override;
    // The flag is saved right after the payment, before boxes and popup are touched, so a paid
    // purchase is on record whatever follows.
    void Buy();

private:
    Marvek::Core::Saves::TheSaveProperty<bool>& isBought() const;
    // Created on first use with the config's id as its key, so _config and level must be set by
    // then.
    mutable std::unique_ptr<Marvek::Core::Saves::TheSaveProperty<bool>> _isBought;
};

}  // namespace Game::BuyObjects
