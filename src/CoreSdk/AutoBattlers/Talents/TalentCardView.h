#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfig.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

namespace CoreSdk::AutoBattlers::Talents {

class TalentCardRarity;

// A talent card: face up with a talent's icon, rarity background, name and stars, or face down.
// Pooled by the collection screen.
class TalentCardView : public Platform::Component {
    PLATFORM_OBJECT(TalentCardView, Platform::Component)

    Platform::Ref<Platform::SceneObject> _front;
    Platform::Ref<Platform::SceneObject> _back;
    Platform::Ref<Platform::Image> _bg;
    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<TalentCardRarity> _cardRarity;
    Platform::Ref<Platform::Label> _title;
    std::vector<Platform::Ref<Platform::SceneObject>> _stars;

    // The talent shown face up; null while face down.
    const SelectUpgrade::Configs::UpgradeConfig* config() const { return _config.get(); }
    bool faceUp() const { return _front && _front->activeSelf(); }
    // Stars switched on.
    int stars() const;

    void Initialize(std::shared_ptr<const SelectUpgrade::Configs::UpgradeConfig> config);
    // Face down; the card no longer shows a talent.
    void ShowBack();
    // The first n stars on, the others off.
    void SetStars(int n);

private:
    std::shared_ptr<const SelectUpgrade::Configs::UpgradeConfig> _config;
};

}  // namespace CoreSdk::AutoBattlers::Talents
