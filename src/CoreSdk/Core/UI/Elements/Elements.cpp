/*
 * Fills text and icon panels and tracks the use of pooled ones. The setters skip an icon or label
 * that is not assigned. On a pooled panel OnGet marks it taken and starts a new lease, while
 * OnReturn clears the mark and resets the label colour. Text, icon and alignment are not reset, so
 * a reused panel shows its previous content until a setter runs.
 */
#include "CoreSdk/Core/UI/Elements/IconLabelDataPanel.h"
#include "CoreSdk/Core/UI/Elements/LabelPanel.h"
#include "Platform/Core/SceneObject.h"

namespace Marvek::Core::UI::Elements {

Platform::CanvasGroup* LabelPanel::canvasGroup() {
    if (!_canvasGroupLooked) {
        _canvasGroupLooked = true;
        _canvasGroupCashed = sceneObject().GetComponent<Platform::CanvasGroup>();
    }
    return _canvasGroupCashed.get();
}

Platform::RectTransform* LabelPanel::rectTransform() {
    if (!_rectTransformLooked) {
        _rectTransformLooked = true;
        _rectTransformCashed = sceneObject().rectTransform();
    }
    return _rectTransformCashed.get();
}

void SingleLabelPanel::SetLabel(const std::string& text) {
    if (Platform::Label* label = _txtLabel.get()) label->text(text);
}

void IconLabelDataPanel::SetLabel(const std::string& text) {
    if (Platform::Label* label = _txtLabel.get()) label->text(text);
}

void IconLabelDataPanel::SetIcon(const std::string& sprite) {
    Platform::Image* icon = _icon.get();
    Platform::Label* label = _txtLabel.get();
    if (sprite.empty()) {
        if (icon) icon->sceneObject().SetActive(false);
        if (label) label->alignment(Platform::TextAlignment::Center);
        return;
    }
    if (icon) {
        // An earlier empty name may have switched the icon object off, even in a previous use of
        // this pooled panel, so it is switched on again here.
        icon->sceneObject().SetActive(true);
        icon->sprite(sprite);
    }
    // The alignment follows the sprite name, not the icon image: a panel without an image still
    // gets left-aligned text for a non-empty name.
    if (label) label->alignment(Platform::TextAlignment::MidlineLeft);
}

void IconLabelDataPanel::SetOnlyText(const std::string& text) {
    // The empty braces make an empty sprite name, which takes the branch that hides the icon and
    // centres the text.
    SetIcon({});
    SetLabel(text);
}

void IconLabelDataPanel::SetTextWithIcon(const std::string& sprite, const std::string& text) {
    SetIcon(sprite);
    SetLabel(text);
}

void IconLabelDataPanel::ReturnItem() {
    // All four channels become 1, so a label faded through its colour's alpha is opaque again for
    // the next user.
    if (Platform::Label* label = _txtLabel.get()) label->color(glm::vec4(1.f));
}

void IconLabelDataPanel::OnGet() {
    _isTook = true;
    // The count rises on handing out, not on return: a holder that noted lease 3 still reads 3
    // after the return, and 4 once the panel is taken again. Checking for a finished use therefore
    // needs isTook as well.
    ++_lease;
    TakeItem();
}

void IconLabelDataPanel::OnReturn() {
    _isTook = false;
    ReturnItem();
}

Platform::CanvasGroup* IconLabelDataPanel::canvasGroup() {
    if (!_canvasGroupLooked) {
        _canvasGroupLooked = true;
        _canvasGroupCashed = sceneObject().GetComponent<Platform::CanvasGroup>();
    }
    return _canvasGroupCashed.get();
}

Marvek::Idle::Scripts::Utils::CanvasWorldPositionLinker* IconLabelDataPanel::linker() {
    if (!_linkerLooked) {
        _linkerLooked = true;
        _linkerCashed = sceneObject().GetComponent<Marvek::Idle::Scripts::Utils::CanvasWorldPositionLinker>();
    }
    return _linkerCashed.get();
}

}  // namespace Marvek::Core::UI::Elements
