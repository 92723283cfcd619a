#pragma once

namespace CoreSdk::Core::Sounds {

// The names of the audio mixer's exposed parameters.
struct SoundParameter {
    static constexpr const char* masterVolume = "MasterVolume";  // exposed, not driven by the game
    static constexpr const char* soundVolume = "SoundVolume";
    static constexpr const char* musicVolume = "MusicVolume";
};

}  // namespace CoreSdk::Core::Sounds
