#include "CoreSdk/Core/UI/MessageViewModel.h"

#include "Platform/Core/FreeList.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::UI {

using Platform::Tweening::Tweens;

namespace {

// Counts a call of the model's own, during which a killed tween does not release the model.
class CallScope {
public:
    explicit CallScope(int& calls) : _calls(calls) { ++_calls; }
    ~CallScope() { --_calls; }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    int& _calls;
};

}  // namespace

std::shared_ptr<MessageViewModel> MessageViewModel::Create(Elements::IconLabelDataPanel* panel,
                                                           float duration) {
    auto model = Platform::MakeRecycled<MessageViewModel>(Key{}, panel, duration);
    {
        CallScope call(model->_calls);
        model->_self = model;
        model->StartFadeIn();
        model->SetDuration(duration);
    }
    model->OnTweenKilled();  // nothing started (no panel): the caller's hold is the only one
    return model;
}

Platform::Tweening::Tween MessageViewModel::FadeGroup(Platform::CanvasGroup& group, float to) {
    _group = group;
    return Tweens::Fade([this] { return _group ? _group->alpha() : 0.f; },
                        [this](float a) {
                            if (Platform::CanvasGroup* g = _group.get()) g->alpha(a);
                        },
                        to, kFadeDuration)
        .SetUnscaled(false)
        .SetTarget(group)
        .SetLink(group.sceneObject())
        .OnKill([this] { OnTweenKilled(); });
}

void MessageViewModel::OnTweenKilled() {
    if (_calls > 0 || _hideTween.active() || _animationTween.active()) return;
    // The last statement: this may destroy the model.
    std::shared_ptr<MessageViewModel> self = std::move(_self);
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

MessageViewModel::MessageViewModel(Key, Elements::IconLabelDataPanel* panel, float duration)
    : _panel(panel), _lease(panel ? panel->lease() : 0), _duration(duration) {}

Elements::IconLabelDataPanel* MessageViewModel::panel() const {
    if (_released) return nullptr;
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
    group->alpha(0.f);
    _animationTween = FadeGroup(*group, 1.f);
}

MessageViewModel& MessageViewModel::SetMessage(const std::string& message) {
    if (Elements::IconLabelDataPanel* p = panel()) {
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
    CallScope call(_calls);
    _duration = seconds;
    _hideTween.Kill();
    // The model holds itself while the timer runs: a message nobody keeps still hides and gives
    // its panel back.
    if (!_self) _self = shared_from_this();
    _hideTween = Tweens::DelayedCall(seconds, [this] { Hide(); })
                     .SetUnscaled(false)
                     .SetLink(p->sceneObject())
                     .OnKill([this] { OnTweenKilled(); });
    return *this;
}

void MessageViewModel::Hide() {
    if (_hidden) return;
    CallScope call(_calls);
    _hidden = true;
    onHide.Dispatch();
    onHide.OffAll();
    _animationTween.Kill();
    Elements::IconLabelDataPanel* p = panel();
    if (!p) return;
    Platform::CanvasGroup* group = p->canvasGroup();
    if (!group) {
        ReturnPanel();
        return;
    }
    _animationTween = FadeGroup(*group, 0.f).OnComplete([this] { ReturnPanel(); });
}

void MessageViewModel::ReturnPanel() {
    Elements::IconLabelDataPanel* p = panel();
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
