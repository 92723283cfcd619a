#pragma once

#include <vector>

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "Platform/Core/Component.h"

namespace CoreSdk::Core::Api {

// One per object, shared by every CallbackMono on it: holds back the object's lifecycle
// notifications until the CallbackExecutor is initialized.
class MonoCallbackModel : public Platform::Component {
    PLATFORM_OBJECT(MonoCallbackModel, Platform::Component)

    MonoCallbackModel() { frameCalls(Platform::FrameCalls::Update); }

    bool isAwake = false;
    bool isEnable = false;
    bool isStart = false;
    bool isInitialized = false;

    // Registers with the executor once.
    void Init();
    void Initialize();
    bool inited() const { return _inited; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void AwakeStep();
    void EnableStep();
    void StartStep();

    friend class CallbackExecutor;

    bool _inited = false;
    // The object's components seen through each interface, cast once when collected; the handle
    // reads empty once its component is gone.
    std::vector<Platform::Ref<IAwake>> _awakes;
    std::vector<Platform::Ref<IOnEnable>> _onEnable;
    std::vector<Platform::Ref<IOnDisable>> _onDisable;
    std::vector<Platform::Ref<IStart>> _starts;
    std::vector<Platform::Ref<IAfterStart>> _afterStarts;
    std::vector<Platform::Ref<IUpdate>> _updates;
};

// The registry of models: collecting (registrations wait) until Initialize, then running
// (registrations initialize at once) until the next Reset. Its state belongs to the running
// engine, so every engine starts collecting.
class CallbackExecutor {
public:
    static void Reset();
    static void Initialize();
    static void Add(MonoCallbackModel& model);
    static bool initialized();
};

// The base of the game's lifecycle-driven components.
class CallbackMono : public Platform::Component {
    PLATFORM_OBJECT(CallbackMono, Platform::Component)

    MonoCallbackModel& callbackModel();
    bool scopeInitialized();

protected:
    // Registers the object's model at the component's first frame.
    void Start() override;

private:
    Platform::Ref<MonoCallbackModel> _callbackModel;
};

}  // namespace CoreSdk::Core::Api
