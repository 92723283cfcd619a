#pragma once

#include <functional>

#include "Platform/Assets/TemplateRef.h"
#include "Platform/Async/Task.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Loading {

// Owns the level root: prepares one in advance (switched off, its level template spawned inside),
// despawns the running one, starts the next and switches it on object by object, resetting and
// releasing the deferred lifecycle callbacks around the start.
class LevelLoader : public Platform::Component {
    PLATFORM_OBJECT(LevelLoader, Platform::Component)

    // Configured: the level root template.
    Platform::TemplateRef _level;

    // The last LevelLoader created (no duplicate check).
    static LevelLoader* instance() { return _instance.get(); }

    // Prepares a root in advance after `delay` seconds of real time, unless one waits or is being
    // prepared. A preparation overtaken by a level change (one that began during its wait or its
    // spawning) is dropped: the change has prepared its own root. Throws std::runtime_error when
    // there is no level loader (at once) or the root cannot be prepared.
    static Platform::Task<void> PrepareAsync(float delay);
    // The level change of the instance. `afterDespawn` runs once the old root is destroyed and
    // before the next root starts (the reload clears the level's saves there). Throws
    // std::runtime_error at once when there is no level loader.
    static Platform::Task<void> NextLevel(std::function<void()> afterDespawn = {});

    // Despawns the running root and starts the prepared one, or one prepared now. A prepared root
    // whose level index is no longer the saved one is dropped and a new one prepared. Dropped
    // while a change runs. A failure ends the change: it is reported on the log, the loading flag
    // is cleared (a later change can run) and the loading screen stays up.
    Platform::Task<void> ChangeLevel(std::function<void()> afterDespawn = {});
    // Makes the root the running level and starts it (LevelStart), showing its steps.
    Platform::Task<void> StartLevel(Platform::Ref<Platform::SceneObject> root);
    Platform::Task<Platform::Ref<Platform::SceneObject>> PrepareLevel();
    Platform::Task<void> DeSpawnLevel();

    Platform::SceneObject* currentLevelObject() const { return _currentLevelObject.get(); }
    Platform::SceneObject* cashedLevelObject() const { return _cashedLevelObject.get(); }
    bool isLoadingLevel() const { return _isLoadingLevel; }
    bool isPreparing() const { return _isPreparing; }
    // The latest change that ran ended in an error.
    bool lastChangeFailed() const { return _lastChangeFailed; }
    // The loading step being shown comes from a root prepared ahead (PrepareAsync), which a level
    // may still be running beside.
    bool showsProgressAhead() const { return _progressAhead; }
    // The running change starts the root prepared ahead (none was prepared on the spot).
    bool startsRootPreparedAhead() const { return _startsPreparedAhead; }

protected:
    void Awake() override;

private:
    // The tasks below are members, not static functions, because clang 14 cannot build free
    // coroutines with sanitizer coverage. They check that this loader still exists after each
    // wait before they touch it.
    Platform::Task<void> Prepare(float delay);
    Platform::Task<void> RunChange(std::function<void()> afterDespawn);
    // The prepared root if it still exists and was spawned for the level to play now; a stale
    // one is destroyed. The cache is empty afterwards.
    Platform::Ref<Platform::SceneObject> TakePreparedRoot();
    // PrepareLevel, telling whether it prepares ahead.
    Platform::Task<Platform::Ref<Platform::SceneObject>> PrepareRoot(bool ahead);
    void ShowProgress(const char* text, float progress, bool ahead);

    static inline Platform::Ref<LevelLoader> _instance;
    Platform::Ref<Platform::SceneObject> _currentLevelObject;
    Platform::Ref<Platform::SceneObject> _cashedLevelObject;
    bool _isLoadingLevel = false;
    bool _isPreparing = false;
    bool _lastChangeFailed = false;
    bool _progressAhead = false;
    bool _startsPreparedAhead = false;
    long _changeCount = 0;
};

}  // namespace GameCore::Game::Loading
