/*
 * Tests an id piece by piece and refuses it at the first rule it breaks.
 */
#include "GameCore/Game/Loading/Levels/LevelIdRules.h"

namespace GameCore::Game::Loading::Levels {

bool IsPathSafeId(std::string_view id) {
    if (id.empty() || id == "." || id.find("..") != std::string_view::npos) return false;
    for (const char ch : id) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the control
        // character test; the cast lets UTF-8 letters through.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) return false;
        if (std::string_view("/\\:*?\"<>|").find(ch) != std::string_view::npos) return false;
    }
    return true;
}

}  // namespace GameCore::Game::Loading::Levels
