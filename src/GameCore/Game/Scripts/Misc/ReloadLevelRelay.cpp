/*
 * Hands the button control on its own object to the bound reload button at awake; from then on
 * clicks go straight from that control to the reload button, without passing through here.
 */
#include "GameCore/Game/Scripts/Misc/ReloadLevelRelay.h"

#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Scripts::Misc {

void ReloadLevelRelay::DeclareBinds(Platform::BindTable<ReloadLevelRelay>& t) {
    t.Add(&ReloadLevelRelay::reloadLevelButton, "reloadLevelButton");
}

void ReloadLevelRelay::OnAwake() {
    auto* reload = reloadLevelButton.get();
    auto* control = sceneObject().GetComponent<CoreSdk::Core::Api::IButton>();
    if (reload && control) reload->AddRelay(*control);
}

}  // namespace GameCore::Game::Scripts::Misc
