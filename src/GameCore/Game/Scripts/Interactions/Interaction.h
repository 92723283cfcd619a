#pragma once

#include <functional>
#include <memory>

#include "CoreSdk/Core/Progress/ITimeProgressChanger.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/BlockPool.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"
#include "Platform/Tweening/Tween.h"

namespace Game::Characters::Core {
class Character;
}

namespace GameCore::Game::Scripts::Interactions {

using ::Game::Characters::Core::Character;

// One run of a place's interaction model for one character. A timed run counts its duration on
// a linear tween of scaled game time and completes itself at the end; a manual run completes
// only when its owner says so.
class Interaction : public Platform::Object, public Marvek::Core::Progress::ITimeProgressChanger {
    PLATFORM_OBJECT(Interaction, Platform::Object, Marvek::Core::Progress::ITimeProgressChanger)

    using Callback = Platform::InlineFunction<void()>;  // room for closures holding a Ref

    // Timed: a tween 0 → duration over `duration` seconds (id: this interaction). It never
    // completes inside this call, whatever the duration.
    Interaction(Character* character, float duration, Callback onComplete);
    // Manual: no timer.
    Interaction(Character* character, Callback onComplete);
    ~Interaction() override;

    Character* character() const { return _character.get(); }
    float duration() const { return _duration; }
    bool completed() const { return _completed; }
    bool timed() const { return _timed; }

    // Sets `completed`, dispatches onComplete, then runs the owner's callback.
    void Complete();
    // Kills the timer without completing and drops every subscriber.
    void Dispose();

    Marvek::Core::Signals::TheSignal<> onComplete{Platform::CurrentBlocks()};

private:
    Platform::Tweening::Tween _tween;
    Callback _onComplete;
    Platform::Ref<Character> _character;
    float _duration = 0.f;
    bool _completed = false;
    bool _timed = false;
};

using InteractionPtr = std::shared_ptr<Interaction>;

}  // namespace GameCore::Game::Scripts::Interactions
