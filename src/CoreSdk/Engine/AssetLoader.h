#pragma once

#include <functional>
#include <vector>

#include "Platform/Assets/TemplateRef.h"
#include "Platform/Async/Task.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"

namespace CoreSdk::Engine {

// Loads templates through the asynchronous asset service and keeps them loaded for the run
// (one cache per engine). Two loads of one reference begun before either finished both load.
class AssetLoader {
public:
    AssetLoader() = delete;

    using ObjectCallback = std::function<void(Platform::SceneObject&)>;

    struct Asset {
        Platform::TemplateRef reference;
        Platform::Ref<Platform::SceneObject> asset;
    };

    // The template of `reference`: the cached one, else loaded and cached. An unknown reference
    // answers an empty Ref and is not cached, so it is looked for again next time.
    static Platform::Task<Platform::Ref<Platform::SceneObject>> GetAssetTemplate(
        Platform::TemplateRef reference);
    // A new instance at the world origin with no parent: onLoadAsset sees the template first,
    // onSpawn the instance. Empty when there is no template.
    static Platform::Task<Platform::Ref<Platform::SceneObject>> Spawn(Platform::TemplateRef reference,
                                                                      ObjectCallback onLoadAsset = {},
                                                                      ObjectCallback onSpawn = {});
    // The same, then put under `parent` at local position zero and no local rotation (at the world
    // origin when the parent is gone by then).
    static Platform::Task<Platform::Ref<Platform::SceneObject>> Spawn(Platform::TemplateRef reference,
                                                                      Platform::Transform& parent);

    // The templates loaded so far, in load order.
    static const std::vector<Asset>& loadedAssets();
};

}  // namespace CoreSdk::Engine
