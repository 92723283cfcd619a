/*
 * Ties the effect's handlers to the model's start and completion signals on activation and unties
 * them on deactivation, with _subscribed remembering which model was joined.
 */
#include "GameCore/Game/Scripts/Interactions/InteractionEffect.h"

namespace GameCore::Game::Scripts::Interactions {

void InteractionEffect::OnActivate() {
    // Leaving first keeps a repeated activation from subscribing the handlers twice.
    OnDeactivate();
    IInteractionModel* model = interactionModel.get();
    if (!model) return;
    model->onStart.On(this, &InteractionEffect::OnStartInteract);
    model->onCompleteInteraction.On(this, &InteractionEffect::OnComplete);
    _subscribed = interactionModel;
}

void InteractionEffect::OnDeactivate() {
    if (IInteractionModel* model = _subscribed.get()) {
        model->onStart.Off(this, &InteractionEffect::OnStartInteract);
        model->onCompleteInteraction.Off(this, &InteractionEffect::OnComplete);
    }
    _subscribed = Platform::Ref<IInteractionModel>();
}

}  // namespace GameCore::Game::Scripts::Interactions
