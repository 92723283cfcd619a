#include "CoreSdk/Engine/AssetLoader.h"

#include "Platform/Assets/AssetService.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Transform.h"

namespace CoreSdk::Engine {

namespace {

struct LoadedAssets : Platform::FrameSystem {
    static constexpr Platform::FramePhase kPhase = Platform::FramePhase::Continuations;
    void Tick() override {}
    std::vector<AssetLoader::Asset> assets;
};

std::vector<AssetLoader::Asset>& Assets() { return Platform::Engine::Current().System<LoadedAssets>().assets; }

}  // namespace

const std::vector<AssetLoader::Asset>& AssetLoader::loadedAssets() { return Assets(); }

Platform::Task<Platform::Ref<Platform::SceneObject>> AssetLoader::GetAssetTemplate(Platform::TemplateRef reference) {
    for (const Asset& a : Assets()) {
        if (a.reference == reference && a.asset) co_return a.asset;
    }
    Platform::Ref<Platform::SceneObject> loaded =
        co_await Platform::Engine::Current().System<Platform::AssetService>().LoadTemplateAsync(reference);
    if (loaded) Assets().push_back(Asset{reference, loaded});
    co_return loaded;
}

Platform::Task<Platform::Ref<Platform::SceneObject>> AssetLoader::Spawn(Platform::TemplateRef reference,
                                                                        ObjectCallback onLoadAsset,
                                                                        ObjectCallback onSpawn) {
    Platform::Ref<Platform::SceneObject> asset = co_await GetAssetTemplate(reference);
    if (!asset) co_return Platform::Ref<Platform::SceneObject>();
    if (onLoadAsset) onLoadAsset(*asset);
    Platform::SceneObject& instance =
        Platform::Engine::Current().Instantiate(*asset, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), nullptr);
    Platform::Ref<Platform::SceneObject> result(instance);
    if (onSpawn) onSpawn(instance);
    co_return result;
}

Platform::Task<Platform::Ref<Platform::SceneObject>> AssetLoader::Spawn(Platform::TemplateRef reference,
                                                                        Platform::Transform& parent) {
    Platform::Ref<Platform::Transform> parentRef(parent);
    // Named, not temporaries of the co_await expression (gcc 12 destroys those twice).
    ObjectCallback none;
    ObjectCallback place = [parentRef](Platform::SceneObject& instance) {
        Platform::Transform* p = parentRef.get();
        if (!p) return;
        instance.SetParent(&p->sceneObject(), false);
        instance.transform().localPosition(glm::vec3(0.f));
        instance.transform().localRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    };
    Platform::Task<Platform::Ref<Platform::SceneObject>> spawn = Spawn(std::move(reference), std::move(none), std::move(place));
    co_return co_await std::move(spawn);
}

}  // namespace CoreSdk::Engine
