/*
 * Flashes the emission of a group of renderers by giving each of their materials its own blink
 * model. The first blink collects the renderers and builds the models; later blinks reuse both.
 * ResetModels drops the models but keeps the renderer list.
 */
#include "CoreSdk/Utilities/Blinks/EmissionBlinker.h"

#include "CoreSdk/Utilities/Blinks/EmissionModel.h"
#include "Platform/Core/SceneObject.h"

namespace CoreSdk::Utilities::Blinks {

namespace {
template <class R>
void CollectRenderers(Platform::SceneObject& root, std::vector<Platform::Ref<Platform::Renderer>>& out) {
    for (R* r : root.GetComponentsInChildren<R>(true)) {
        if (r->enabled() && !r->sharedMaterials().empty()) out.emplace_back(r);
    }
}
}  // namespace

const std::vector<Platform::Ref<Platform::Renderer>>& EmissionBlinker::attachedRenderers() {
    if (!_renderersBuilt) {
        // Set even when there is no parent, so the empty result is kept: _renderersParent has to
        // be assigned before the first blink.
        _renderersBuilt = true;
        if (Platform::Transform* parent = _renderersParent.get()) {
            CollectRenderers<Platform::MeshRenderer>(parent->sceneObject(), _attachedRenderersCached);
            CollectRenderers<Platform::SkinnedMeshRenderer>(parent->sceneObject(), _attachedRenderersCached);
        }
    }
    return _attachedRenderersCached;
}

void EmissionBlinker::BuildModels() {
    _modelsBuilt = true;
    for (const auto& ref : attachedRenderers()) {
        Platform::Renderer* renderer = ref.get();
        // The list is cached, so a renderer may have been destroyed since it was collected.
        if (!renderer) continue;
        for (const auto& material : renderer->materials()) {
            auto model = std::make_unique<EmissionModel>(material, _targetColor);
            // Duration and target colour are copied into the model, so later changes to the fields
            // take effect only after ResetModels.
            model->SetDuration(_blinkDuration);
            _emissionModels.push_back(std::move(model));
        }
    }
}

void EmissionBlinker::ApplyBlink() {
    if (!_modelsBuilt) BuildModels();
    for (auto& model : _emissionModels) model->ApplyBlink();
}

void EmissionBlinker::ResetModels() {
    if (!_modelsBuilt) return;
    // Reset has to come before the clear, because destroying a model kills its tween but does not
    // restore the colour.
    for (auto& model : _emissionModels) model->Reset();
    _emissionModels.clear();
    _modelsBuilt = false;
}

}  // namespace CoreSdk::Utilities::Blinks
