/*
 * Keeps the saved level index in a system of the current engine, so callers under one engine share
 * a single property that is created on first request.
 */
#include "GameCore/Game/Scripts/Level/LevelManager.h"

#include <memory>

#include "Platform/Core/Engine.h"

namespace GameCore::Game::Scripts::Level {

namespace {
// A frame system only to gain the engine's lifetime; its Tick has no work to do.
struct LevelIndexHolder : Platform::FrameSystem {
    static constexpr Platform::FramePhase kPhase = Platform::FramePhase::Continuations;
    void Tick() override {}
    std::unique_ptr<Marvek::Core::Saves::TheSaveProperty<int>> levelIndex;
};
}  // namespace

Marvek::Core::Saves::TheSaveProperty<int>& LevelManager::levelIndex() {
    auto& holder = Platform::Engine::Current().System<LevelIndexHolder>();
    if (!holder.levelIndex) {
        holder.levelIndex = std::make_unique<Marvek::Core::Saves::TheSaveProperty<int>>(
            kLevelIndexKey, Marvek::Core::Utilities::SavePaths::crossLevelDefaultFile(), 0);
    }
    return *holder.levelIndex;
}

}  // namespace GameCore::Game::Scripts::Level
