#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CoreSdk/Core/Configs/IdConfig.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::Level {

class LevelActivatorView;

// Scene objects grouped by an id stay hidden until their group is unlocked (for the run of the
// level: unlocks are not saved).
class LevelActivator : public Platform::Component, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(LevelActivator, Platform::Component, CoreSdk::Core::Modules::ISceneModule)

    LevelActivator() { frameCalls(Platform::FrameCalls::None); }

    // One group of views under one id.
    class ActivateModel {
    public:
        explicit ActivateModel(std::string modelId) : id(std::move(modelId)) {}
        std::string id;
        std::vector<Platform::Ref<LevelActivatorView>> views;
        bool upgraded() const { return _upgraded; }
        // Switches every view when the value changes.
        void upgraded(bool value);
        // Switches every view to `upgraded`.
        void Actualize();

    private:
        bool _upgraded = false;
    };

    // Records the view in the model of its id (made when missing) and switches the view's object
    // on when that group is unlocked, off otherwise.
    void Add(LevelActivatorView& view);
    // True when no group has the id (nothing to unlock).
    bool IsActive(const CoreSdk::Core::Configs::IdConfig& config) const;
    // Unlocks the group and switches its views on; nothing for an unknown or unlocked id.
    void Activate(const CoreSdk::Core::Configs::IdConfig& config);

    const std::vector<std::unique_ptr<ActivateModel>>& models() const { return _models; }

private:
    ActivateModel* Find(const std::string& id) const;
    std::vector<std::unique_ptr<ActivateModel>> _models;
};

}  // namespace GameCore::Game::Scripts::Level
