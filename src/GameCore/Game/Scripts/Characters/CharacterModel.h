#pragma once

#include <memory>

#include "CoreSdk/Idle/Scripts/Entities/Movement/MoveModel.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/TypeInfo.h"

namespace GameCore::Game::Scripts::Combat {
class Damage;
}

namespace Game::Characters::Core {

class Character;

// The behaviour of one fighting character, ticked by its CharacterController. Construction is
// two-step: make the model, then call Init() (CharacterModel::Create does both), so that the
// concrete model's OnInit runs with the whole object built.
class CharacterModel : public Platform::Object {
    PLATFORM_OBJECT(CharacterModel, Platform::Object)

    using MoveModel = CoreSdk::Idle::Scripts::Entities::Movement::MoveModel;

    // False for a model whose Update is a final no-op: its controller need not walk it.
    static constexpr bool kTicks = true;

    explicit CharacterModel(Character& character);
    // A model made ahead of its character (see Object::Unnamed), for its owner to reuse.
    explicit CharacterModel(Platform::Object::Unnamed unnamed);
    ~CharacterModel() override;

    template <class T, class... A>
    static std::shared_ptr<T> Create(A&&... args) {
        auto model = std::make_shared<T>(std::forward<A>(args)...);
        model->Init();
        return model;
    }

    // Subscribes Die to the character's death, clears isDead, then OnInit. Once per model.
    void Init();

    Character* character() const { return _character.get(); }
    const std::shared_ptr<MoveModel>& moveModel() const { return _moveModel; }
    void moveModel(std::shared_ptr<MoveModel> value) { _moveModel = std::move(value); }
    bool isAttack() const { return _isAttack; }
    bool isDead() const { return _isDead; }
    bool active() const { return _active; }
    void active(bool value) { _active = value; }

    // OnUpdate unless attacking, dead or inactive.
    virtual void Update();
    void Die();
    // One attack at a time; the character stands still until the hit completes.
    void Attack(Character& target);
    void CompleteAttack();

protected:
    // A retired model made anew for `character`, as construction would (the next identity, Init
    // still to call); false while anything holds a handle to it.
    bool Restart(Character& character);
    // Ends the model as its destruction would: every handle reads empty, its walk is let go.
    void Retire();

    virtual void OnInit() {}
    virtual void OnUpdate() {}
    virtual void OnDie() {}
    virtual void OnAttack(Character& /*target*/) {}
    virtual void OnCompleteAttack() {}

private:
    Platform::Ref<Character> _character;
    std::shared_ptr<MoveModel> _moveModel;
    bool _isAttack = false;
    bool _isDead = false;
    bool _active = true;
    bool _initialized = false;
};

}  // namespace Game::Characters::Core
