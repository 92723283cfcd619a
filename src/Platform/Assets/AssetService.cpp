/*
 * Runs one shared initialisation, parks callers until it ends, and then looks up templates.
 */
#include "Platform/Assets/AssetService.h"

#include "Platform/Core/Log.h"

namespace Platform {

Task<void> AssetService::Initialize() {
    // A valid task means the initialisation has begun, so later callers join it.
    if (!_initialization.valid()) _initialization = RunInitialization();
    co_await InitializedAwaiter{*this};
}

Task<void> AssetService::RunInitialization() {
    for (int i = 0; i < _initializationFrames; ++i) co_await NextFrame();
    // Set before the waiters resume, so one that calls Initialize again passes straight through
    // instead of joining a list already handed out.
    _initialized = true;
    const auto waiters = std::exchange(_initWaiters, {});
    for (std::coroutine_handle<> h : waiters) h.resume();
}

Task<Ref<SceneObject>> AssetService::LoadTemplateAsync(const TemplateRef& ref) {
    // The coroutine keeps its own copy: the caller's reference may be gone before it resumes.
    return Load(ref);
}

Task<Ref<SceneObject>> AssetService::Load(TemplateRef ref) {
    if (!_initialized) co_await Initialize();
    for (int i = 0; i < _loadFrames; ++i) co_await NextFrame();
    SceneObject* found = ref.empty() ? nullptr : Engine::Current().templates().Get(ref.name());
    // An unknown name is only a warning; the caller gets an empty Ref.
    if (!found) Log::Warning("no template '" + ref.name() + "' to load");
    co_return Ref<SceneObject>(found);
}

}  // namespace Platform
