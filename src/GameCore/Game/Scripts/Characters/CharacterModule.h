#pragma once

#include "GameCore/Game/Scripts/Characters/Character.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/SceneObject.h"

namespace Game::Characters::Core {

// Base of the parts that belong to a character found on their own object or above it.
class CharacterModule : public Platform::Component {
    PLATFORM_OBJECT(CharacterModule, Platform::Component)

    // Looked up on first read (inactive objects included) and kept.
    Character* character() {
        if (!_character)
            _character = Platform::Ref<Character>(sceneObject().GetComponentInParent<Character>(true));
        return _character.get();
    }

private:
    Platform::Ref<Character> _character;
};

}  // namespace Game::Characters::Core
