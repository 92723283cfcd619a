#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/UI/Elements/IconLabelDataPanel.h"
#include "Platform/Core/BlockPool.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tweening/Tween.h"

namespace Marvek::Core::UI {

// One floating message on a pooled panel: made, its panel fades in (0.35 s); when its hide
// timer fires, `onHide` is dispatched (and its subscribers dropped), the panel fades out
// (0.35 s) and goes back to its pool. All on game time.
//
// The model lives until its panel is back in the pool (its timer holds it) and as long as a
// caller holds it. Once the panel went back, the model has let it go: its setters do nothing,
// so a late caller cannot write into a panel that shows another message by then.
class MessageViewModel : public std::enable_shared_from_this<MessageViewModel> {
    struct Key {};

public:
    static constexpr float kFadeDuration = 0.35f;

    // The panel fades in and a hide timer of `duration` seconds starts.
    static std::shared_ptr<MessageViewModel> Create(Elements::IconLabelDataPanel* panel, float duration);
    // As Create(panel, first) followed at once by SetDuration(duration), without making the first
    // timer: the tweens made later get the seeds they would have had.
    static std::shared_ptr<MessageViewModel> Create(Elements::IconLabelDataPanel* panel, float first,
                                                    float duration);
    // With the message as its only text (no icon); hidden after 2 s.
    static std::shared_ptr<MessageViewModel> Create(Elements::IconLabelDataPanel* panel,
                                                    const std::string& message);
    // With the message beside the icon.
    static std::shared_ptr<MessageViewModel> Create(Elements::IconLabelDataPanel* panel,
                                                    const std::string& message, const std::string& sprite);

    MessageViewModel(Key, Elements::IconLabelDataPanel* panel, float duration);
    MessageViewModel(const MessageViewModel&) = delete;
    MessageViewModel& operator=(const MessageViewModel&) = delete;

    // The panel while this message still owns it; null after it went back to its pool.
    Elements::IconLabelDataPanel* panel() const;
    const std::string& message() const { return _message; }
    float duration() const { return _duration; }
    bool hidden() const { return _hidden; }

    MessageViewModel& SetMessage(const std::string& message);
    // An empty sprite name: no icon.
    MessageViewModel& SetIcon(const std::string& sprite);
    MessageViewModel& SetColor(const glm::vec4& color);
    // Pins the panel over a world point (an earlier target is let go).
    MessageViewModel& SetPosition(const glm::vec3& worldPosition);
    // The panel follows the transform.
    MessageViewModel& SetTarget(Platform::Transform& target);
    // The hide timer starts again: `seconds` from now.
    MessageViewModel& SetDuration(float seconds);

    Signals::TheSignal<> onHide{Platform::CurrentBlocks()};

private:
    void StartFadeIn();
    void Hide();
    void ReturnPanel();

    Platform::Ref<Elements::IconLabelDataPanel> _panel;
    std::uint64_t _lease = 0;
    bool _released = false;
    bool _hidden = false;
    std::string _message;
    float _duration = 0.f;
    Platform::Tweening::Tween _hideTween;
    Platform::Tweening::Tween _animationTween;
};

}  // namespace Marvek::Core::UI
