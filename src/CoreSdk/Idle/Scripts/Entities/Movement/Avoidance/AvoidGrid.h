/*
 * Supplies the grid base with the transform of a walker, read anew at each call through the
 * model's weak entity handle.
 */
#pragma once

#include <memory>

#include "CoreSdk/Idle/Scripts/Entities/Movement/Avoidance/AvoidModel.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/EntityGrid.h"

namespace CoreSdk::Idle::Scripts::Entities::Movement::Avoidance {

// The walkers by the transforms they move.
class AvoidGrid : public EntityGrid<std::shared_ptr<AvoidModel>> {
public:
    AvoidGrid() : EntityGrid(1.f) {}

protected:
    Platform::Transform* GetTransform(const std::shared_ptr<AvoidModel>& model) const override {
        // An empty pointer answers null, just as a model whose entity is gone does.
        if (!model) return nullptr;
        IMoveEntity* entity = model->entity.get();
        return entity ? entity->moveTarget() : nullptr;
    }
};

}  // namespace CoreSdk::Idle::Scripts::Entities::Movement::Avoidance
