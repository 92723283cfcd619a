/*
 * Prepares the health module found under the character's object, or under this module's own object
 * when it has no character. Without a health module nothing happens.
 */
#include "GameCore/Game/Scripts/Characters/InitModule.h"

#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "Platform/Core/SceneObject.h"

namespace Game::Characters::Core {

void InitModule::Init() {
    Character* c = character();
    Platform::SceneObject& root = c ? c->sceneObject() : sceneObject();
    using GameCore::Game::Scripts::Combat::Characters::Modules::HealthModule;
    if (auto* health = root.GetComponentInChildren<HealthModule>(true)) health->Prepare();
}

}  // namespace Game::Characters::Core
