#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "CoreSdk/Core/Signals/SignalConnection.h"
#include "CoreSdk/Core/Signals/TheSignal.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts {
class SelectUpgradePopUp;
}
namespace GameCore::Game::Scripts::Level {
class GameLevel;
}

namespace GameCore::Game::Scripts::Combat::Waves {

class WaveStarter;

// Opens a free perk selection every few new waves. Each perk given raises the saved
// "WavePerkIndex", and the index picks the number of waves the next perk costs from `_levelCost`
// (its last entry once the index passes the end). The index lives in a file named by the bare
// level id beside the "Saves/" folder, so a level reload keeps it; the count toward the next perk
// is not saved. A perk is given only when the popup really opens: a refused show (another popup
// open, a tutorial's hold) keeps the perk due and tries again at the next new wave.
class WavePerkGiver : public CoreSdk::Core::Api::CallbackMono,
                      public CoreSdk::Core::Api::IOnEnable,
                      public CoreSdk::Core::Api::IOnDisable,
                      public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(WavePerkGiver, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IOnEnable,
                    CoreSdk::Core::Api::IOnDisable, CoreSdk::Core::Modules::ISceneModule)

    static constexpr const char* kIndexKey = "WavePerkIndex";

    WavePerkGiver();
    ~WavePerkGiver() override;

    // ---- level data: new waves each successive perk costs; every entry at least 1.
    std::vector<int> _levelCost{1};

    Platform::Ref<WaveStarter> waveStarter;
    Platform::Ref<Level::GameLevel> gameLevel;
    Platform::Ref<CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp> perksPopup;
    static void DeclareBinds(Platform::BindTable<WavePerkGiver>& t);

    // "WavePerkIndex", made on first use. Without a level, or with a level id that cannot name a
    // file of its own, it lives in memory only.
    Marvek::Core::Saves::TheSaveProperty<int>& indexSave();
    // Waves the next perk costs, read from `_levelCost` at the saved index; 1 for data the level
    // data rules refuse (an empty list, an entry below 1).
    int cost();

    // Toward the next perk, 0..1: counted waves plus the share of the wave in play.
    float progress() const { return _progress; }
    Marvek::Core::Signals::TheSignal<float> onProgress;

    void OnActivate() override;
    void OnDeactivate() override;

    // The file of a level's index: the bare id, or empty for an id the level id rules refuse
    // (SavePaths::CheckLevelId: one that would name another file or folder of the data folder).
    static std::string IndexFilePath(const std::string& levelId);

private:
    void OnNewWave();
    void OnWaveProgress(float p);
    // Opens the selection; answers whether it opened.
    bool TryGive();

    std::unique_ptr<Marvek::Core::Saves::TheSaveProperty<int>> _indexSave;
    int _currentWave = 0;
    int _levels = -1;
    // The count reached its cost but the popup refused the show: the next new wave tries again.
    bool _due = false;
    float _progress = 0.f;
    Marvek::Core::Signals::SignalConnection _newWave;
    Marvek::Core::Signals::SignalConnection _waveProgress;
};

}  // namespace GameCore::Game::Scripts::Combat::Waves
