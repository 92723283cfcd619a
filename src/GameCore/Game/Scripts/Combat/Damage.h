#pragma once

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/BlockPool.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/TypeInfo.h"

namespace Game::Characters::Core {
class Character;
}

namespace GameCore::Game::Scripts::Combat {

// One hit from an attacker (may be missing) to a target.
class Damage : public Platform::Object {
    PLATFORM_OBJECT(Damage, Platform::Object)

    using Character = ::Game::Characters::Core::Character;

    Damage(float amountValue, Character* sender, Character& target);
    // A copy of another hit.
    Damage(const Damage& other);
    // Another hit's amount and sender on a new target.
    Damage(const Damage& other, Character& target);

    float amount = 0.f;
    bool applied = false;
    bool completed = false;
    Character* sender() const { return _sender.get(); }
    Character* target() const { return _target.get(); }

    // Offers the hit to the target; onApply follows whether or not it was accepted.
    void Apply();
    void Complete();

    // For the owner that keeps its spent hits: ends this one as its destruction would (every
    // handle reads empty, the subscribers are dropped) while the object stays for reuse.
    void Retire();
    // A retired hit made anew as `other`'s copy on `target`, with the identity a new hit would
    // take; refused (false) while a handle still holds it.
    bool Reuse(float amountValue, Character* sender, Character& target);
    bool Reuse(const Damage& other, Character& target);

    Marvek::Core::Signals::TheSignal<> onApply{Platform::CurrentBlocks()};
    Marvek::Core::Signals::TheSignal<> onComplete{Platform::CurrentBlocks()};

private:
    Platform::Ref<Character> _sender;
    Platform::Ref<Character> _target;
};

}  // namespace GameCore::Game::Scripts::Combat
