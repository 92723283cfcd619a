/*
 * Gathers scene names as compile-time string constants, so that code naming a scene shares one
 * spelling; mapScene is plain "Map", without a suffix.
 */
#pragma once

namespace Marvek::Core::Utilities {

struct SceneNames {
    static constexpr const char* gameScene = "GameScene";
    static constexpr const char* gameSceneStatic = "GameScene_Static";
    static constexpr const char* tutorialScene = "TutorialScene";
    static constexpr const char* loadingScene = "LoadingScene";
    static constexpr const char* comingSoonScene = "ComingSoonScene";
    static constexpr const char* mapScene = "Map";
};

}  // namespace Marvek::Core::Utilities
