#include "CoreSdk/Core/UI/MessagePresenter.h"

namespace Marvek::Core::UI {

void MessagePresenter::Awake() {
    // A pool made before its template is set would stay without one.
    if (_panelsPool._itemTemplate) _panelsPool.InitializePool();
}

std::shared_ptr<MessageViewModel> MessagePresenter::GetMessageView() {
    Elements::IconLabelDataPanel* panel = _panelsPool.Get();
    return MessageViewModel::Create(panel, 2.f, _defaultHideDuraion);
}

std::shared_ptr<MessageViewModel> MessagePresenter::GetMessageView(const glm::vec3& worldPosition) {
    auto model = GetMessageView();
    model->SetPosition(worldPosition);
    return model;
}

}  // namespace Marvek::Core::UI
