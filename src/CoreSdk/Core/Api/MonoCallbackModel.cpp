/*
 * Defers a scene object's lifecycle notifications until the level is ready, then delivers them in
 * a fixed order: awake, activate, start, after-start. A CallbackMono's Start finds or adds the
 * model its object shares and registers it with the CallbackExecutor, which queues it while
 * collecting and initializes it at once when running. Initializing a model gathers the interface
 * lists from the object's components and, on an active object, runs the steps. After that the
 * platform's own OnEnable, OnDisable, Start and Update are forwarded to those lists. The registry
 * state is held by the current engine, so these calls need one.
 */
#include "CoreSdk/Core/Api/MonoCallbackModel.h"

#include <algorithm>
#include <utility>

#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"

namespace CoreSdk::Core::Api {

namespace {

struct ExecutorState : Platform::FrameSystem {
    static constexpr Platform::FramePhase kPhase = Platform::FramePhase::Destroy;
    void Tick() override {}
    bool initialized = false;
    // Inside Initialize: the after-start calls wait until every waiting model has started.
    bool initializing = false;
    std::vector<Platform::Ref<MonoCallbackModel>> afterStartPending;
    std::vector<Platform::Ref<MonoCallbackModel>> awaited;
    std::vector<Platform::Ref<MonoCallbackModel>> monos;
};

ExecutorState& State() {
    return Platform::Engine::Current().System<ExecutorState>();
}

// Clears the list first, so collecting again replaces the entries instead of doubling them; the
// order of the components is kept.
template <class I>
void Collect(const std::vector<Platform::Component*>& components, std::vector<Platform::Ref<I>>& out) {
    out.clear();
    for (Platform::Component* c : components) {
        if (auto* target = Platform::ComponentCast::To<I>(c, c->typeSlot())) out.emplace_back(target);
    }
}

// By index: a call may collect the lists again.
template <class I, class F>
void Each(const std::vector<Platform::Ref<I>>& list, F&& call) {
    // The size is read again on each pass, so a list that shrinks during a call is not overrun,
    // and a target that is gone is skipped.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (I* target = list[i].get()) call(*target);
    }
}

}  // namespace

void CallbackExecutor::Reset() {
    auto& s = State();
    for (auto& m : s.monos) {
        // With the flag cleared, the model's OnEnable, OnDisable, Start and Update forward
        // nothing.
        if (MonoCallbackModel* model = m.get()) model->isInitialized = false;
    }
    s.monos.clear();
    s.awaited.clear();
    s.afterStartPending.clear();
    s.initialized = false;
}

void CallbackExecutor::Initialize() {
    auto& s = State();
    // Set before the loop: a model added from within a callback then initializes at once instead
    // of joining a queue that has already been taken.
    s.initialized = true;
    auto awaited = std::move(s.awaited);
    s.awaited.clear();
    s.initializing = true;
    for (auto& m : awaited) {
        if (MonoCallbackModel* model = m.get()) model->Initialize();
    }
    // Cleared before the after-start calls, so a model first started by one of them runs its own
    // directly.
    s.initializing = false;

    struct Call {
        int order;
        Platform::Ref<IAfterStart> target;
    };
    std::vector<Call> calls;
    for (auto& m : std::exchange(State().afterStartPending, {})) {
        if (MonoCallbackModel* model = m.get()) {
            for (const auto& a : model->_afterStarts) {
                // The order is read once here, before any OnAfterStart runs.
                if (IAfterStart* target = a.get()) calls.push_back({target->afterStartOrder(), a});
            }
        }
    }
    // Stable, to keep registration order among equals: orders 0, -1, 0 from A, B, C run as B, A,
    // C.
    std::stable_sort(calls.begin(), calls.end(),
                     [](const Call& a, const Call& b) { return a.order < b.order; });
    for (const Call& c : calls) {
        // Asked again because an earlier call may have destroyed this target.
        if (IAfterStart* target = c.target.get()) target->OnAfterStart();
    }
}

void CallbackExecutor::Add(MonoCallbackModel& model) {
    auto& s = State();
    s.monos.emplace_back(&model);
    if (s.initialized) {
        model.Initialize();
    } else {
        s.awaited.emplace_back(&model);
    }
}

bool CallbackExecutor::initialized() {
    return State().initialized;
}

void MonoCallbackModel::Init() {
    if (_inited) return;
    _inited = true;
    CallbackExecutor::Add(*this);
}

void MonoCallbackModel::Initialize() {
    isInitialized = true;
    const std::vector<Platform::Component*> components = sceneObject().components();
    Collect<IAwake>(components, _awakes);
    Collect<IOnEnable>(components, _onEnable);
    Collect<IOnDisable>(components, _onDisable);
    Collect<IStart>(components, _starts);
    Collect<IAfterStart>(components, _afterStarts);
    Collect<IUpdate>(components, _updates);
    // A model with nothing to update needs no frame call (most of them; one not started yet is
    // never listed); collected again with updates, it takes it back.
    frameCalls(_updates.empty() ? Platform::FrameCalls::None : Platform::FrameCalls::Update);
    // An inactive object stops here with its lists filled, so a later OnEnable has something to
    // deliver.
    if (!sceneObject().activeInHierarchy()) return;
    AwakeStep();
    EnableStep();
    StartStep();
}

void MonoCallbackModel::AwakeStep() {
    if (isAwake) return;
    isAwake = true;
    Each<IAwake>(_awakes, [](IAwake& a) { a.OnAwake(); });
}

void MonoCallbackModel::EnableStep() {
    if (isEnable) return;
    // Set before the calls, so a nested enable does not deliver twice; OnDisable clears it, which
    // lets the next enable notify again.
    isEnable = true;
    Each<IOnEnable>(_onEnable, [](IOnEnable& e) { e.OnActivate(); });
}

void MonoCallbackModel::StartStep() {
    if (isStart) return;
    isStart = true;
    Each<IStart>(_starts, [](IStart& s) { s.OnStart(); });
    if (_afterStarts.empty()) return;
    // During the executor's Initialize the model only queues itself, since models after it in the
    // queue may not have started.
    if (State().initializing) {
        State().afterStartPending.emplace_back(this);
    } else {
        Each<IAfterStart>(_afterStarts, [](IAfterStart& a) { a.OnAfterStart(); });
    }
}

void MonoCallbackModel::OnEnable() {
    if (isInitialized) EnableStep();
}

void MonoCallbackModel::OnDisable() {
    // Deactivation is delivered only to a model that was activated, so the two notifications stay
    // paired.
    if (!isInitialized || !isEnable) return;
    isEnable = false;
    Each<IOnDisable>(_onDisable, [](IOnDisable& d) { d.OnDeactivate(); });
}

void MonoCallbackModel::Start() {
    if (isInitialized) StartStep();
}

void MonoCallbackModel::Update() {
    if (isInitialized) Each<IUpdate>(_updates, [](IUpdate& u) { u.OnUpdate(); });
}

MonoCallbackModel& CallbackMono::callbackModel() {
    if (MonoCallbackModel* m = _callbackModel.get()) return *m;
    MonoCallbackModel* m = sceneObject().GetComponent<MonoCallbackModel>();
    if (!m) m = &sceneObject().AddComponent<MonoCallbackModel>();
    _callbackModel = Platform::Ref<MonoCallbackModel>(m);
    return *m;
}

bool CallbackMono::scopeInitialized() {
    return callbackModel().isInitialized;
}

void CallbackMono::Start() {
    // Several CallbackMono components on one object all reach this, and Init lets only the first
    // register the shared model.
    callbackModel().Init();
}

}  // namespace CoreSdk::Core::Api
