/*
 * Clears the running level's saves and hands the restart to the level loader. Clicks from the
 * object's own button and from the added relays all end in Click, which rejects unwanted ones,
 * wipes the save folder, has the scene manager begin its change and starts the Reload task. That
 * task waits, then passes the loader a callback that wipes the folder a second time. The blocker
 * drives ShowHeld, so the controls' look follows the same state that Click tests.
 */
#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"

#include <exception>
#include <functional>
#include <new>

#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/Saves/SavesStorage.h"
#include "CoreSdk/Core/Scenes/SceneLoadManager.h"
#include "GameCore/Game/Loading/LevelLoader.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Saves/SaveFiles.h"

namespace GameCore::Game::Scripts::Misc {

using CoreSdk::Core::Scenes::SceneLoadManager;
using GameCore::Game::Loading::LevelLoader;

// The blocker's callbacks, not its signals: they run first, so whoever frees the button and then
// points at it finds it taking taps.
ReloadLevelButton::ReloadLevelButton() : blocker([this] { ShowHeld(true); }, [this] { ShowHeld(false); }) {}

CoreSdk::Core::Api::IButton* ReloadLevelButton::button() {
    // A lookup that finds nothing is not remembered, so it is tried again at the next call.
    if (!_button)
        _button = Platform::Ref<CoreSdk::Core::Api::IButton>(
            sceneObject().GetComponent<CoreSdk::Core::Api::IButton>());
    return _button.get();
}

void ReloadLevelButton::OnEnable() {
    // Switching the object off and on again must not subscribe twice, or one tap would run Click
    // twice. With no button found nothing is recorded, and the next enable tries again.
    if (_subscribed) return;
    if (CoreSdk::Core::Api::IButton* b = button()) {
        b->onClick.On(this, &ReloadLevelButton::Click);
        _subscribed = Platform::Ref<CoreSdk::Core::Api::IButton>(b);
    }
}

void ReloadLevelButton::OnDestroy() {
    // Unsubscribes from the control that was recorded when subscribing, without a new lookup
    // during destruction.
    if (CoreSdk::Core::Api::IButton* b = _subscribed.get()) b->onClick.Off(this, &ReloadLevelButton::Click);
    _subscribed = nullptr;
    for (const auto& relay : _relays) {
        if (CoreSdk::Core::Api::IButton* r = relay.get()) r->onClick.Off(this, &ReloadLevelButton::Click);
    }
    _relays.clear();
}

void ReloadLevelButton::AddRelay(CoreSdk::Core::Api::IButton& control) {
    // Adding the same control again changes nothing, so its taps still reach Click once each.
    for (const auto& relay : _relays) {
        if (relay.get() == &control) return;
    }
    _relays.emplace_back(&control);
    control.onClick.On(this, &ReloadLevelButton::Click);
    // ShowHeld runs only when the blocker changes, so a control added while it is held has to be
    // given the current state here.
    control.interactable(!blocker.isBlocked());
}

void ReloadLevelButton::ShowHeld(bool held) {
    if (CoreSdk::Core::Api::IButton* b = button()) b->interactable(!held);
    for (const auto& relay : _relays) {
        if (CoreSdk::Core::Api::IButton* r = relay.get()) r->interactable(!held);
    }
}

// The path is built before anything is deleted, so an id that SavePaths refuses throws with the
// files and the save copies untouched. For the id "L1" the folder deleted is "Saves/L1".
void ReloadLevelButton::ClearLevelSaves(const std::string& levelId) {
    std::string folder = Marvek::Core::Utilities::SavePaths::GetLevelFolder(levelId);
    folder.pop_back();  // the folder itself, without the final "/"
    Platform::SaveFiles::DeleteFolder(folder);
    Marvek::Core::Saves::SavesStorage::ClearCash();
}

void ReloadLevelButton::Click() {
    if (blocker.isBlocked()) return;
    SceneLoadManager* manager = SceneLoadManager::instance();
    const LevelLoader* loader = LevelLoader::instance();
    // Either object may be absent; a missing one counts as not loading.
    if ((manager && manager->isLoading) || (loader && loader->isLoadingLevel())) return;
    // Listeners are told before the level is looked up, so they also hear a click that then finds
    // no level or a refused id.
    onClick.Dispatch();
    const auto* level = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Level::GameLevel>();
    if (!level || !level->config()) {
        Platform::Log::Error("level reload: there is no running level");
        return;
    }
    const std::string levelId = level->id();
    // A failure here ends the click before the scene change begins, so the current level simply
    // goes on.
    try {
        ClearLevelSaves(levelId);
    } catch (const std::bad_alloc&) {
        throw;  // out of memory is no error to carry on from
    } catch (const std::exception& e) {
        Platform::Log::Error(std::string("level reload refused: ") + e.what());
        return;
    }
    if (manager) manager->ChangeSceneExternal();
    Reload(levelId).Forget();
}

Platform::Task<void> ReloadLevelButton::Reload(std::string levelId) {
    co_await Platform::WaitMs(kReloadDelayMs);
    // Named, not a temporary of the co_await expression (gcc 12 destroys those twice).
    std::function<void()> clearAgain = [levelId] {
        // Unlike in Click, a failure at this point is only logged: the level change is already
        // under way and continues.
        try {
            ClearLevelSaves(levelId);
        } catch (const std::bad_alloc&) {
            throw;  // out of memory is no error to carry on from
        } catch (const std::exception& e) {
            Platform::Log::Error(std::string("level reload: the level's saves could not be cleared: ") +
                                 e.what());
        }
    };
    co_await LevelLoader::NextLevel(std::move(clearAgain));
}

}  // namespace GameCore::Game::Scripts::Misc
