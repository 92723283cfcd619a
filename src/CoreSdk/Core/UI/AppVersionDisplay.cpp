/*
 * Joins prefix, version and suffix once, at Awake: with the default fields, version 1.2 reads
 * "v1.2". An object without a label is left alone.
 */
#include "CoreSdk/Core/UI/AppVersionDisplay.h"

#include "Platform/Application/Application.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/Label.h"

namespace ZelvoCore::Game::Misc {

void AppVersionDisplay::Awake() {
    if (auto* label = sceneObject().GetComponent<Platform::Label>())
        label->text(_prefix + Platform::Application::version() + _suffix);
}

}  // namespace ZelvoCore::Game::Misc
