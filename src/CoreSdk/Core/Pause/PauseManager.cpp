/*
 * Keeps a pause that several senders can hold at once: the first one pauses the users, and they
 * resume only when pausers reports no block left. The _isPaused flag makes each change reach the
 * users once, and a user added during a pause is paused on the spot.
 */
#include "CoreSdk/Core/Pause/PauseManager.h"

#include <algorithm>

#include "CoreSdk/Core/Modules/Modules.h"
#include "Platform/Core/SceneObject.h"

namespace CoreSdk::Core::Pause {

void PauseManager::Add(IPaused& user) {
    _users.emplace_back(&user);
    if (_isPaused) {
        user.paused(true);
        user.Pause();
    }
}

void PauseManager::Remove(IPaused& user) {
    std::erase_if(_users, [&](const Platform::Ref<IPaused>& r) { return r.get() == &user; });
    user.paused(false);
}

void PauseManager::Pause(const Platform::Object& sender) {
    // Recorded before the early return, so a second sender also holds the pause although the users
    // are not told again.
    pausers.Add(sender);
    if (_isPaused) return;
    _isPaused = true;
    // Iterates over a copy, so a callback may add or remove users without breaking the loop.
    auto users = _users;
    for (auto& r : users) {
        if (IPaused* u = r.get()) {
            u->paused(true);
            u->Pause();
        }
    }
}

void PauseManager::Unpause(const Platform::Object& sender) {
    if (!_isPaused) return;
    pausers.Remove(sender);
    // If A and B both hold the pause, Unpause(A) stops here and Unpause(B) goes on to resume the
    // users.
    if (pausers.isBlocked()) return;
    _isPaused = false;
    auto users = _users;
    for (auto& r : users) {
        if (IPaused* u = r.get()) {
            u->paused(false);
            u->Unpause();
        }
    }
}

void PauseManager::PauseStatic(const Platform::Object& sender) {
    if (auto* m = Modules::Get<PauseManager>()) m->Pause(sender);
}

void PauseManager::UnpauseStatic(const Platform::Object& sender) {
    if (auto* m = Modules::Get<PauseManager>()) m->Unpause(sender);
}

void PauseUser::OnAwake() {
    if (!_paused) _paused = Platform::Ref<IPaused>(sceneObject().GetComponent<IPaused>());
    PauseManager* manager = pauseManager.get();
    IPaused* paused = _paused.get();
    if (manager && paused) manager->Add(*paused);
}

}  // namespace CoreSdk::Core::Pause
