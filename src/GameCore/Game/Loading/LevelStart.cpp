/*
 * Drives a level's start as a coroutine spread over several frames. The root may be destroyed
 * whenever the task is suspended, so it is checked again after each wait and before it is used.
 * Root and progress are taken by value, which keeps them in the coroutine's frame after the
 * caller's own copies are gone.
 */
#include "GameCore/Game/Loading/LevelStart.h"

#include <stdexcept>
#include <string>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "GameCore/Game/Scripts/Level/LevelSpawner.h"

namespace GameCore::Game::Loading {

using GameCore::Game::Scripts::Level::LevelSpawner;
using Platform::Ref;
using Platform::SceneObject;

namespace {

void RequireRoot(const Ref<SceneObject>& root) {
    if (!root) throw std::runtime_error("the level root was destroyed while it was loading");
}

void Report(const LevelStart::Progress& progress, const char* text, float value) {
    if (progress) progress(text, value);
}

}  // namespace

Platform::Task<void> LevelStart::Run(Ref<SceneObject> root, Progress progress) const {
    RequireRoot(root);
    CoreSdk::Core::Api::CallbackExecutor::Reset();
    Report(progress, "Initialize Level", 0.65f);
    LevelSpawner* spawner = root->GetComponent<LevelSpawner>();
    if (!spawner) throw std::runtime_error("the level root '" + root->name() + "' has no LevelSpawner");
    spawner->Activate();
    co_await Platform::Yield();
    RequireRoot(root);
    Report(progress, "Launch", 0.85f);
    co_await SmoothEnable(root);
    co_await Platform::Yield();
    RequireRoot(root);
    CoreSdk::Core::Api::CallbackExecutor::Initialize();
    Report(progress, "Completing", 1.f);
}

Platform::Task<void> LevelStart::SmoothEnable(Ref<SceneObject> root) const {
    RequireRoot(root);
    root->SetActive(true);
    co_await Platform::Yield();
    // The root is tested before its child count, because the wait at the end of the previous pass
    // may have outlasted it. The loop then just stops, and the check below turns that into the
    // exception.
    for (std::size_t i = 0; root && i < root->childCount(); ++i) {
        root->GetChild(i).SetActive(true);
        co_await Platform::Yield();
    }
    RequireRoot(root);
}

}  // namespace GameCore::Game::Loading
