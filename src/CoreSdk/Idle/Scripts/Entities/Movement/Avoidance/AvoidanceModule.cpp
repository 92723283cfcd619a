/*
 * Gathers frame time and, once it passes the delay, runs a pass over the registered models. A pass
 * rebuilds the grid, writes isAvoiding and closestDistance into the models, and only then calls
 * their Update, so listeners see one finished set of results.
 */
#include "CoreSdk/Idle/Scripts/Entities/Movement/Avoidance/AvoidanceModule.h"

#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Transform.h"

namespace CoreSdk::Idle::Scripts::Entities::Movement::Avoidance {

AvoidanceModule::AvoidanceModule() {
    frameCalls(Platform::FrameCalls::Update);
}

void AvoidanceModule::Add(const std::shared_ptr<AvoidModel>& model) {
    if (model) _entities.push_back(model);
}

void AvoidanceModule::Remove(const AvoidModel& model) {
    // Matches by address, so a model added twice loses both entries and an unknown one changes
    // nothing.
    std::erase_if(_entities, [&model](const std::shared_ptr<AvoidModel>& m) { return m.get() == &model; });
}

void AvoidanceModule::Update() {
    _time += Platform::Time::deltaTime();
    if (_time <= _updateDelay) return;
    // Time beyond the delay is dropped: with 0.2 and frames of 0.06, the pass comes at 0.24 and
    // counting restarts from 0.
    _time = 0.f;
    Pass();
}

void AvoidanceModule::Pass() {
    _grid.UpdateGrid(_entities);
    for (const std::shared_ptr<AvoidModel>& model : _entities) {
        IMoveEntity* entity = model->entity.get();
        Platform::Transform* self = entity ? entity->moveTarget() : nullptr;
        if (!self) {
            model->isAvoiding = false;
            continue;
        }
        _grid.GetInRange(model->range, *self, model->angle, kForwardShift, _ahead);
        if (_ahead.empty()) {
            model->isAvoiding = false;
            continue;
        }
        model->isAvoiding = true;
        const glm::vec3 p = self->position();
        float closest = std::numeric_limits<float>::max();
        for (const std::shared_ptr<AvoidModel>& other : _ahead) {
            IMoveEntity* e = other->entity.get();
            Platform::Transform* t = e ? e->moveTarget() : nullptr;
            if (!t) continue;
            const glm::vec3 d = t->position() - p;
            // Squared and with height included, unlike the grid's cone test: an offset of (0.3, 0,
            // 0.4) gives 0.25.
            closest = std::min(closest, glm::dot(d, d));
        }
        model->closestDistance = closest;
    }
    _ahead.clear();
    // A walker told may switch itself or another off: tell the models of this pass.
    _walk.assign(_entities.begin(), _entities.end());
    // The copied pointers keep a model alive if its walker is removed mid-loop.
    for (const std::shared_ptr<AvoidModel>& model : _walk) model->Update();
    _walk.clear();
}

}  // namespace CoreSdk::Idle::Scripts::Entities::Movement::Avoidance
