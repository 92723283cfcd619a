#pragma once

#include <vector>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Utilities/Blocker.h"
#include "Platform/Core/Ref.h"

namespace CoreSdk::Core::Pause {

// Something the level's logical pause stops and resumes. The manager sets `paused` before it
// calls Pause() or Unpause().
struct IPaused {
    PLATFORM_INTERFACE(IPaused)
    virtual bool paused() const = 0;
    virtual void paused(bool value) = 0;
    virtual void Pause() = 0;
    virtual void Unpause() = 0;
};

// The level's logical pause, held by senders; it never touches the engine's time scale.
class PauseManager : public Platform::Object, public Modules::ISceneModule {
    PLATFORM_OBJECT(PauseManager, Platform::Object, Modules::ISceneModule)

    Marvek::Core::Utilities::Blocker pausers;
    bool isPaused() const { return _isPaused; }

    void Add(IPaused& user);
    // Drops the user without resuming it.
    void Remove(IPaused& user);
    // A sender that pauses twice is released by one Unpause.
    void Pause(const Platform::Object& sender);
    void Unpause(const Platform::Object& sender);

    // The same on the current level's manager; quietly nothing between levels.
    static void PauseStatic(const Platform::Object& sender);
    static void UnpauseStatic(const Platform::Object& sender);

private:
    std::vector<Platform::Ref<IPaused>> _users;
    bool _isPaused = false;
};

// Adds the IPaused component of its own object to the level's manager.
class PauseUser : public Api::CallbackMono, public Api::IAwake {
    PLATFORM_OBJECT(PauseUser, Api::CallbackMono, Api::IAwake)

    Platform::Ref<PauseManager> pauseManager;
    static void DeclareBinds(Platform::BindTable<PauseUser>& t) {
        t.Add(&PauseUser::pauseManager, "pauseManager");
    }

    void OnAwake() override;

private:
    Platform::Ref<IPaused> _paused;
};

}  // namespace CoreSdk::Core::Pause
