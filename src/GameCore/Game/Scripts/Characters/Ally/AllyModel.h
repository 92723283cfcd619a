#pragma once

#include <memory>

#include "CoreSdk/Core/Signals/ABaseSignal.h"
#include "GameCore/Game/Scripts/Characters/CharacterModel.h"

namespace Game::Characters::Core::Ally {

class AllyController;

// One ally: hunts the nearest suitable enemy, walks to it, attacks it with the carried items
// and leaves the field once its attacks are spent.
class AllyModel : public CharacterModel, public std::enable_shared_from_this<AllyModel> {
    PLATFORM_OBJECT(AllyModel, CharacterModel)

    explicit AllyModel(Character& character);
    // A spare made at the level's start, without identity until Reuse.
    explicit AllyModel(Platform::Object::Unnamed unnamed);
    ~AllyModel() override;

    // A retired (or spare) model made anew as the ally of `character`, with the identity a new
    // model would take; Init follows as after Create. False while anything holds a handle to it.
    bool Reuse(Character& character);
    // Ends the model once its controller let it go, as its destruction would: its handles read
    // empty, its subscriptions and walk are dropped, and the object waits for Reuse.
    void Retire();

    int perfomedAttacks() const { return _perfomedAttacks; }
    int maxAttacks() const { return _maxAttacks; }
    // Never below zero: 3 allowed and 1 done gives 2, and 0 allowed gives 0, on which OnInit ends
    // the ally.
    int attacksLeft() const {
        return _maxAttacks - _perfomedAttacks > 0 ? _maxAttacks - _perfomedAttacks : 0;
    }
    bool haveTarget() const { return _haveTarget; }
    Character* target() const { return _target.get(); }
    AllyController* controller() const;
    void Activate() { active(true); }

    void TrySetTarget();
    void SetTarget(Character* target);
    void ResetTarget();
    bool TryAttackTarget();

protected:
    void OnInit() override;
    void OnUpdate() override;
    void OnDie() override;
    void OnAttack(Character& target) override;
    void OnCompleteAttack() override;

private:
    using CallbackPtr = std::shared_ptr<Marvek::Core::Signals::ABaseSignal<>::Callback>;

    void WalkToTarget();
    void DropSubscriptions();
    void Setup(Character& character);

    int _perfomedAttacks = 0;
    int _maxAttacks = 0;
    // Kept beside _target because that reference can turn empty by itself; the flag then still
    // sends OnUpdate into ResetTarget.
    bool _haveTarget = false;
    Platform::Ref<Character> _target;
    Platform::Ref<AllyController> _controller;
    // Handles on the target's signals, kept so that DropSubscriptions can take them off.
    CallbackPtr _dieCallback;
    CallbackPtr _blockCallback;
};

}  // namespace Game::Characters::Core::Ally
