#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/Core/Models/ICompletable.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Modules/ModuleInfo.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "GameCore/Game/Scripts/Interactions/InteractionModelBase.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Transform.h"

namespace GameCore::Game::Scripts::Interactions {

// A point of the level where one character at a time does a piece of work. The place is the
// installer of its object's local container: the container registers the place's model twice,
// under IInteractionModel and under the model's own class, and injects it back here.
//
// A place whose container never ran (its object never switched on) has no model: it cannot be
// interacted with and starts nothing.
class BaseInteractionPlace
    : public Platform::Component,
      public CoreSdk::Core::Modules::IModulesInstaller<CoreSdk::Core::Modules::ILocalModule>,
      public Marvek::Core::Models::ICompletable {
    PLATFORM_OBJECT(BaseInteractionPlace, Platform::Component,
                    CoreSdk::Core::Modules::IModulesInstaller<CoreSdk::Core::Modules::ILocalModule>,
                    Marvek::Core::Models::ICompletable)

    // A pause counts only when strictly above this.
    static constexpr float kMinPause = 0.1f;
    static constexpr float kTurnDuration = 0.35f;

    BaseInteractionPlace() { frameCalls(Platform::FrameCalls::None); }

    // Configured.
    float _completeDelay = 0.f;
    Platform::Ref<Platform::Transform> _interactPoint;
    float _completeEffectsDuration = 0.f;

    static void DeclareBinds(Platform::BindTable<BaseInteractionPlace>& t) {
        t.Add(&BaseInteractionPlace::interactionModel, "interactionModel");
    }
    Platform::Ref<IInteractionModel> interactionModel;

    std::vector<CoreSdk::Core::Modules::ModuleInfo<CoreSdk::Core::Modules::ILocalModule>> GetModules()
        override;

    // Where the character stands and which way it faces (the place's own transform without one).
    Platform::Transform& interactPoint() const { return _interactPoint ? *_interactPoint : transform(); }
    // The pause after the model's completion before a walking task lets its character go.
    float completeDelay() const { return _completeEffectsDuration; }

    bool reserved() const { return _reserved; }
    // The reserving or interacting character, or null.
    Character* character() const { return _character.get(); }
    bool completed() const override { return _completed; }

    // No check of the previous holder.
    void Reserve(Character* character);
    // The argument is not compared with the holder.
    void UnReserve(Character* character);
    bool CanInteract(Character* character);
    // Starts the place's interaction for `character`; when it cannot, answers the running
    // interaction (or null) and changes nothing.
    InteractionPtr StartInteract(Character* character);
    // `completed`, OnComplete, then onComplete.
    void Complete();

    Marvek::Core::Signals::TheSignal<bool> onReserveChanged;

protected:
    virtual bool FinalCanInteract(Character* /*character*/) { return true; }
    virtual void OnStartInteract(const InteractionPtr& /*interaction*/) {}
    virtual void OnComplete() {}
    virtual std::shared_ptr<InteractionModelBase> GetModel() = 0;

    // The model this place made for its container (null before).
    const std::shared_ptr<InteractionModelBase>& model() const { return _model; }

private:
    void OnInteractionComplete() { Complete(); }

    std::shared_ptr<InteractionModelBase> _model;
    Platform::Ref<Character> _character;
    bool _reserved = false;
    bool _completed = false;
};

}  // namespace GameCore::Game::Scripts::Interactions
