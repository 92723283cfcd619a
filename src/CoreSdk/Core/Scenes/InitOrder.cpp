/*
 * Staggers object activation through a coroutine that works on its own copy of the list, since it
 * runs on after Awake has returned.
 */
#include "CoreSdk/Core/Scenes/InitOrder.h"

#include "Platform/Routines/RoutineScheduler.h"

namespace CoreSdk::Core::Scenes {

void InitOrder::Awake() {
    StartCoroutine(SwitchOn(_sceneObjects));
}

Platform::Routine InitOrder::SwitchOn(std::vector<Platform::Ref<Platform::SceneObject>> objects) {
    for (const auto& o : objects) {
        if (Platform::SceneObject* object = o.get()) object->SetActive(true);
        // An empty entry still costs a frame.
        co_await Platform::NextFrame();
    }
}

}  // namespace CoreSdk::Core::Scenes
