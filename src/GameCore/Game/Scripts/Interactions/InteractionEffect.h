#pragma once

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "GameCore/Game/Scripts/Interactions/IInteractionModel.h"

namespace GameCore::Game::Scripts::Interactions {

// A reaction to the interaction model of the place it sits on (injected from the place's local
// container): while switched on (deferred), OnStartInteract follows the model's onStart and
// OnComplete its onCompleteInteraction.
class InteractionEffect : public CoreSdk::Core::Api::CallbackMono,
                          public CoreSdk::Core::Api::IOnEnable,
                          public CoreSdk::Core::Api::IOnDisable {
    PLATFORM_OBJECT(InteractionEffect, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IOnEnable,
                    CoreSdk::Core::Api::IOnDisable)

    static void DeclareBinds(Platform::BindTable<InteractionEffect>& t) {
        t.Add(&InteractionEffect::interactionModel, "interactionModel");
    }
    Platform::Ref<IInteractionModel> interactionModel;

    virtual void OnStartInteract() {}
    virtual void OnComplete(const InteractionPtr& interaction) = 0;

    void OnActivate() override;
    void OnDeactivate() override;

private:
    // The model subscribed at switch-on, left at switch-off even if the binding changed.
    Platform::Ref<IInteractionModel> _subscribed;
};

}  // namespace GameCore::Game::Scripts::Interactions
