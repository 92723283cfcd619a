/*
 * Shows short texts on pooled views and takes them back once a later level-up or a disable ends
 * them. ShowMessage appends each view to _viewsInUse and its level to _shownAtLevel; the two lists
 * run in parallel, so an index must mean the same message in both. OnChange splits them by level
 * and hides the older part, while OnDisable empties both. The level-up subscription lasts from
 * OnEnable to OnDisable.
 */
#include "GameCore/Game/Scripts/Producers/UpgradeMessagePresenter.h"

#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Scripts::Producers {

void UpgradeMessageView::SetUpgradeText(const std::string& text) {
    if (auto* label = _label.get()) label->text(text);
    if (auto* view = _view.get()) view->Show(*this);
}

void UpgradeMessageView::Hide(std::function<void()> onComplete) {
    if (auto* view = _view.get()) {
        view->Hide(*this, std::move(onComplete));
    } else if (onComplete) {
        // Without a view presenter the completion still runs, at once, so a caller waiting to
        // return this view to its pool is not left hanging.
        onComplete();
    }
}

UpgradeMessagePresenter::UpgradeMessagePresenter() = default;
UpgradeMessagePresenter::~UpgradeMessagePresenter() = default;

// Builds the pool on first use from the configured template and the template's own parent, which
// is null for a template at the root. Callers check _view first, so the pool isn't built without a
// template.
CoreSdk::Core::Pool::Pool<UpgradeMessageView>& UpgradeMessagePresenter::pool() {
    if (!_pool) {
        UpgradeMessageView* view = _view.get();
        Platform::Transform* parent =
            view && view->sceneObject().parent() ? &view->sceneObject().parent()->transform() : nullptr;
        _pool = std::make_unique<CoreSdk::Core::Pool::Pool<UpgradeMessageView>>(view, parent, 3, false);
        _pool->Initialize();
    }
    return *_pool;
}

void UpgradeMessagePresenter::OnEnable() {
    if (ProducersUpgradePoint* point = upgradePoint.get(); point && !_subscribed) {
        point->onLevelUp.On(this, &UpgradeMessagePresenter::OnChange);
        // Remembers the point that was really subscribed to. OnDisable unsubscribes from this one
        // even if upgradePoint has been rebound since, and a set value blocks a second
        // subscription.
        _subscribed = upgradePoint;
    }
    if (_view) pool();
}

void UpgradeMessagePresenter::OnDisable() {
    if (ProducersUpgradePoint* point = _subscribed.get())
        point->onLevelUp.Off(this, &UpgradeMessagePresenter::OnChange);
    _subscribed = nullptr;
    std::vector<Platform::Ref<UpgradeMessageView>> views;
    // Moves the views out before hiding any, so the lists are already empty if a hide leads back
    // into this presenter.
    views.swap(_viewsInUse);
    _shownAtLevel.clear();
    for (const auto& ref : views) {
        if (UpgradeMessageView* v = ref.get()) {
            v->Hide();
            // Returned right after the hide starts, with no completion callback, unlike in
            // OnChange.
            if (_pool) _pool->Return(v);
        }
    }
}

void UpgradeMessagePresenter::ShowMessage(const std::string& text) {
    if (!_view) return;
    UpgradeMessageView* view = pool().Get();
    if (!view) return;
    view->SetUpgradeText(text);
    _viewsInUse.emplace_back(view);
    _shownAtLevel.push_back(upgradePoint ? upgradePoint->upgradeLevel() : 0);
}

void UpgradeMessagePresenter::OnChange(int level) {
    // A message shown during this very level-up stays until the next one, whichever of the
    // presenter and the milestone hears the level-up first.
    std::vector<Platform::Ref<UpgradeMessageView>> views;
    std::vector<Platform::Ref<UpgradeMessageView>> kept;
    std::vector<int> keptLevels;
    for (std::size_t i = 0; i < _viewsInUse.size(); ++i) {
        // A text shown at level 5 survives OnChange(5) and is hidden by OnChange(6).
        if (_shownAtLevel[i] >= level) {
            kept.push_back(_viewsInUse[i]);
            keptLevels.push_back(_shownAtLevel[i]);
        } else {
            views.push_back(_viewsInUse[i]);
        }
    }
    // Both lists are settled before the first Hide, because a completion may run inside that call.
    _viewsInUse.swap(kept);
    _shownAtLevel.swap(keptLevels);
    Platform::Ref<UpgradeMessagePresenter> self(this);
    for (const auto& ref : views) {
        UpgradeMessageView* v = ref.get();
        if (!v) continue;
        // The completion may also run much later, so it holds references and checks presenter,
        // pool and view again before returning the view.
        v->Hide([self, ref] {
            UpgradeMessagePresenter* presenter = self.get();
            if (presenter && presenter->_pool && ref) presenter->_pool->Return(ref.get());
        });
    }
}

}  // namespace GameCore::Game::Scripts::Producers
