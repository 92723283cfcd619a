#pragma once

#include <memory>
#include <string>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"

namespace Game::BuyObjects::Box {

class BoxThrower;

// An object that stays hidden under a box until the player first taps it ("FirstShowBoxes.save").
// The flag is read at the deferred activation, once `level` is bound: built earlier (the engine
// switches a prepared level on before injecting it) it would have no file and live in memory only.
class FirstShowBox : public CoreSdk::Core::Api::CallbackMono,
                     public CoreSdk::Core::Modules::ISceneInitializer,
                     public CoreSdk::Core::Api::IOnEnable {
    PLATFORM_OBJECT(FirstShowBox, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Modules::ISceneInitializer,
                    CoreSdk::Core::Api::IOnEnable)

    static constexpr const char* kSaveFile = "FirstShowBoxes.save";

    FirstShowBox();
    ~FirstShowBox() override;

    // Configured.
    std::string _boxName;
    // When null, both Initialize and OnEnable leave everything as it is.
    Platform::Ref<Platform::SceneObject> _gameObject;

    Platform::Ref<GameCore::Game::Scripts::Level::GameLevel> level;
    Platform::Ref<BoxThrower> boxThrower;
    static void DeclareBinds(Platform::BindTable<FirstShowBox>& t);

    bool showed() const;

    CoreSdk::Core::Modules::InitializeOrder order() const override {
        return CoreSdk::Core::Modules::InitializeOrder::Init;
    }
    void Initialize() override;
    // Shows the object, or throws its box while it was never tapped.
    void OnActivate() override;

private:
    Marvek::Core::Saves::TheSaveProperty<bool>& showedProperty() const;
    // Mutable because the const showed() creates it on first use.
    mutable std::unique_ptr<Marvek::Core::Saves::TheSaveProperty<bool>> _showed;
};

}  // namespace Game::BuyObjects::Box
