#pragma once

#include <coroutine>
#include <vector>

#include "Platform/Assets/TemplateRef.h"
#include "Platform/Async/Task.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"

namespace Platform {

// The asynchronous asset service: it initialises over a few frames and then hands out templates
// by reference, never within the call that asks (callers are written for a load that takes
// time). Templates resolve through Engine::templates(). Obtained with
// Engine::Current().System<AssetService>().
class AssetService final : public FrameSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::Continuations;

    void Tick() override {}

    // Finishes `initializationFrames()` frames after the first call (0: at once); later calls
    // finish together with it, or at once when it is done.
    Task<void> Initialize();
    bool initialized() const { return _initialized; }

    int initializationFrames() const { return _initializationFrames; }
    // Takes effect for an initialisation not yet begun; negative counts as 0.
    void initializationFrames(int frames) { _initializationFrames = frames < 0 ? 0 : frames; }
    int loadFrames() const { return _loadFrames; }
    // Frames a template load takes; at least 1.
    void loadFrames(int frames) { _loadFrames = frames < 1 ? 1 : frames; }

    // The template object (mutable: activation flags set on it carry over to later copies), or
    // an empty Ref for an unknown or empty reference. Waits for the initialisation first,
    // starting it when nobody has.
    Task<Ref<SceneObject>> LoadTemplateAsync(const TemplateRef& ref);

private:
    // Resumes its awaiter when the initialisation ends, in the same frame.
    struct InitializedAwaiter {
        AssetService& service;
        bool await_ready() const noexcept { return service._initialized; }
        void await_suspend(std::coroutine_handle<> h) { service._initWaiters.push_back(h); }
        void await_resume() const noexcept {}
    };

    Task<void> RunInitialization();
    Task<Ref<SceneObject>> Load(TemplateRef ref);

    Task<void> _initialization;
    // Tasks in Initialize(); all are task frames, so engine shutdown destroys them together
    // with the initialisation that would resume them.
    std::vector<std::coroutine_handle<>> _initWaiters;
    bool _initialized = false;
    int _initializationFrames = 1;
    int _loadFrames = 1;
};

}  // namespace Platform
