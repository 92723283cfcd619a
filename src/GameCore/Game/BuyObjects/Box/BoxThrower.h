#pragma once

#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "CoreSdk/Core/Pool/MonoPool.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "GameCore/Game/BuyObjects/Box/BuyBox.h"
#include "GameCore/Game/Scripts/Fx/FallAnimation.h"
#include "GameCore/Game/Scripts/Fx/GameParticles.h"
#include "GameCore/Game/Scripts/Fx/GameSounds.h"
#include "Platform/Core/Component.h"

namespace Game::BuyObjects::Box {

// Drops boxes that reveal an object when tapped.
class BoxThrower : public Platform::Component,
                   public CoreSdk::Core::Modules::ISceneModule,
                   public CoreSdk::Core::Modules::ISceneInitializer {
    PLATFORM_OBJECT(BoxThrower, Platform::Component, CoreSdk::Core::Modules::ISceneModule,
                    CoreSdk::Core::Modules::ISceneInitializer)

    BoxThrower() { frameCalls(Platform::FrameCalls::None); }

    // Configured.
    CoreSdk::Core::Pool::MonoPool<BuyBox> _boxPool;

    Platform::Ref<::Game::Fx::SmokeParticle> particle;
    Platform::Ref<::Game::Fx::PuffSound> sound;
    Platform::Ref<::Game::Fx::FallAnimation> fallAnimation;
    static void DeclareBinds(Platform::BindTable<BoxThrower>& t);

    CoreSdk::Core::Modules::InitializeOrder order() const override {
        return CoreSdk::Core::Modules::InitializeOrder::Init;
    }
    // Builds and fills the box pool.
    void Initialize() override;

    // Drops a box at `position` that reveals `target` at its first tap; `instant` reveals at once
    // (no box, no signal).
    void ShowBox(const glm::vec3& position, Platform::SceneObject& target, std::function<void()> onShow,
                 bool instant);
    // A box for the thrower's own object at the origin.
    void DebugShow();

    Marvek::Core::Signals::TheSignal<std::shared_ptr<BoxData>> onThrow;

private:
    void Reveal(const std::shared_ptr<BoxData>& data, const std::function<void()>& onShow,
                const std::shared_ptr<Marvek::Core::Fx::Effects::TweenEffect>& fall);
};

}  // namespace Game::BuyObjects::Box
