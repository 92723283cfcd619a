#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "GameCore/Game/Scripts/Items/ItemModel.h"
#include "Platform/Core/Component.h"

namespace GameCore::Game::Scripts::Items {

// One ItemModel per item, made on first use, with global damage and use modifiers on top.
class ItemsController : public Platform::Component, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(ItemsController, Platform::Component, CoreSdk::Core::Modules::ISceneModule)

    ItemsController();
    ~ItemsController() override;

    ModifiedValue<float> damageModifier{0.f};
    ModifiedValue<int> useAmountModifier{0};

    const std::vector<std::shared_ptr<ItemModel>>& models() const { return _models; }
    // By id; made and kept on first use.
    ItemModel& Get(const std::shared_ptr<const ItemConfig>& config);
    float GetDamage(const std::shared_ptr<const ItemConfig>& config);
    int GetUseAmount(const std::shared_ptr<const ItemConfig>& config);

protected:
    // While on, a global damage change is relayed to every item's damage listeners.
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDamageModifierChange();

    std::vector<std::shared_ptr<ItemModel>> _models;
};

}  // namespace GameCore::Game::Scripts::Items
