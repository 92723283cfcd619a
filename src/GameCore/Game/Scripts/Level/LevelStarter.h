#pragma once

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Blocker.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::Containers {
class World;
}

namespace GameCore::Game::Scripts::Level {

// The start gate: the level counts as started once a producer place and a producer point are
// registered and nothing holds `startBlocker`; `onStart` follows 0.5 s later, once.
class LevelStarter : public CoreSdk::Core::Api::CallbackMono,
                     public CoreSdk::Core::Api::IStart,
                     public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(LevelStarter, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IStart,
                    CoreSdk::Core::Modules::ISceneModule)

    static constexpr float kStartDelay = 0.5f;

    LevelStarter();
    ~LevelStarter() override;

    Platform::Ref<Containers::World> world;
    static void DeclareBinds(Platform::BindTable<LevelStarter>& t);

    bool started() const { return _started; }
    Marvek::Core::Utilities::Blocker startBlocker;
    Marvek::Core::Signals::TheSignal<> onStart;

    bool CanStart() const;
    void OnStart() override;
    void StartLevel();

private:
    void TryStart();
    template <class T>
    void TryStartWith(T*) {
        TryStart();
    }
    void Unsubscribe();

    bool _started = false;
    bool _waiting = false;
};

}  // namespace GameCore::Game::Scripts::Level
