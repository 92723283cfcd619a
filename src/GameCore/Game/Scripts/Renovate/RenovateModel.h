#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "GameCore/Game/Scripts/Renovate/RenovateManager.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Rendering/Renderer.h"

namespace GameCore::Game::Scripts::Renovate {

class GroupRenovateManager;

// Tells a renovatable object which manager it follows: its group's or the scene's.
class RenovateManagerBinder : public Platform::Component {
    PLATFORM_OBJECT(RenovateManagerBinder, Platform::Component)

    RenovateManagerBinder() { frameCalls(Platform::FrameCalls::None); }

    // Configured.
    bool _group = false;

    Platform::Ref<GroupRenovateManager> _renovateManager;
    static void DeclareBinds(Platform::BindTable<RenovateManagerBinder>& t);

    RenovateManager* Get() const;
};

// A renovatable object: shows the look of its manager's level (levels past its last look keep the
// last one). Initialized after every order -100 initializer.
class RenovateModel : public Platform::Component, public CoreSdk::Core::Modules::ISceneInitializer {
    PLATFORM_OBJECT(RenovateModel, Platform::Component, CoreSdk::Core::Modules::ISceneInitializer)

    RenovateModel() { frameCalls(Platform::FrameCalls::None); }

    RenovateManagerBinder* binder();
    RenovateManager* renovateManager();

    CoreSdk::Core::Modules::InitializeOrder order() const override {
        return CoreSdk::Core::Modules::InitializeOrder::CompleteInit;
    }
    void Initialize() override;
    virtual void OnInitialize() {}
    virtual int GetMaxLevel() = 0;
    virtual void OnSetLevel(int level) = 0;

    void SetLevel(int level);
    void DebugRenovate();

protected:
    void OnDestroy() override;

private:
    Platform::Ref<RenovateManagerBinder> _binder;
    Platform::Ref<RenovateManager> _subscribed;
    bool _binderLooked = false;
};

// Marks one level's look of an ActiveRenovateModel.
class RenovateView : public Platform::Component {
    PLATFORM_OBJECT(RenovateView, Platform::Component)
    RenovateView() { frameCalls(Platform::FrameCalls::None); }
};

// One child object per level: only the level's view is on.
class ActiveRenovateModel : public RenovateModel {
    PLATFORM_OBJECT(ActiveRenovateModel, RenovateModel)

    const std::vector<Platform::Ref<RenovateView>>& views();
    void OnInitialize() override;
    int GetMaxLevel() override;
    // Without views nothing changes.
    void OnSetLevel(int level) override;

private:
    std::vector<Platform::Ref<RenovateView>> _models;
    bool _found = false;
};

// One material set per level.
struct MaterialPreset {
    bool changeOnlyOne = false;
    Platform::Renderer::MaterialList materials;
    std::shared_ptr<Platform::Material> material;
    int index = 0;

    // An index outside the renderer's materials changes nothing.
    void ApplyPreset(Platform::Renderer& renderer) const;
};

class MaterialRenovateModel : public RenovateModel {
    PLATFORM_OBJECT(MaterialRenovateModel, RenovateModel)

    // Configured.
    Platform::Ref<Platform::Renderer> _renderer;
    std::vector<MaterialPreset> _presets;

    void OnInitialize() override;
    int GetMaxLevel() override;
    // Without presets nothing changes.
    void OnSetLevel(int level) override;
};

}  // namespace GameCore::Game::Scripts::Renovate
