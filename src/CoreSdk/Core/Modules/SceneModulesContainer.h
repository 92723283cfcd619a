#pragma once

#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "CoreSdk/Core/Modules/MonoModulesContainer.h"

namespace CoreSdk::Core::Modules {

// The container of one level (on the level root): after injection it runs every scanned
// ISceneInitializer in ascending order.
class SceneModulesContainer : public MonoModulesContainer<ISceneModule> {
    PLATFORM_OBJECT(SceneModulesContainer, MonoModulesContainer<ISceneModule>)

    std::vector<Platform::Ref<Platform::Transform>> _scope;

    // The current level's container, from its run's injection on until it is destroyed.
    static SceneModulesContainer* instance() { return _instance.get(); }
    template <class T>
    static T* GetModuleStatic() {
        return _instance ? _instance->GetModule<T>() : nullptr;
    }

protected:
    std::vector<Platform::Ref<Platform::Transform>> parents() override { return _scope; }
    void CheckSceneObject(Platform::SceneObject& object) override;
    void OnInitializeStart() override;
    void OnInitializeComplete() override;
    void OnInitialize(Platform::SceneObject& object) override;
    void OnDestroy() override;

private:
    static inline Platform::Ref<SceneModulesContainer> _instance;
    std::vector<Platform::Ref<Platform::Component>> _initializers;
};

}  // namespace CoreSdk::Core::Modules
