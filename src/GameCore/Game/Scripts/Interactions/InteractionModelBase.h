#pragma once

#include <functional>

#include "CoreSdk/Core/Modules/IModule.h"
#include "GameCore/Game/Scripts/Interactions/IInteractionModel.h"
#include "Platform/Core/InlineFunction.h"
#include "Platform/Core/Object.h"

namespace GameCore::Game::Scripts::Interactions {

// Runs one interaction at a time. Complete is accepted once per interaction; the internal
// completion (onCompleteInteraction, onComplete, then the model is free again) follows at once
// or, with a delay set, that many seconds of scaled game time later on a delayed call linked to
// the interacting character's object (a character destroyed meanwhile leaves the model started).
class InteractionModelBase : public Platform::Object,
                             public IInteractionModel,
                             public CoreSdk::Core::Modules::ILocalModule {
    PLATFORM_OBJECT(InteractionModelBase, Platform::Object, IInteractionModel,
                    CoreSdk::Core::Modules::ILocalModule)

    InteractionModelBase();
    ~InteractionModelBase() override;

    bool started() const override { return _started; }
    const InteractionPtr& currentInteraction() const override { return _currentInteraction; }
    InteractionPtr Start(Character* character) override;
    void Complete() override;
    void SetDelay(float seconds) override;
    bool delayed() const { return _delayed; }
    float delay() const { return _delay; }
    // A completion accepted and still waiting out the delay.
    bool completing() const { return _completedInternal; }

    // Kills every tween whose id or target is this model.
    virtual void Dispose();

protected:
    virtual InteractionPtr GetInteraction(Character* character) = 0;
    // The callback an interaction runs when it completes: this model's Complete, while it lives.
    Platform::InlineFunction<void()> CompleteCallback();

private:
    void CompleteInternal();

    InteractionPtr _currentInteraction;
    bool _started = false;
    bool _completedInternal = false;
    bool _delayed = false;
    float _delay = 0.f;
};

}  // namespace GameCore::Game::Scripts::Interactions
