#include "CoreSdk/Core/Views/ViewPresenter.h"

#include "Platform/Tweening/Tweens.h"

namespace CoreSdk::Core::Views {

using Platform::Ref;
using Platform::Tweening::Sequence;
using Platform::Tweening::Tweens;

namespace {
void Run(const ViewPresenter::Callback& callback) {
    if (callback) callback();
}

void RunAll(const std::vector<ViewPresenter::Callback>& callbacks) {
    for (const ViewPresenter::Callback& c : callbacks) Run(c);
}

// Senders holding a presenter at once: a view's own and a watched model's, seldom more.
constexpr std::size_t kReservedHolds = 4;
}  // namespace

std::vector<ViewPresenter::Callback> ViewPresenter::HideCompletions::Take() {
    delivered = true;
    std::vector<Callback> due = std::move(callbacks);
    callbacks.clear();
    return due;
}

void ViewPresenter::HideCompletions::Deliver() {
    std::vector<Callback> due = Take();
    RunAll(due);
    // Nothing joins delivered completions (a later hide runs its own at once or takes new ones),
    // so the list is still empty and takes its room back.
    due.clear();
    if (callbacks.capacity() == 0) callbacks.swap(due);
}

ViewPresenter::ViewPresenter() {
    showBlocker.Reserve(kReservedHolds);
    hideBlocker.Reserve(kReservedHolds);
}

std::shared_ptr<ViewPresenter::HideCompletions> ViewPresenter::FreshCompletions() {
    if (_lastCompletions && _lastCompletions.use_count() == 1) {
        _lastCompletions->callbacks.clear();
        _lastCompletions->delivered = false;
    } else {
        _lastCompletions = std::make_shared<HideCompletions>();
    }
    return _lastCompletions;
}

void ViewPresenter::Awake() {
    if (!_hideAtStart) return;
    if (_hideAtStartHidden) {
        ForceHide();
    } else {
        Hide(*this);
    }
}

const std::vector<Ref<IView>>& ViewPresenter::views() {
    if (!_viewsCollected) {
        _viewsCollected = true;
        for (IView* v : sceneObject().GetComponentsInChildren<IView>(true)) _views.emplace_back(v);
    }
    return _views;
}

Sequence ViewPresenter::NewSequence() {
    Sequence s = Tweens::Sequence();
    s.SetUnscaled(false).SetLink(sceneObject());
    return s;
}

Sequence ViewPresenter::GetShowSequence() {
    Sequence s = NewSequence();
    s.AppendInterval(_showDelay);
    bool first = true;
    for (const Ref<IView>& ref : views()) {
        IView* v = ref.get();
        if (!v) continue;
        if (first) {
            s.Append(v->Show());
        } else {
            s.Join(v->Show());
        }
        first = false;
    }
    return s;
}

Sequence ViewPresenter::GetHideSequence() {
    Sequence s = NewSequence();
    s.AppendInterval(_hideDelay);
    for (const Ref<IView>& ref : views()) {
        if (IView* v = ref.get()) s.Join(v->Hide());
    }
    return s;
}

// The new sequence is in place before the old one is killed, so that whatever the old one's
// end calls (a killed hide's completions) finds the presenter in its new state.
void ViewPresenter::Replace(Sequence next) {
    Sequence old = _showSequence;
    _showSequence = std::move(next);
    old.Kill();
}

void ViewPresenter::Show(const Platform::Object& sender, Callback onComplete) {
    if (showBlocker.isBlocked()) return;
    hideBlocker.Add(sender);
    if (_showed) return;
    _showed = true;
    for (const Ref<ViewPresenter>& linked : _linkedViews) {
        if (ViewPresenter* p = linked.get()) p->Show(sender);
    }
    // A hide this show cuts short is over for its callers.
    std::vector<Callback> cut;
    if (_hiding && !_hiding->delivered) cut = _hiding->Take();
    _hiding.reset();
    Sequence s = GetShowSequence();
    if (onComplete) s.OnComplete(std::move(onComplete));
    Replace(std::move(s));
    RunAll(cut);
}

void ViewPresenter::Hide(const Platform::Object& sender, Callback onComplete) {
    hideBlocker.Remove(sender);
    if (hideBlocker.isBlocked()) {
        // The group stays shown for the others; this sender's hide is done.
        Run(onComplete);
        return;
    }
    if (!_showed) {
        if (_hiding && !_hiding->delivered) {
            if (onComplete) _hiding->callbacks.push_back(std::move(onComplete));
        } else {
            Run(onComplete);
        }
        return;
    }
    _showed = false;
    for (const Ref<ViewPresenter>& linked : _linkedViews) {
        if (ViewPresenter* p = linked.get()) p->Hide(sender);
    }
    std::shared_ptr<HideCompletions> completions = FreshCompletions();
    if (onComplete) completions->callbacks.push_back(std::move(onComplete));
    _hiding = completions;
    Sequence s = GetHideSequence();
    s.OnComplete([completions] { completions->Deliver(); });
    // Killed from outside: a kill of every tween, or the object's destruction (its hierarchy is
    // switched off by then).
    Ref<ViewPresenter> self(this);
    s.OnKill([completions, self] {
        if (completions->delivered) return;
        std::vector<Callback> due = completions->Take();
        ViewPresenter* p = self.get();
        if (p && p->sceneObject().activeInHierarchy()) RunAll(due);
    });
    Replace(std::move(s));
}

void ViewPresenter::ForceHide() {
    for (const Ref<IView>& ref : views()) {
        if (IView* v = ref.get()) v->ForceHide();
    }
    _showed = false;
}

}  // namespace CoreSdk::Core::Views
