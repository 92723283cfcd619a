/*
 * Applies a renovation level to an object's look, either by choosing which child view is active or
 * by swapping renderer materials. A model reaches its manager through a binder on its own scene
 * object, runs its own setup, subscribes to the manager's level-up signal and then applies the
 * current level. Levels are capped at the model's GetMaxLevel on the way to OnSetLevel, so the
 * manager may climb past the model's last look. The manager subscribed to is remembered, and
 * destruction detaches from that same one.
 */
#include <algorithm>

#include "CoreSdk/Core/Modules/Modules.h"
#include "GameCore/Game/Scripts/Renovate/GroupRenovateManager.h"
#include "GameCore/Game/Scripts/Renovate/RenovateModel.h"
#include "GameCore/Game/Scripts/Renovate/SceneRenovateManager.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Scripts::Renovate {

void RenovateManagerBinder::DeclareBinds(Platform::BindTable<RenovateManagerBinder>& t) {
    // Read by a group's binder only; the scene's look asks the scene manager.
    t.AddOptional(&RenovateManagerBinder::_renovateManager, "_renovateManager");
}

RenovateManager* RenovateManagerBinder::Get() const {
    // A group's reference is bound as optional, so the result may be null and callers must check
    // it.
    if (_group) return _renovateManager.get();
    return CoreSdk::Core::Modules::Get<SceneRenovateManager>();
}

RenovateManagerBinder* RenovateModel::binder() {
    // The flag records the lookup rather than its result, so an object without a binder is
    // searched once and then stays without a manager.
    if (!_binderLooked) {
        _binderLooked = true;
        _binder = Platform::Ref<RenovateManagerBinder>(sceneObject().GetComponent<RenovateManagerBinder>());
    }
    return _binder.get();
}

RenovateManager* RenovateModel::renovateManager() {
    RenovateManagerBinder* b = binder();
    return b ? b->Get() : nullptr;
}

void RenovateModel::Initialize() {
    OnInitialize();
    RenovateManager* manager = renovateManager();
    if (!manager) return;
    // Guards against a second handler if Initialize runs again; the level below is still
    // reapplied.
    if (!_subscribed) {
        manager->onLevelUp.On(this, &RenovateModel::SetLevel);
        _subscribed = Platform::Ref<RenovateManager>(manager);
    }
    // Must follow OnInitialize, which resets the look. With three views and a manager at level 5,
    // min(5, 2) shows the third view.
    OnSetLevel(std::min(manager->level(), GetMaxLevel()));
}

void RenovateModel::SetLevel(int level) {
    OnSetLevel(std::min(level, GetMaxLevel()));
}

void RenovateModel::DebugRenovate() {
    if (RenovateManager* manager = renovateManager()) manager->LevelUp();
}

void RenovateModel::OnDestroy() {
    if (RenovateManager* manager = _subscribed.get()) manager->onLevelUp.Off(this, &RenovateModel::SetLevel);
    _subscribed = nullptr;
}

const std::vector<Platform::Ref<RenovateView>>& ActiveRenovateModel::views() {
    // The list is built on first use and kept, so its order fixes which view belongs to which
    // level and children added later are not picked up.
    if (!_found) {
        _found = true;
        for (RenovateView* v : sceneObject().GetComponentsInChildren<RenovateView>(true))
            _models.emplace_back(v);
    }
    return _models;
}

void ActiveRenovateModel::OnInitialize() {
    for (const auto& v : views()) {
        if (v) v->sceneObject().SetActive(false);
    }
}

int ActiveRenovateModel::GetMaxLevel() {
    // No views gives -1, which OnSetLevel treats as nothing to show.
    return static_cast<int>(views().size()) - 1;
}

void ActiveRenovateModel::OnSetLevel(int level) {
    const auto& all = views();
    if (all.empty() || level < 0) return;
    for (const auto& v : all) {
        // Every view is switched off first, so at most one stays visible whatever was active
        // before.
        if (v) v->sceneObject().SetActive(false);
    }
    const auto index = std::min<std::size_t>(static_cast<std::size_t>(level), all.size() - 1);
    if (auto* v = all[index].get()) v->sceneObject().SetActive(true);
}

void MaterialPreset::ApplyPreset(Platform::Renderer& renderer) const {
    if (!changeOnlyOne) {
        renderer.materials(materials);
        return;
    }
    Platform::Renderer::MaterialList shared = renderer.sharedMaterials();
    // An index outside the renderer's list leaves all its materials as they were.
    if (index < 0 || static_cast<std::size_t>(index) >= shared.size()) return;
    shared[static_cast<std::size_t>(index)] = material;
    // The slot was changed in a local list, so it takes effect only through this call.
    renderer.sharedMaterials(std::move(shared));
}

void MaterialRenovateModel::OnInitialize() {
    if (auto* renderer = _renderer.get(); renderer && !_presets.empty())
        _presets.front().ApplyPreset(*renderer);
}

int MaterialRenovateModel::GetMaxLevel() {
    // With no presets this gives 0 rather than -1, so OnSetLevel tests for the empty list itself
    // before it computes size() - 1.
    return std::max(0, static_cast<int>(_presets.size()) - 1);
}

void MaterialRenovateModel::OnSetLevel(int level) {
    auto* renderer = _renderer.get();
    if (!renderer || _presets.empty() || level < 0) return;
    const auto index = std::min<std::size_t>(static_cast<std::size_t>(level), _presets.size() - 1);
    _presets[index].ApplyPreset(*renderer);
}

}  // namespace GameCore::Game::Scripts::Renovate
