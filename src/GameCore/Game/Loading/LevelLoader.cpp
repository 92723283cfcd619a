/*
 * Runs level changes as a chain of coroutines: the old root is despawned, a prepared root is taken
 * or a new one spawned, and that root is started. Preparing ahead and changing level share the
 * cached root and a change counter, which lets a preparation notice that a change has begun since
 * it started. Because objects can be destroyed during a wait, the tasks hold them through Ref
 * handles and test those again after resuming. Errors pass up as exceptions to the change, which
 * logs them.
 */
#include "GameCore/Game/Loading/LevelLoader.h"

#include <exception>
#include <new>
#include <stdexcept>

#include "CoreSdk/Core/Scenes/SceneLoadManager.h"
#include "CoreSdk/Engine/AssetLoader.h"
#include "GameCore/Game/Loading/LevelStart.h"
#include "GameCore/Game/Scripts/Level/LevelSpawner.h"
#include "Platform/Core/Log.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Loading {

using CoreSdk::Core::Scenes::SceneLoadManager;
using GameCore::Game::Scripts::Level::LevelSpawner;
using Platform::Ref;
using Platform::SceneObject;

namespace {

void RequireRoot(const Ref<SceneObject>& root) {
    if (!root) throw std::runtime_error("the level root was destroyed while it was loading");
}

}  // namespace

void LevelLoader::Awake() {
    _instance = Ref<LevelLoader>(this);
}

// A plain function rather than a coroutine, so the missing-loader exception leaves the call itself
// and not a later co_await. NextLevel works the same way.
Platform::Task<void> LevelLoader::PrepareAsync(float delay) {
    LevelLoader* loader = instance();
    if (!loader) throw std::runtime_error("there is no level loader");
    return loader->Prepare(delay);
}

Platform::Task<void> LevelLoader::Prepare(float delay) {
    Ref<LevelLoader> loader(this);
    if (_cashedLevelObject || _isPreparing) co_return;
    _isPreparing = true;
    const long changes = _changeCount;
    Ref<SceneObject> root;
    std::exception_ptr failure;
    try {
        // Whole milliseconds, fraction cut off: 1.5 gives 1500, while 0.0004 gives 0 and skips the
        // wait, as a negative delay does.
        const int ms = delay > 0.f ? static_cast<int>(delay * 1000.f) : 0;
        if (ms > 0) co_await Platform::WaitMs(ms);
        if (loader && loader->_changeCount == changes) root = co_await loader->PrepareRoot(true);
    } catch (...) {
        // Held back until the flag below is cleared; otherwise one failed preparation would block
        // every later one.
        failure = std::current_exception();
    }
    if (loader) loader->_isPreparing = false;
    if (failure) std::rethrow_exception(failure);
    if (!root) co_return;
    // If the counter was 3 at the start and a change raised it to 4 during the spawn, this root is
    // surplus and must be destroyed here, since nothing else refers to it.
    if (!loader || loader->_changeCount != changes || loader->_cashedLevelObject) {
        root->Destroy();
        co_return;
    }
    loader->_cashedLevelObject = root;
}

Platform::Task<void> LevelLoader::NextLevel(std::function<void()> afterDespawn) {
    LevelLoader* loader = instance();
    if (!loader) throw std::runtime_error("there is no level loader");
    return loader->ChangeLevel(std::move(afterDespawn));
}

Platform::Task<void> LevelLoader::ChangeLevel(std::function<void()> afterDespawn) {
    if (_isLoadingLevel) co_return;
    _isLoadingLevel = true;
    // Raised before the first wait, so a preparation already under way sees the new value whenever
    // it resumes.
    ++_changeCount;
    Ref<LevelLoader> self(this);
    std::exception_ptr failure;
    try {
        co_await RunChange(std::move(afterDespawn));
    } catch (...) {
        // The exception goes no further than the log, so an awaiting caller resumes normally and
        // has to ask lastChangeFailed() for the outcome.
        failure = std::current_exception();
    }
    if (self) {
        self->_isLoadingLevel = false;
        self->_startsPreparedAhead = false;
        self->_lastChangeFailed = failure != nullptr;
    }
    if (failure) Platform::Log::Exception(failure, "level change failed");
}

Platform::Task<void> LevelLoader::RunChange(std::function<void()> afterDespawn) {
    Ref<LevelLoader> self(this);
    // Read before DeSpawnLevel, which clears the current root.
    const bool hadLevel = _currentLevelObject.get() != nullptr;
    co_await DeSpawnLevel();
    if (!self) co_return;
    if (afterDespawn) {
        // Destruction runs at the end of the frame: wait for it, so that nothing the old root
        // does while it goes comes after the callback.
        if (hadLevel) co_await Platform::Yield();
        if (!self) co_return;
        afterDespawn();
    }
    Ref<SceneObject> root = self->TakePreparedRoot();
    if (!root) {
        root = co_await self->PrepareLevel();
        if (!self) {
            if (root) root->Destroy();
            co_return;
        }
    } else {
        // Set before StartLevel so that startsRootPreparedAhead() is already true while the start
        // runs; ChangeLevel clears it at the end.
        self->_startsPreparedAhead = true;
    }
    self->_cashedLevelObject = nullptr;
    co_await self->StartLevel(root);
    if (!self) co_return;
    // Reached only when StartLevel finished without throwing.
    if (SceneLoadManager* manager = SceneLoadManager::instance()) manager->CompleteExternal();
}

Ref<SceneObject> LevelLoader::TakePreparedRoot() {
    Ref<SceneObject> cached = _cashedLevelObject;
    _cashedLevelObject = nullptr;
    if (!cached || cached->destroyPending()) return {};
    bool current = false;
    if (const LevelSpawner* spawner = cached->GetComponent<LevelSpawner>()) {
        try {
            // A root spawned for index 4 is stale once the index to spawn is 5. A root without a
            // LevelSpawner also counts as stale.
            current = spawner->spawnedIndex() == spawner->levelIndexToSpawn();
        } catch (const std::bad_alloc&) {
            throw;  // out of memory is no error to carry on from
        } catch (const std::exception&) {
            // An index that cannot be determined is treated as stale, so the change goes on with a
            // new root instead of failing.
            current = false;
        }
    }
    if (current) return cached;
    cached->Destroy();
    return {};
}

// The flag holds only during the ApplyProgress call, so showsProgressAhead() is meaningful just to
// code running inside it.
void LevelLoader::ShowProgress(const char* text, float progress, bool ahead) {
    _progressAhead = ahead;
    SceneLoadManager::ApplyProgress(text, progress);
    _progressAhead = false;
}

Platform::Task<Ref<SceneObject>> LevelLoader::PrepareLevel() {
    return PrepareRoot(false);
}

Platform::Task<Ref<SceneObject>> LevelLoader::PrepareRoot(bool ahead) {
    ShowProgress("Loading Level", 0.35f, ahead);
    // A local copy keeps the template available across the waits, including for the error message.
    const Platform::TemplateRef level = _level;
    // Later copies come up switched off too, direct children included.
    CoreSdk::Engine::AssetLoader::ObjectCallback switchOff = [](SceneObject& asset) {
        asset.SetActive(false);
        for (const auto& child : asset.children()) {
            if (child) child->SetActive(false);
        }
    };
    // Named, not a temporary of the co_await expression (gcc 12 destroys those twice).
    auto spawn = CoreSdk::Engine::AssetLoader::Spawn(level, std::move(switchOff));
    Ref<SceneObject> root = co_await std::move(spawn);
    if (!root) throw std::runtime_error("the level root template '" + level.name() + "' could not be loaded");
    root->SetActive(false);
    co_await Platform::Yield();
    // The root may have gone during the yield, so this check has to come before it is
    // dereferenced.
    RequireRoot(root);
    ShowProgress("Spawn Level", 0.5f, ahead);
    LevelSpawner* spawner = root->GetComponent<LevelSpawner>();
    if (!spawner) {
        root->Destroy();
        throw std::runtime_error("the level root '" + root->name() + "' has no LevelSpawner");
    }
    try {
        co_await spawner->SpawnLevel();
    } catch (...) {
        // A half-spawned root is not handed to anyone, so it is removed here before the error
        // moves on.
        if (root) root->Destroy();
        throw;
    }
    co_await Platform::Yield();
    RequireRoot(root);
    co_return root;
}

Platform::Task<void> LevelLoader::StartLevel(Ref<SceneObject> root) {
    RequireRoot(root);
    // Recorded before the start runs, so a root whose start fails is still the current one and the
    // next change despawns it.
    _currentLevelObject = root;
    // Named, not a temporary of the co_await expression (gcc 12 destroys those twice).
    auto start = LevelStart().Run(
        root, [](const char* text, float progress) { SceneLoadManager::ApplyProgress(text, progress); });
    co_await std::move(start);
}

// Tears down in steps: tweens are killed while the root still exists, the current root is cleared
// before the first wait, and switching off and destroying follow one yield apart. The root is
// tested after each yield because it may already be gone.
Platform::Task<void> LevelLoader::DeSpawnLevel() {
    Ref<SceneObject> old = _currentLevelObject;
    if (!old) co_return;
    Platform::Tweening::Tweens::KillAll();
    _currentLevelObject = nullptr;
    co_await Platform::Yield();
    if (old) old->SetActive(false);
    co_await Platform::Yield();
    if (old) old->Destroy();
}

}  // namespace GameCore::Game::Loading
