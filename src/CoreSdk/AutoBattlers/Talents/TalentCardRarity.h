#pragma once

#include <string>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/Rarity.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace CoreSdk::AutoBattlers::Talents {

class TalentCardView;

// Paints a card's background by rarity.
class TalentCardRarity : public Platform::Component {
    PLATFORM_OBJECT(TalentCardRarity, Platform::Component)

    // Sprite names.
    std::string _commonBg;
    std::string _rareBg;
    std::string _epicBg;

    // `_epicBg` for Epic, `_rareBg` for Rare, `_commonBg` otherwise, on the card of this object.
    void SetRarity(SelectUpgrade::Settings::Rarity rarity);

private:
    TalentCardView* view();

    Platform::Ref<TalentCardView> _view;
    bool _viewLookedUp = false;
};

}  // namespace CoreSdk::AutoBattlers::Talents
