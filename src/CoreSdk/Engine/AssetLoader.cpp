/*
 * Loads templates on demand, keeps them in a list held by the current engine and makes instances
 * from them. The static calls forward to coroutines on that shared state, where a spawn first
 * awaits the template and then runs its callbacks around the instantiation. Placing an instance
 * under a parent is done by such a callback.
 */
#include "CoreSdk/Engine/AssetLoader.h"

#include "Platform/Assets/AssetService.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Transform.h"

namespace CoreSdk::Engine {

namespace {

using Platform::Ref;
using Platform::SceneObject;
using Platform::Task;

// The loader's cache and its tasks, one per engine. The tasks are members because clang 14
// cannot build free coroutines with sanitizer coverage.
struct LoadedAssets : Platform::FrameSystem {
    static constexpr Platform::FramePhase kPhase = Platform::FramePhase::Continuations;
    void Tick() override {}

    Task<Ref<SceneObject>> GetAssetTemplate(Platform::TemplateRef reference) {
        // An entry whose handle is empty is no hit, so its template is loaded and listed again.
        // The loop ends before the wait below, during which another load may grow the vector.
        for (const AssetLoader::Asset& a : assets) {
            if (a.reference == reference && a.asset) co_return a.asset;
        }
        Ref<SceneObject> loaded =
            co_await Platform::Engine::Current().System<Platform::AssetService>().LoadTemplateAsync(
                reference);
        // The engine's systems outlive every task, so this cache is still there.
        if (loaded) assets.push_back(AssetLoader::Asset{reference, loaded});
        co_return loaded;
    }

    Task<Ref<SceneObject>> Spawn(Platform::TemplateRef reference, AssetLoader::ObjectCallback onLoadAsset,
                                 AssetLoader::ObjectCallback onSpawn) {
        Ref<SceneObject> asset = co_await GetAssetTemplate(reference);
        // Without a template neither callback runs.
        if (!asset) co_return Ref<SceneObject>();
        if (onLoadAsset) onLoadAsset(*asset);
        // glm::quat takes w first, so this is no rotation.
        SceneObject& instance = Platform::Engine::Current().Instantiate(
            *asset, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), nullptr);
        // Taken before onSpawn, so nothing touches the instance itself after the callback has had
        // it.
        Ref<SceneObject> result(instance);
        if (onSpawn) onSpawn(instance);
        co_return result;
    }

    std::vector<AssetLoader::Asset> assets;
};

LoadedAssets& State() {
    return Platform::Engine::Current().System<LoadedAssets>();
}

}  // namespace

const std::vector<AssetLoader::Asset>& AssetLoader::loadedAssets() {
    // A live reference: a later load may append, so iterators into it must not be kept across a
    // wait.
    return State().assets;
}

Task<Ref<SceneObject>> AssetLoader::GetAssetTemplate(Platform::TemplateRef reference) {
    return State().GetAssetTemplate(std::move(reference));
}

Task<Ref<SceneObject>> AssetLoader::Spawn(Platform::TemplateRef reference, ObjectCallback onLoadAsset,
                                          ObjectCallback onSpawn) {
    return State().Spawn(std::move(reference), std::move(onLoadAsset), std::move(onSpawn));
}

Task<Ref<SceneObject>> AssetLoader::Spawn(Platform::TemplateRef reference, Platform::Transform& parent) {
    // The parent may be destroyed while the template loads, so only a weak handle goes into the
    // callback.
    Ref<Platform::Transform> parentRef(parent);
    ObjectCallback place = [parentRef](SceneObject& instance) {
        Platform::Transform* p = parentRef.get();
        if (!p) return;
        instance.SetParent(&p->sceneObject(), false);
        // Local values count from the parent, so they are set after it.
        instance.transform().localPosition(glm::vec3(0.f));
        instance.transform().localRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    };
    return State().Spawn(std::move(reference), {}, std::move(place));
}

}  // namespace CoreSdk::Engine
