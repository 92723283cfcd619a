#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "GameCore/Game/Scripts/Characters/CharacterModule.h"
#include "Platform/Tweening/Tween.h"

namespace GameCore::Game::Scripts::Combat::Characters::Modules {

// An enemy attacked by an ally stops walking and turns toward it until it is let go.
class ProvocationModule : public ::Game::Characters::Core::CharacterModule,
                          public CoreSdk::Core::Modules::ILocalModule {
    PLATFORM_OBJECT(ProvocationModule, ::Game::Characters::Core::CharacterModule,
                    CoreSdk::Core::Modules::ILocalModule)

    static constexpr float kLookDuration = 0.35f;

    ProvocationModule();

    bool provoked() const { return _provoked; }
    void Provoke(::Game::Characters::Core::Character& attacker);
    void UnProvoke();

protected:
    void OnDisable() override;

private:
    void Release();

    bool _provoked = false;
    Platform::Tweening::Tween _lookAtTween;
};

}  // namespace GameCore::Game::Scripts::Combat::Characters::Modules
