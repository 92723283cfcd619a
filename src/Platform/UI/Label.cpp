/*
 * Checks font sizes and strips markup from text in a single pass.
 */
#include "Platform/UI/Label.h"

#include <cctype>
#include <cmath>

namespace Platform {

void Label::fontSize(float value) {
    if (std::isfinite(value) && value >= 0.f) _fontSize = value;
}

std::string Label::visibleText() const {
    if (!_richText) return _text;
    std::string out;
    out.reserve(_text.size());
    for (std::size_t i = 0; i < _text.size(); ++i) {
        if (_text[i] == '<') {
            const std::size_t close = _text.find('>', i + 1);
            // A tag starts with a letter, '/' or '#'; anything else ("a < b", a lone '<') is text.
            const char first = i + 1 < _text.size() ? _text[i + 1] : '\0';
            // The cast matters because isalpha is undefined for negative values, which UTF-8 bytes
            // can be in a signed char.
            const bool tagStart =
                std::isalpha(static_cast<unsigned char>(first)) || first == '/' || first == '#';
            if (tagStart && close != std::string::npos) {
                // The loop's own increment then steps past the bracket: closing at 2, reading
                // resumes at 3.
                i = close;
                continue;
            }
        }
        out.push_back(_text[i]);
    }
    return out;
}

}  // namespace Platform
