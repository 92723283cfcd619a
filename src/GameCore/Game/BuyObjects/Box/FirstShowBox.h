/*
 * Declares a component that pairs one scene object with a saved flag telling whether it has been
 * revealed. The configured fields give the object and its save key, the binds supply the level and
 * the thrower, and initialisation followed by enabling decides between showing the object and
 * dropping a box on it.
 */
#pragma once

#include <memory>
#include <string>

#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"

namespace Game::BuyObjects::Box {

class BoxThrower;

// An object that stays hidden under a box until the player first taps it ("FirstShowBoxes.save").
class FirstShowBox : public Platform::Component, public CoreSdk::Core::Modules::ISceneInitializer {
    PLATFORM_OBJECT(FirstShowBox, Platform::Component, CoreSdk::Core::Modules::ISceneInitializer)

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

protected:
    void OnEnable() override;

private:
    Marvek::Core::Saves::TheSaveProperty<bool>& showedProperty() const;
    // Mutable because the const showed() creates it on first use.
    mutable std::unique_ptr<Marvek::Core::Saves::TheSaveProperty<bool>> _showed;
};

}  // namespace Game::BuyObjects::Box
