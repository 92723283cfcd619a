#pragma once

#include <memory>

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "GameCore/Game/Scripts/Characters/Character.h"

namespace GameCore::Game::Scripts::Level {
class GameLevel;
}
namespace GameCore::Game::Scripts::Combat {
class Damage;
}

namespace GameCore::Game::Scripts::Combat::Tower {

// The player's tower: a character whose damage is saved cumulatively in the level's folder
// ("TowerDamage", key "Damage") and applied again when the level starts: in the start phase,
// after the saved perks and talents that raise its health are back, so that a resumed run with
// a living tower does not die at its start. The sum saturates at the largest float.
class PlayerTower : public ::Game::Characters::Core::Character,
                    public CoreSdk::Core::Modules::ISceneModule,
                    public CoreSdk::Core::Api::IAwake,
                    public CoreSdk::Core::Api::IOnEnable,
                    public CoreSdk::Core::Api::IOnDisable,
                    public CoreSdk::Core::Api::IAfterStart {
    PLATFORM_OBJECT(PlayerTower, ::Game::Characters::Core::Character, CoreSdk::Core::Modules::ISceneModule,
                    CoreSdk::Core::Api::IAwake, CoreSdk::Core::Api::IOnEnable, CoreSdk::Core::Api::IOnDisable,
                    CoreSdk::Core::Api::IAfterStart)

    // After the perks and talents (order -10), before the roll-at-start selection (10).
    static constexpr int kRestoreDamageOrder = 0;

    PlayerTower();
    ~PlayerTower() override;

    Platform::Ref<Level::GameLevel> level;
    static void DeclareBinds(Platform::BindTable<PlayerTower>& t);

    // Made on first read.
    Marvek::Core::Saves::TheSaveProperty<float>& damage();

    // A test hit of 10 through the tower's own damage module.
    void Damage();

    void OnAwake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    int afterStartOrder() const override { return kRestoreDamageOrder; }
    void OnAfterStart() override;

protected:
    void Start() override;

private:
    void OnApplyDamage(Combat::Damage* hit);

    std::unique_ptr<Marvek::Core::Saves::TheSaveProperty<float>> _damage;
    bool _listening = false;
};

}  // namespace GameCore::Game::Scripts::Combat::Tower
