/*
 * Drives one floating message from fade-in to the return of its panel, as a chain of tweens whose
 * callbacks hold the model. Each Create overload starts the fade-in first and then the hide timer,
 * which leads through Hide and its fade-out to ReturnPanel. Panel access goes through panel(), so
 * a model that has no panel, or has lost it, turns its setters into no-ops instead of failing.
 */
#include "CoreSdk/Core/UI/MessageViewModel.h"

#include "Platform/Core/BlockPool.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::UI {

using Platform::Tweening::Tweens;

namespace {

// The closures check the ref on each call: once the group is gone they read 0 and write nothing.
Platform::Tweening::Tween FadeGroup(Platform::CanvasGroup& group, float to) {
    Platform::Ref<Platform::CanvasGroup> ref(group);
    return Tweens::Fade([ref] { return ref ? ref->alpha() : 0.f; },
                        [ref](float a) {
                            if (Platform::CanvasGroup* g = ref.get()) g->alpha(a);
                        },
                        to, MessageViewModel::kFadeDuration)
        .SetUnscaled(false)
        .SetTarget(group)
        .SetLink(group.sceneObject());
}

}  // namespace

std::shared_ptr<MessageViewModel> MessageViewModel::Create(Elements::IconLabelDataPanel* panel,
                                                           float duration) {
    // Pooled: damage numbers come and go with every hit.
    auto model = Platform::MakePooled<MessageViewModel>(Platform::CurrentBlocks(), Key{}, panel, duration);
    // Started here and not in the constructor, because shared_from_this needs a shared_ptr that
    // already owns the model.
    model->StartFadeIn();
    model->SetDuration(duration);
    return model;
}

std::shared_ptr<MessageViewModel> MessageViewModel::Create(Elements::IconLabelDataPanel* panel, float first,
                                                           float duration) {
    auto model = Platform::MakePooled<MessageViewModel>(Platform::CurrentBlocks(), Key{}, panel, first);
    model->StartFadeIn();
    // The first timer would be killed by the second before it ever ran; only its number is kept.
    if (model->panel()) Tweens::Manager().SkipCreation();
    // Overwrites `first` only while the panel is owned: Create(nullptr, 2, 1) leaves duration() at
    // 2 and starts no timer.
    model->SetDuration(duration);
    return model;
}

std::shared_ptr<MessageViewModel> MessageViewModel::Create(Elements::IconLabelDataPanel* panel,
                                                           const std::string& message) {
    auto model = Create(panel, 2.f);
    model->SetMessage(message).SetIcon({});
    return model;
}

std::shared_ptr<MessageViewModel> MessageViewModel::Create(Elements::IconLabelDataPanel* panel,
                                                           const std::string& message,
                                                           const std::string& sprite) {
    auto model = Create(panel, 2.f);
    model->SetMessage(message).SetIcon(sprite);
    return model;
}

// The lease is read once, here, so the panel must already have been taken from its pool.
MessageViewModel::MessageViewModel(Key, Elements::IconLabelDataPanel* panel, float duration)
    : _panel(panel), _lease(panel ? panel->lease() : 0), _duration(duration) {}

Elements::IconLabelDataPanel* MessageViewModel::panel() const {
    if (_released) return nullptr;
    // Example: a model made at lease 5 loses the panel when isTook turns false, and still gets
    // null when the panel is handed out again at lease 6.
    Elements::IconLabelDataPanel* p = _panel.get();
    // Returned or handed out again by someone else's hand: no longer ours.
    if (!p || !p->isTook() || p->lease() != _lease) return nullptr;
    return p;
}

void MessageViewModel::StartFadeIn() {
    Elements::IconLabelDataPanel* p = panel();
    if (!p) return;
    Platform::CanvasGroup* group = p->canvasGroup();
    if (!group) return;
    // Set before the tween exists, so the panel does not show at its old alpha until the first
    // update.
    group->alpha(0.f);
    _animationTween = FadeGroup(*group, 1.f);
}

MessageViewModel& MessageViewModel::SetMessage(const std::string& message) {
    if (Elements::IconLabelDataPanel* p = panel()) {
        // Kept only when the panel took it, so message() stays at the last text really written.
        _message = message;
        p->SetLabel(message);
    }
    return *this;
}

MessageViewModel& MessageViewModel::SetIcon(const std::string& sprite) {
    if (Elements::IconLabelDataPanel* p = panel()) p->SetIcon(sprite);
    return *this;
}

MessageViewModel& MessageViewModel::SetColor(const glm::vec4& color) {
    if (Elements::IconLabelDataPanel* p = panel()) {
        if (Platform::Label* label = p->_txtLabel.get()) label->color(color);
    }
    return *this;
}

MessageViewModel& MessageViewModel::SetPosition(const glm::vec3& worldPosition) {
    if (Elements::IconLabelDataPanel* p = panel()) {
        if (auto* linker = p->linker()) linker->Magnet(worldPosition);
    }
    return *this;
}

MessageViewModel& MessageViewModel::SetTarget(Platform::Transform& target) {
    if (Elements::IconLabelDataPanel* p = panel()) {
        if (auto* linker = p->linker()) linker->Magnet(target, glm::vec3(0.f));
    }
    return *this;
}

MessageViewModel& MessageViewModel::SetDuration(float seconds) {
    Elements::IconLabelDataPanel* p = panel();
    if (!p || _hidden) return *this;
    _duration = seconds;
    // Without this the earlier timer would still fire: a 2 s message given SetDuration(3) after 1
    // s hides at 4 s, not at 2 s.
    _hideTween.Kill();
    // The timer holds the model: a message nobody keeps still hides and gives its panel back.
    _hideTween = Tweens::DelayedCall(seconds, [self = shared_from_this()] { self->Hide(); })
                     .SetUnscaled(false)
                     .SetLink(p->sceneObject());
    return *this;
}

void MessageViewModel::Hide() {
    if (_hidden) return;
    // Set before the dispatch, so a subscriber that calls SetDuration cannot start a new timer.
    _hidden = true;
    onHide.Dispatch();
    onHide.OffAll();
    // With a duration under 0.35 s the fade-in is still running and would write the same alpha as
    // the fade-out.
    _animationTween.Kill();
    Elements::IconLabelDataPanel* p = panel();
    if (!p) return;
    Platform::CanvasGroup* group = p->canvasGroup();
    if (!group) {
        ReturnPanel();
        return;
    }
    _animationTween = FadeGroup(*group, 0.f).OnComplete([self = shared_from_this()] { self->ReturnPanel(); });
}

void MessageViewModel::ReturnPanel() {
    Elements::IconLabelDataPanel* p = panel();
    // Set after panel() was read, which would give null from here on, and before Return, so that
    // code run by the return can no longer change the panel through this model.
    _released = true;
    if (!p) return;
    if (auto* pool = p->pool().get()) {
        pool->Return(p);
    } else {
        // Its pool is gone: the panel has nowhere to wait.
        p->sceneObject().SetActive(false);
    }
}

}  // namespace Marvek::Core::UI
