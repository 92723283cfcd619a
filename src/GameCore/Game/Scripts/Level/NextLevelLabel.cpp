/*
 * Fills a label once, at start, with the saved level index turned into a number for display.
 */
#include "GameCore/Game/Scripts/Level/NextLevelLabel.h"

#include <algorithm>
#include <limits>
#include <string>

#include "GameCore/Game/Scripts/Level/LevelManager.h"

namespace GameCore::Game::Scripts::Level {

std::string NextLevelLabel::TextFor(int savedIndex) {
    // Widened before the + 1, so the largest int does not overflow; -3 gives 1 and 4 gives 5.
    const long long number = static_cast<long long>(std::max(savedIndex, 0)) + 1;
    std::string text = kFormat;
    text.replace(text.find("{0}"), 3, std::to_string(number));
    return text;
}

void NextLevelLabel::Start() {
    if (Platform::Label* label = _text.get()) label->text(TextFor(LevelManager::levelIndex().value()));
}

}  // namespace GameCore::Game::Scripts::Level
