#pragma once

#include <functional>

#include "Platform/Async/Task.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Loading {

// Starts a level root that was built switched off, with its level spawned inside: the deferred
// lifecycle callbacks are reset, the root's spawner runs its scene container, the root and then
// each direct child are switched on a frame apart, and the deferred callbacks are released.
// The level loader and the tests start every level through it, so both see the same frames.
class LevelStart {
public:
    // Told each step's loading-screen text and progress as it begins.
    using Progress = std::function<void(const char* text, float progress)>;

    // Throws std::runtime_error when the root goes while it starts or has no LevelSpawner. The
    // task never touches this object: it may go once the task is made.
    Platform::Task<void> Run(Platform::Ref<Platform::SceneObject> root, Progress progress = {}) const;
    // The root switched on, then its children one per frame (the count read again before each:
    // a child may add or remove others).
    Platform::Task<void> SmoothEnable(Platform::Ref<Platform::SceneObject> root) const;
};

}  // namespace GameCore::Game::Loading
