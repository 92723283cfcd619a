#pragma once

#include <memory>
#include <string>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Models/ICompletable.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "GameCore/Game/Scripts/Level/LevelConfig.h"

namespace GameCore::Game::Scripts::Level {

// The running level as the rest of the game sees it: its config, whether this is its first
// launch, and its completion. It sits on each level template with that level's own config.
class GameLevel : public CoreSdk::Core::Api::CallbackMono,
                  public CoreSdk::Core::Api::IAwake,
                  public Marvek::Core::Models::ICompletable,
                  public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(GameLevel, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IAwake,
                    Marvek::Core::Models::ICompletable, CoreSdk::Core::Modules::ISceneModule)

    static constexpr const char* kFirstLaunchKey = "FirstLaunch";
    static constexpr int kTargetFrameRate = 60;

    // Configured.
    std::shared_ptr<const LevelConfig> _config;

    static void DeclareBinds(Platform::BindTable<GameLevel>& t) {
        t.Add(&GameLevel::currencyModel, "currencyModel");
    }
    Platform::Ref<CoreSdk::Core::Currencies::SoftCurrencyModel> currencyModel;

    const LevelConfig* config() const { return _config.get(); }
    // Empty without a config.
    std::string id() const { return _config ? _config->id : std::string(); }
    std::string leveName() const { return _config ? _config->name : std::string(); }
    bool completed() const override { return _completed; }
    // This run began the level's first launch, or the level has not had one yet.
    bool isFirstLaunch();

    // Not guarded: a second call dispatches again.
    void Complete();

    // On the first launch: stores "FirstLaunch" and sets the soft amount to the start amount.
    void OnAwake() override;

    // "FirstLaunch" in the level's "LevelDefault.save", made on first use.
    Marvek::Core::Saves::TheSaveProperty<bool>& firstLaunch();

protected:
    // Frame rate 60 and no screen sleep while a level runs.
    void Awake() override;

private:
    std::unique_ptr<Marvek::Core::Saves::TheSaveProperty<bool>> _firstLaunch;
    bool _isFirstLaunch = false;
    bool _completed = false;
};

}  // namespace GameCore::Game::Scripts::Level
