#pragma once

#include <memory>

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/Avoidance/AvoidModel.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/IMoveEntity.h"
#include "Platform/Core/Ref.h"

namespace CoreSdk::Idle::Scripts::Entities::Movement::Avoidance {

class AvoidanceModule;

// Slows its walker (the IMoveEntity on the same object) while the avoidance finds someone in the
// cone ahead of it: `_speedModifier` on the walker's speed under this component, id "Avoidance".
class EntityAvoidance : public Core::Api::CallbackMono,
                        public Core::Api::IOnEnable,
                        public Core::Api::IOnDisable {
    PLATFORM_OBJECT(EntityAvoidance, Core::Api::CallbackMono, Core::Api::IOnEnable, Core::Api::IOnDisable)

    static constexpr const char* kModifierId = "Avoidance";

    EntityAvoidance();

    // Editor data.
    float _angle = 30.f;
    float _range = 1.f;
    float _stopDistance = 0.f;
    FloatModifier _speedModifier{0.5f, NumericAction::Multiply};

    AvoidanceModule* avoidance() const;
    const std::shared_ptr<AvoidModel>& model() const { return _model; }
    bool applied() const { return _applied; }

    void OnActivate() override;
    void OnDeactivate() override;

    // Holds the walker while someone closer than `_stopDistance` is ahead (nothing calls it).
    void ApplyStop();

private:
    IMoveEntity* entity();
    void OnUpdate();
    void ApplyAvoiding();
    void DropModifier();

    Platform::Ref<IMoveEntity> _entity;
    std::shared_ptr<AvoidModel> _model;
    std::shared_ptr<ValueModifier<float>> _modifier;
    bool _applied = false;
    bool _stopped = false;
};

}  // namespace CoreSdk::Idle::Scripts::Entities::Movement::Avoidance
