#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Pool/MonoPool.h"
#include "CoreSdk/Core/UI/Elements/IconLabelDataPanel.h"
#include "CoreSdk/Core/UI/MessageViewModel.h"
#include "Platform/Core/Component.h"

namespace Marvek::Core::UI {

// Floating messages on pooled panels (income numbers, damage numbers, upgrade notes).
class MessagePresenter : public Platform::Component {
    PLATFORM_OBJECT(MessagePresenter, Platform::Component)

    CoreSdk::Core::Pool::MonoPool<Elements::IconLabelDataPanel> _panelsPool;
    float _defaultHideDuraion = 1.f;

    // Warms the panels up with the level, not in the frame of the first message.
    void Awake() override;

    // A message on a panel from the pool, hidden after _defaultHideDuraion. Without a panel
    // (no template) the model does nothing.
    std::shared_ptr<MessageViewModel> GetMessageView();
    // The same, pinned over a world point.
    std::shared_ptr<MessageViewModel> GetMessageView(const glm::vec3& worldPosition);
};

// The level's screen-space message presenter.
class UiMessagePresenter : public MessagePresenter, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(UiMessagePresenter, MessagePresenter, CoreSdk::Core::Modules::ISceneModule)
};

}  // namespace Marvek::Core::UI
