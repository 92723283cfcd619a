/*
 * Turns button clicks and interactable changes into signals, effects and press feedback while the
 * components are enabled. Each OnEnable subscribes to a button and keeps it in _listened;
 * OnDisable unsubscribes from that kept button, so a linked-button field changed in between does
 * not leave the old subscription behind. Component lookups run once per component, and a lookup
 * that found nothing is remembered too.
 */
#include <cctype>
#include <charconv>

#include "CoreSdk/Core/UI/Buttons/ButtonClickZoom.h"
#include "CoreSdk/Core/UI/Buttons/ButtonInteractableView.h"
#include "CoreSdk/Core/UI/Buttons/TextButton.h"
#include "CoreSdk/Core/UI/Buttons/UiButtonLinker.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::UI::Buttons {

using Platform::Tweening::Tweens;

// ---- TextButton

Platform::Button* TextButton::button() {
    // The flag, not the reference, marks the lookup as done, so a button added to the object after
    // a failed first call is not found.
    if (!_buttonLooked) {
        _buttonLooked = true;
        _buttonCashed = sceneObject().GetComponent<Platform::Button>();
    }
    return _buttonCashed.get();
}

Platform::Label* TextButton::label() {
    if (!_labelLooked) {
        _labelLooked = true;
        _labelCashed = sceneObject().GetComponentInChildren<Platform::Label>(true);
    }
    return _labelCashed.get();
}

void TextButton::SetText(int number) {
    SetText(std::to_string(number));
}

void TextButton::SetText(const std::string& text) {
    if (Platform::Label* l = label()) l->text(text);
}

// Trims white space at both ends, then requires all the remaining text to be one number: " +12 "
// gives 12, while "1 2", an empty text and a number outside the range of int fail. value is
// written only on success, so callers keep their own default after a failure.
bool TextButton::TryParseInt(const std::string& text, int& value) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    // from_chars takes a minus but no plus: a plus is skipped here, once, before the digits.
    if (begin < end && text[begin] == '+') {
        ++begin;
        // Without the minus test "+-5" would pass, because from_chars would read the remaining
        // "-5".
        if (begin == end || text[begin] == '-') return false;
    }
    // Catches text that was only white space, and a second plus as in "++5".
    if (begin == end || text[begin] == '+') return false;
    int parsed = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    const auto [ptr, ec] = std::from_chars(first, last, parsed);
    // from_chars also succeeds on a leading number, so the end pointer has to be compared: for
    // "12a" it stops at the "a" with no error set.
    if (ec != std::errc() || ptr != last) return false;
    value = parsed;
    return true;
}

int TextButton::GetInt() {
    Platform::Label* l = label();
    int value = 0;
    if (!l || !TryParseInt(l->text(), value)) return 0;
    return value;
}

void TextButton::OnEnable() {
    Platform::Button* b = button();
    if (!b) return;
    _listened = b;
    // The listener holds a Ref instead of the bare pointer, so a click that arrives after this
    // component is gone finds null and dispatches nothing. The id is kept because Remove needs it.
    _listenerId = b->onClick().Add([self = Platform::Ref<TextButton>(this)] {
        if (TextButton* me = self.get()) me->onClick.Dispatch();
    });
}

void TextButton::OnDisable() {
    if (Platform::Button* b = _listened.get()) b->onClick().Remove(_listenerId);
    _listened = nullptr;
    _listenerId = 0;
}

// ---- UiButtonLinker

void UiButtonLinker::OnEnable() {
    auto* linked = _button.get();
    if (!linked) return;
    linked->onClick.On(this, &UiButtonLinker::Relay);
    _listened = linked;
}

void UiButtonLinker::OnDisable() {
    if (auto* linked = _listened.get()) linked->onClick.Off(this, &UiButtonLinker::Relay);
    _listened = nullptr;
}

// ---- ButtonInteractableView

void ButtonInteractableView::OnEnable() {
    auto* b = _button.get();
    if (!b) return;
    b->onInteractableChange.On(this, &ButtonInteractableView::OnInteractableChange);
    _listened = b;
}

void ButtonInteractableView::OnDisable() {
    if (auto* b = _listened.get())
        b->onInteractableChange.Off(this, &ButtonInteractableView::OnInteractableChange);
    _listened = nullptr;
}

void ButtonInteractableView::OnInteractableChange() {
    // The state is read from the button that raised the signal, not from _button, which may have
    // been reassigned since OnEnable.
    auto* b = _listened.get();
    auto* player = _player.get();
    if (!b || !player) return;
    if (b->interactable()) {
        player->Play();
    } else {
        player->Stop();
    }
}

// ---- ButtonClickZoom

CoreSdk::Core::Api::IButton* ButtonClickZoom::button() {
    if (!_buttonLooked) {
        _buttonLooked = true;
        // The lookup goes by interface, so a UiButtonLinker on the same object is accepted as the
        // button too.
        _buttonCashed = sceneObject().GetComponent<CoreSdk::Core::Api::IButton>();
    }
    return _buttonCashed.get();
}

void ButtonClickZoom::OnEnable() {
    CoreSdk::Core::Api::IButton* b = button();
    if (!b) return;
    b->onClick.On(this, &ButtonClickZoom::OnClick);
    _listened = b;
}

void ButtonClickZoom::OnDisable() {
    if (auto* b = _listened.get()) b->onClick.Off(this, &ButtonClickZoom::OnClick);
    _listened = nullptr;
}

void ButtonClickZoom::OnClick() {
    // The punch below carries this component's instance id, so an active tween under that id means
    // the last punch still runs. The test comes first so that a rapid second click skips haptic,
    // punch and sound together.
    const Platform::Tweening::TweenId id(instanceId());
    if (Tweens::IsActive(id)) return;
    if (_haptic) {
        if (auto* haptics = hapticService.get()) haptics->Selection();
    }
    CoreSdk::Core::Api::IButton* b = _listened.get();
    if (!b) return;
    Platform::Transform& target = b->transform();
    // A multiplier of 1 gives a punch of 0.15 on each axis, and 2 gives 0.30. SetId must stay,
    // since the IsActive test above depends on it.
    Tweens::PunchScale(target, glm::vec3(1.f) * _punchMultiplayer * 0.15f, 0.35f, 2, 1.f)
        .SetUnscaled(false)
        .SetLink(target.sceneObject())
        .SetId(id);
    if (_sound) {
        if (auto* pop = sound.get()) pop->Play();
    }
}

}  // namespace Marvek::Core::UI::Buttons
