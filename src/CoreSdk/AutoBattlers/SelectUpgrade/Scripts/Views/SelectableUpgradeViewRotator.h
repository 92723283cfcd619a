#pragma once

#include <functional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfig.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Views/SelectableUpgradeViewRarityValidator.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Views/UpgradeRollView2D.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Component.h"
#include "Platform/UI/CanvasGroup.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts::Views {

// Drives one card's reel and its rarity animation: the spinning look, the rarity raised step by
// step from Fine while the reel turns, and the card's body faded in at the end. Everything runs
// on unscaled time.
class SelectableUpgradeViewRotator : public Platform::Component {
    PLATFORM_OBJECT(SelectableUpgradeViewRotator, Platform::Component)

    SelectableUpgradeViewRotator();

    Platform::Ref<UpgradeRollView2D> _upgradeRollView2D;
    Platform::Ref<SelectableUpgradeViewRarityValidator> _rarityValidator;
    Platform::Ref<Platform::SceneObject> _rollContainer;
    Platform::Ref<Platform::ShapeImage> _rollBG;
    Platform::Ref<Platform::Transform> _rarity;
    Platform::Ref<Platform::CanvasGroup> _deactivateContainer;
    glm::vec3 _rarityLocalPosRotating{0.f};
    glm::vec3 _rarityLocalPosNotRotating{0.f};
    float _changeRarityInterval = 0.5f;
    float _changeRarityAnimTime = 0.3f;
    Platform::Ref<Platform::Graphic> _bgLineEffect;
    Platform::Ref<Platform::Graphic> _outlineEffect;
    Platform::Ref<Platform::Image> _bgLineEffectOver;

    // A rarity raise starts; the card's spin ended normally (not at a skip).
    Marvek::Core::Signals::TheSignal<> onRarityUpgrade;
    Marvek::Core::Signals::TheSignal<> onComplete;

    const Configs::SelectableUpgradeConfigPtr& config() const { return _config; }

    // Every slot of the reel gets a perk drawn from the list.
    void SpawnItems(const std::vector<Configs::SelectableUpgradeConfigPtr>& configs);
    void SetPreRotate();
    void RotateToConfig(Configs::SelectableUpgradeConfigPtr config, float duration, float slowDownDuration,
                        std::function<void()> onEnd);
    void ChangeRarityWithDelay(Settings::Rarity rarity, float delay);
    // With `killTween` (a skip) everything is set at once; a card that never got a perk keeps its
    // painted rarity.
    void OnRotationEnded(bool killTween);

protected:
    void Awake() override;

private:
    void Paint(Settings::Rarity rarity);
    void SetOverOff();

    Configs::SelectableUpgradeConfigPtr _config;
    glm::vec4 _rollBgColorDefault{1.f};
};

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts::Views
