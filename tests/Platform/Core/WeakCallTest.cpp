/*
 * Checks that a callback bound to a component's method runs while the component lives and does
 * nothing after it is destroyed, whether a delayed call or the caller's own std::function holds
 * it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Platform/Core/Engine.h"
#include "Platform/Core/WeakCall.h"
#include "Platform/Tweening/Tweens.h"

using namespace Platform;
using Platform::Tweening::Tweens;

namespace {

class Door : public Component {
    PLATFORM_OBJECT(Door, Component)
    void Close() { ++closes; }
    int Push(int by) { return pushed += by; }
    int closes = 0;
    int pushed = 0;
};

}  // namespace

TEST(WeakCall, DoesNothingOnceItsTargetIsDestroyed) {
    Engine engine;
    Ref<Door> kept(SceneObject::Create("kept").AddComponent<Door>());
    Door& doomed = SceneObject::Create("doomed").AddComponent<Door>();
    Tweens::DelayedCall(0.1f, WeakCall(*kept, &Door::Close));
    Tweens::DelayedCall(0.1f, WeakCall(doomed, &Door::Close));
    std::function<void()> later = WeakCall(doomed, &Door::Close);
    doomed.sceneObject().Destroy();
    // Half a second is well past the 0.1 second delay, so both calls have come due; only the kept
    // door counts one.
    engine.StepSeconds(0.5);
    later();  // the memory is gone: it must not be touched
    EXPECT_EQ(kept->closes, 1);

    // Arguments pass through; the method's result is dropped.
    std::function<void(int)> push = WeakCall(*kept, &Door::Push);
    push(2);
    push(3);
    EXPECT_EQ(kept->pushed, 5);
}
