/*
 * Builds a level's message canvas and gives its presenter a pool of icon-and-label panels. The
 * panel is a named template held by the engine, so builds under the same engine share it.
 */
#include "GameCore/Game/Loading/Levels/MessagesBuilder.h"

#include "CoreSdk/Core/UI/Elements/IconLabelDataPanel.h"
#include "CoreSdk/Core/UI/MessagePresenter.h"
#include "CoreSdk/Idle/Scripts/Utils/CanvasWorldPositionLinker.h"
#include "Platform/Core/Engine.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

namespace GameCore::Game::Loading::Levels {

namespace {
constexpr const char* kPanelTemplate = "MessagePanel";
constexpr int kStartPanels = 4;

void BuildPanel(Platform::SceneObject& p) {
    p.AddComponent<Platform::CanvasGroup>();
    p.AddComponent<Marvek::Idle::Scripts::Utils::CanvasWorldPositionLinker>();
    auto& panel = p.AddComponent<Marvek::Core::UI::Elements::IconLabelDataPanel>();
    // The icon and label are children, while the group, linker and panel sit on the root, where
    // the pool's template reference looks for the panel.
    auto& icon = Platform::SceneObject::CreateChild(p, "Icon", true).AddComponent<Platform::Image>();
    icon.raycastTarget(false);
    panel._icon = Platform::Ref<Platform::Image>(&icon);
    panel._txtLabel = Platform::Ref<Platform::Label>(
        &Platform::SceneObject::CreateChild(p, "Label", true).AddComponent<Platform::Label>());
}
}  // namespace

void BuildMessages(const LevelBuildContext& c) {
    auto& templates = Platform::Engine::Current().templates();
    // The registry belongs to the engine, not to the level, so a later build can find the name
    // taken and skips registering it again.
    if (!templates.Has(kPanelTemplate)) templates.Register(kPanelTemplate, &BuildPanel);

    Platform::SceneObject& messages = Platform::SceneObject::CreateChild(c.level, "Messages", true);
    messages.AddComponent<Platform::Canvas>();
    auto& presenter = messages.AddComponent<Marvek::Core::UI::UiMessagePresenter>();
    // Get's result is used unchecked, which relies on the registration above.
    presenter._panelsPool._itemTemplate = Platform::Ref<Marvek::Core::UI::Elements::IconLabelDataPanel>(
        templates.Get(kPanelTemplate)->GetComponent<Marvek::Core::UI::Elements::IconLabelDataPanel>());
    // Pooled panels go under the canvas object, which they need to be drawn.
    presenter._panelsPool._parent = Platform::Ref<Platform::Transform>(&messages.transform());
    presenter._panelsPool._startSize = kStartPanels;
}

}  // namespace GameCore::Game::Loading::Levels
