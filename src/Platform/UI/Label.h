#pragma once

#include <string>

#include "Platform/UI/Graphic.h"

namespace Platform {

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    // Vertically on the middle line of the text rather than the middle of the box.
    MidlineLeft,
    Midline,
    MidlineRight,
};

// A rich-text label. The text keeps its markup (<b>, <color=...>, <sprite ...>) as written;
// visibleText gives it without the tags.
class Label : public Graphic {
    PLATFORM_OBJECT(Label, Graphic)

    const std::string& text() const { return _text; }
    void text(std::string value) { _text = std::move(value); }
    TextAlignment alignment() const { return _alignment; }
    void alignment(TextAlignment value) { _alignment = value; }
    float fontSize() const { return _fontSize; }
    // Non-finite or negative sizes are ignored.
    void fontSize(float value);
    bool richText() const { return _richText; }
    void richText(bool value) { _richText = value; }

    // The text as it reads on screen: without markup tags when rich text is on.
    std::string visibleText() const;

private:
    std::string _text;
    TextAlignment _alignment = TextAlignment::TopLeft;
    float _fontSize = 36.f;
    bool _richText = true;
};

}  // namespace Platform
