#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/Avoidance/AvoidGrid.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/Avoidance/AvoidModel.h"
#include "Platform/Core/Component.h"

namespace CoreSdk::Idle::Scripts::Entities::Movement::Avoidance {

// Every `_updateDelay` seconds of game time (on the first frame after the interval has gathered)
// finds, for each registered walker, the others in the cone ahead of it, then tells every walker.
class AvoidanceModule : public Platform::Component, public Core::Modules::ISceneModule {
    PLATFORM_OBJECT(AvoidanceModule, Platform::Component, Core::Modules::ISceneModule)

    static constexpr float kForwardShift = 0.25f;

    AvoidanceModule();

    // Editor data.
    float _updateDelay = 0.2f;

    void Add(const std::shared_ptr<AvoidModel>& model);
    void Remove(const AvoidModel& model);
    const std::vector<std::shared_ptr<AvoidModel>>& entities() const { return _entities; }
    const AvoidGrid& grid() const { return _grid; }

    // One pass now, whatever the time gathered.
    void Pass();

protected:
    void Update() override;

private:
    AvoidGrid _grid;
    std::vector<std::shared_ptr<AvoidModel>> _entities;
    // Scratch of the pass: the cone's result and the models told, reused from pass to pass.
    std::vector<std::shared_ptr<AvoidModel>> _ahead;
    std::vector<std::shared_ptr<AvoidModel>> _walk;
    float _time = 0.f;
};

}  // namespace CoreSdk::Idle::Scripts::Entities::Movement::Avoidance
