/*
 * Switches groups of scene objects on and off by a shared id. Each enabled view registers itself
 * during initialization, which makes its group on demand and gives the object the group's current
 * state, so a view joining an unlocked group comes up visible. Activate flips the group's flag
 * through its setter, which passes the new state on to the views that still exist.
 */
#include "GameCore/Game/Scripts/Level/LevelActivator.h"

#include "CoreSdk/Core/Modules/Modules.h"
#include "GameCore/Game/Scripts/Level/LevelActivatorView.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Scripts::Level {

void LevelActivator::ActivateModel::upgraded(bool value) {
    if (_upgraded == value) return;
    _upgraded = value;
    Actualize();
}

void LevelActivator::ActivateModel::Actualize() {
    for (const auto& view : views) {
        if (LevelActivatorView* v = view.get()) v->sceneObject().SetActive(_upgraded);
    }
}

LevelActivator::ActivateModel* LevelActivator::Find(const std::string& id) const {
    for (const auto& model : _models) {
        if (model->id == id) return model.get();
    }
    return nullptr;
}

void LevelActivator::Add(LevelActivatorView& view) {
    ActivateModel* model = Find(view.id());
    if (!model) model = _models.emplace_back(std::make_unique<ActivateModel>(view.id())).get();
    model->views.emplace_back(&view);
    view.sceneObject().SetActive(model->upgraded());
}

bool LevelActivator::IsActive(const CoreSdk::Core::Configs::IdConfig& config) const {
    const ActivateModel* model = Find(config.id);
    return !model || model->upgraded();
}

void LevelActivator::Activate(const CoreSdk::Core::Configs::IdConfig& config) {
    ActivateModel* model = Find(config.id);
    // An id without a group is ignored and nothing is remembered, so a view registered under it
    // afterwards still starts hidden.
    if (!model || model->upgraded()) return;
    model->upgraded(true);
}

void LevelActivatorView::Initialize() {
    if (!enabled()) return;
    if (auto* activator = CoreSdk::Core::Modules::Get<LevelActivator>()) activator->Add(*this);
}

}  // namespace GameCore::Game::Scripts::Level
