#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/SelectUpgradeSettings.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts::Views {

// Paints a card's rarity from the perk settings' visual record of that rarity.
class SelectableUpgradeViewRarityValidator : public Platform::Component {
    PLATFORM_OBJECT(SelectableUpgradeViewRarityValidator, Platform::Component)

    std::vector<Platform::Ref<Platform::SceneObject>> _stars;
    Platform::Ref<Platform::Image> _bgImage;
    Platform::Ref<Platform::Image> _rarityImage;
    Platform::Ref<Platform::Label> _rarityText;
    Platform::Ref<Platform::ShapeImage> _iconBgImage;
    Platform::Ref<Platform::ShapeImage> _rollBgImage;
    // The spin-time line and outline effects; their colour is the effect's shadow colour.
    Platform::Ref<Platform::Graphic> _bgLineEffect;
    Platform::Ref<Platform::Graphic> _outlineEffect;
    // The visuals; the game's settings asset when not set.
    std::shared_ptr<const Settings::SelectUpgradeSettings> _settings;

    void SetRarity(Settings::Rarity rarity);
    // Star i is on when i < 3 for Epic, i < 2 for Rare, i < 1 otherwise.
    void ShowStars(Settings::Rarity rarity);
    Settings::Rarity rarity() const { return _rarity; }

private:
    Settings::Rarity _rarity = Settings::Rarity::Fine;
};

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts::Views
