#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Damage.h"
#include "Platform/Core/Engine.h"

namespace Game::Characters::Core {

// Ticks a list of character models every `_updateDelay` seconds of game time (the remainder
// of a tick is dropped) and tells of their deaths and of lethal hits on them.
template <class T>
class CharacterController : public CoreSdk::Core::Api::CallbackMono, public CoreSdk::Core::Api::IUpdate {
    PLATFORM_OBJECT(CharacterController, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IUpdate)

    using Damage = GameCore::Game::Scripts::Combat::Damage;

    float _updateDelay = 0.f;

    const std::vector<std::shared_ptr<T>>& models() const { return _models; }
    Marvek::Core::Signals::TheSignal<Character*> onDie;
    Marvek::Core::Signals::TheSignal<Character*> onKill;

    void Add(std::shared_ptr<T> model) {
        Character& character = *model->character();
        _models.push_back(model);
        character.damageModule->onPreApplyDamage.On(this, &CharacterController::OnApplyDamage);
        Platform::Ref<Character> who(character);
        character.healthModule->onDie.Once(Marvek::Core::Signals::SignalHandler<>::Tied(*this, [this, who] {
            if (Character* c = who.get()) onDie.Dispatch(c);
        }));
    }
    // Room for this many models at once, so that taking them in allocates nothing.
    void Reserve(std::size_t count) {
        _models.reserve(count);
        _walk.reserve(count);
    }
    void Remove(const T& model) {
        if (Character* c = model.character(); c && c->damageModule) {
            c->damageModule->onPreApplyDamage.Off(this, &CharacterController::OnApplyDamage);
        }
        std::erase_if(_models, [&model](const std::shared_ptr<T>& m) { return m.get() == &model; });
    }

    void OnUpdate() override {
        _waitedTime += Platform::Time::deltaTime();
        if (_waitedTime < _updateDelay) return;
        _waitedTime = 0.f;
        OnPreUpdate();
        // Models whose per-tick update is a sealed no-op are not walked.
        if constexpr (!T::kTicks) return;
        // A model may leave the list from inside another's update: walk a copy, reusing its
        // storage from tick to tick.
        _walk.assign(_models.begin(), _models.end());
        for (const std::shared_ptr<T>& m : _walk) m->Update();
        _walk.clear();
    }

protected:
    virtual void OnPreUpdate() {}

    // Runs before the hit lowers the health, so onKill precedes the target's health signals.
    void OnApplyDamage(Damage* damage) {
        if (!damage) return;
        Character* target = damage->target();
        if (!target || !target->healthModule) return;
        if (target->healthModule->WouldDie(damage->amount)) onKill.Dispatch(target);
    }

private:
    std::vector<std::shared_ptr<T>> _models;
    std::vector<std::shared_ptr<T>> _walk;
    float _waitedTime = 0.f;
};

}  // namespace Game::Characters::Core
