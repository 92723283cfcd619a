#pragma once

#include <functional>
#include <memory>
#include <string>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/UpgradeDropChances.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardView.h"
#include "CoreSdk/AutoBattlers/Talents/TalentsManager.h"
#include "CoreSdk/Core/Animations/AnimationApplier.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Label.h"

namespace CoreSdk::AutoBattlers::Talents {

// Picks the talent of a paid draw and shows it in the draw popup's content. The pick and the
// grant happen together at the click (Draw), so a draw is never lost with the popup open and
// switching the content on or off grants nothing.
class TalentDrawer : public Platform::Component {
    PLATFORM_OBJECT(TalentDrawer, Platform::Component)

    // The drop chances asset of the draws.
    static constexpr const char* kDropChancesPath = "Talents/TalentDropChances";

    std::shared_ptr<const SelectUpgrade::Settings::UpgradeDropChances> _dropChances;
    Platform::Ref<Platform::Label> _descriptionTitle;
    // The drawn talent (one star); for a talent owned before, its old and new star counts.
    Platform::Ref<TalentCardView> _resultCard;
    Platform::Ref<TalentCardView> _ownCard;
    Platform::Ref<TalentCardView> _upgradedCard;
    // Told whether an owned talent was upgraded (true) or a new one won.
    Platform::Ref<Marvek::Core::Animations::AnimationApplier> _upgradeAnimation;
    Platform::Ref<TalentsManager> upgradeManager;

    static void DeclareBinds(Platform::BindTable<TalentDrawer>& t) {
        t.Add(&TalentDrawer::upgradeManager, "upgradeManager");
    }

    // The talent a roll of `value` (0..99) gives: candidates are the models below 3 copies;
    // the first draw (nothing owned) is Epic whatever the roll. When the rolled rarity has no
    // candidate, the more common rarities are tried first, then the rarer ones. Null when every
    // talent is maxed. `pick` chooses among the candidates of a rarity (uniformly in play).
    static TalentModel* Pick(const TalentsManager& manager,
                             const SelectUpgrade::Settings::UpgradeDropChances& chances, int value,
                             const std::function<std::size_t(std::size_t)>& pick);
    static bool HasCandidate(const TalentsManager& manager);

    // Picks and grants one copy; null when there is nothing to draw.
    TalentModel* Draw();
    TalentModel* targetModel() const { return _targetModel.get(); }

    void OnEnable() override;

private:
    Platform::Ref<TalentModel> _targetModel;
};

}  // namespace CoreSdk::AutoBattlers::Talents
