/*
 * Lets a character claim a place, run its model's interaction there and have the place marked
 * complete when that interaction ends. GetModules makes the model, but CanInteract and
 * StartInteract work through the injected interactionModel. Reserving and interacting share
 * _character, so a start overwrites whatever it held.
 */
#include "GameCore/Game/Scripts/Interactions/BaseInteractionPlace.h"

#include "GameCore/Game/Scripts/Characters/Character.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Interactions {

namespace Tw = Platform::Tweening;
using Info = CoreSdk::Core::Modules::ModuleInfo<CoreSdk::Core::Modules::ILocalModule>;

std::vector<Info> BaseInteractionPlace::GetModules() {
    _model = GetModel();
    if (!_model) return {};
    // A configured 0.1 sets no delay, while 0.2 makes the model wait that long between accepting
    // Complete and announcing it.
    if (_completeDelay > kMinPause) _model->SetDelay(_completeDelay);
    return {Info(IInteractionModel::StaticType(), _model), Info(_model)};
}

void BaseInteractionPlace::Reserve(Character* character) {
    _character = Platform::Ref<Character>(character);
    _reserved = true;
    onReserveChanged.Dispatch(true);
}

void BaseInteractionPlace::UnReserve(Character* /*character*/) {
    _character = Platform::Ref<Character>();
    _reserved = false;
    onReserveChanged.Dispatch(false);
}

bool BaseInteractionPlace::CanInteract(Character* character) {
    IInteractionModel* model = interactionModel.get();
    if (!model || model->started()) return false;
    // While reserved, FinalCanInteract is not asked. The null test matters because a null argument
    // would otherwise match a holder that no longer exists.
    if (_reserved) return character && _character.get() == character;
    return FinalCanInteract(character);
}

InteractionPtr BaseInteractionPlace::StartInteract(Character* character) {
    IInteractionModel* model = interactionModel.get();
    if (!CanInteract(character)) return model ? model->currentInteraction() : InteractionPtr();
    _character = Platform::Ref<Character>(character);
    _completed = false;
    if (character) {
        Tw::Tweens::Rotate(character->transform(), interactPoint().eulerAngles(), kTurnDuration,
                           Tw::RotateMode::Fast)
            .SetEase(Tw::Ease::InOutSine)
            .SetLink(sceneObject());
    }
    // Start dispatches the model's onStart, and a handler may destroy this place, so self is
    // checked before members are used again.
    Platform::Ref<BaseInteractionPlace> self(this);
    InteractionPtr interaction = model->Start(character);
    if (!self || !interaction) return interaction;
    // The interaction dispatches this signal before it runs its owner's callback, so the place
    // completes ahead of that callback.
    interaction->onComplete.Once(this, &BaseInteractionPlace::OnInteractionComplete);
    OnStartInteract(interaction);
    return interaction;
}

void BaseInteractionPlace::Complete() {
    _completed = true;
    Platform::Ref<BaseInteractionPlace> self(this);
    OnComplete();
    if (!self) return;
    onComplete.Dispatch();
}

}  // namespace GameCore::Game::Scripts::Interactions
