/*
 * Keeps one model per item id and works out damage and use amount in two steps: the item's own
 * modifiers first, then the controller's global one on that result.
 */
#include "GameCore/Game/Scripts/Items/ItemsController.h"

namespace GameCore::Game::Scripts::Items {

ItemsController::ItemsController() {
    frameCalls(Platform::FrameCalls::None);
}

ItemsController::~ItemsController() = default;

ItemModel& ItemsController::Get(const std::shared_ptr<const ItemConfig>& config) {
    for (const auto& m : _models) {
        if (m->config->id == config->id) return *m;
    }
    _models.push_back(std::make_shared<ItemModel>(config));
    // The models are held by pointer, so this reference stays valid when the vector grows later.
    return *_models.back();
}

float ItemsController::GetDamage(const std::shared_ptr<const ItemConfig>& config) {
    return damageModifier.Calculate(Get(config).damage.Value());
}

int ItemsController::GetUseAmount(const std::shared_ptr<const ItemConfig>& config) {
    return useAmountModifier.Calculate(Get(config).useCount.Value());
}

void ItemsController::OnDamageModifierChange() {
    // Goes by index and rereads the size, because a listener may call Get and add a model, which
    // would invalidate iterators.
    for (std::size_t i = 0; i < _models.size(); ++i) _models[i]->damage.onChange.Dispatch();
}

void ItemsController::OnEnable() {
    damageModifier.onChange.On(this, &ItemsController::OnDamageModifierChange);
}

void ItemsController::OnDisable() {
    damageModifier.onChange.Off(this, &ItemsController::OnDamageModifierChange);
}

}  // namespace GameCore::Game::Scripts::Items
