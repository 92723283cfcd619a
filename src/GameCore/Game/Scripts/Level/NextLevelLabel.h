#pragma once

#include "Platform/Core/Component.h"
#include "Platform/UI/Label.h"

namespace GameCore::Game::Scripts::Level {

// Shows "Level {0}" with the number of the saved level index (counted from 1) at its first frame.
class NextLevelLabel : public Platform::Component {
    PLATFORM_OBJECT(NextLevelLabel, Platform::Component)

    static constexpr const char* kFormat = "Level {0}";

    // Configured.
    Platform::Ref<Platform::Label> _text;

    // The text for a saved index; a negative index counts as the first level.
    static std::string TextFor(int savedIndex);

protected:
    void Start() override;
};

}  // namespace GameCore::Game::Scripts::Level
