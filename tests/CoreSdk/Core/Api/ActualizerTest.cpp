/*
 * Checks that an Actualizer collects its targets on the first call and reuses that list
 * afterwards. Counters on the root, an inactive child and a late child record who was refreshed,
 * once for each setting of the inactive flag.
 */
#include <gtest/gtest.h>

#include "CoreSdk/Core/Api/Actualize/Actualizer.h"
#include "Platform/Core/Engine.h"

using namespace CoreSdk::Core::Api::Actualize;
using Platform::SceneObject;

namespace {
class Counter : public Platform::Component, public IActualize {
    PLATFORM_OBJECT(Counter, Platform::Component, IActualize)
    int count = 0;
    void Actualize() override { ++count; }
};
}  // namespace

TEST(ActualizerTest, RefreshesWhatItFoundOnItsFirstCall) {
    for (bool includeInactive : {true, false}) {
        SCOPED_TRACE(includeInactive ? "inactive included" : "active only");
        Platform::Engine engine;
        SceneObject& root = engine.Build("popup", [includeInactive](SceneObject& r) {
            r.AddComponent<Counter>();
            SceneObject::BuildChild(r, "off", [](SceneObject& c) {
                c.AddComponent<Counter>();
                // Switched off before the first call, since that call decides whether this counter
                // is collected.
                c.SetActive(false);
            });
            r.AddComponent<Actualizer>()._includeInactive = includeInactive;
        });
        auto& actualizer = *root.GetComponent<Actualizer>();
        actualizer.Actualize();
        EXPECT_EQ(root.GetComponent<Counter>()->count, 1);
        EXPECT_EQ(root.GetChild(0).GetComponent<Counter>()->count, includeInactive ? 1 : 0);

        // Collected once: a later one is not refreshed, a destroyed one is skipped.
        SceneObject& late = SceneObject::CreateChild(root, "late");
        auto& lateCounter = late.AddComponent<Counter>();
        // The destroyed child may be in the collected list, so the second call has to cope with an
        // entry that is gone.
        root.GetChild(0).Destroy();
        engine.Step();
        actualizer.Actualize();
        EXPECT_EQ(root.GetComponent<Counter>()->count, 2);
        // Stays 0 in both modes although the late child is active, because the search is not
        // repeated.
        EXPECT_EQ(lateCounter.count, 0);
    }
}
