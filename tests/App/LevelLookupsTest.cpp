/*
 * Checks that LevelLookups answers like a new walk of the object tree while the tree changes. One
 * lookup object is asked the same questions before and after each change, and its answers are
 * compared with GetComponentsInChildren and two small walking helpers. The changes build on one
 * another, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Headless/LevelLookups.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"

using Headless::LevelLookups;
using Platform::SceneObject;

namespace {
// Two types without data, told apart by type alone. "a" carries both and each "button" just one,
// so an answer given for the wrong type shows.
class Marker : public Platform::Component {
    PLATFORM_OBJECT(Marker, Platform::Component)
};
class Other : public Platform::Component {
    PLATFORM_OBJECT(Other, Platform::Component)
};

// The expected answer of Child(): the first match in walk order, inactive objects included, or
// null when the name is absent.
SceneObject* FreshChild(const SceneObject& root, const std::string& name) {
    for (auto* t : root.GetComponentsInChildren<Platform::Transform>(true)) {
        if (t->sceneObject().name() == name) return &t->sceneObject();
    }
    return nullptr;
}

// The expected answer of Named(): every match in walk order. The vectors are compared element by
// element, so order counts too.
std::vector<SceneObject*> FreshNamed(const SceneObject& root, const std::string& name, bool includeInactive) {
    std::vector<SceneObject*> out;
    for (auto* t : root.GetComponentsInChildren<Platform::Transform>(includeInactive)) {
        if (t->sceneObject().name() == name) out.push_back(&t->sceneObject());
    }
    return out;
}
}  // namespace

// Remembered answers are those of a fresh walk after every kind of change to the level, each
// asked first before the change so that a stale answer would show.
TEST(LevelLookupsTest, RememberedAnswersFollowEveryChangeOfTheLevel) {
    Platform::Engine engine;
    // "button" occurs twice, under b and directly under the root, so Named() has more than one
    // object to return.
    SceneObject& level = engine.Build("level", [](SceneObject& o) {
        SceneObject& a = SceneObject::CreateChild(o, "a");
        a.AddComponent<Marker>();
        a.AddComponent<Other>();
        SceneObject& b = SceneObject::CreateChild(o, "b");
        SceneObject::CreateChild(b, "button").AddComponent<Marker>();
        SceneObject::CreateChild(o, "button").AddComponent<Other>();
    });
    SceneObject& b = *level.FindChild("b");
    LevelLookups lookups;
    auto expectFresh = [&](const char* after) {
        SCOPED_TRACE(after);
        // Types, roots and names asked in turn: one walk answers several of them.
        for (const bool includeInactive : {false, true}) {
            EXPECT_EQ(lookups.InChildren<Marker>(level, includeInactive),
                      level.GetComponentsInChildren<Marker>(includeInactive));
            // b is asked as a root of its own, so an answer remembered for the whole level must
            // not be given for this part of it.
            EXPECT_EQ(lookups.InChildren<Marker>(b, includeInactive),
                      b.GetComponentsInChildren<Marker>(includeInactive));
            EXPECT_EQ(lookups.InChildren<Other>(level, includeInactive),
                      level.GetComponentsInChildren<Other>(includeInactive));
            EXPECT_EQ(lookups.InChildren<Platform::Component>(b, includeInactive),
                      b.GetComponentsInChildren<Platform::Component>(includeInactive))
                << "a type every component is";
        }
        // "renamed" and "late" do not exist at first: a remembered null or empty list has to give
        // way once such an object appears.
        for (const char* name : {"a", "button", "renamed", "late"}) {
            EXPECT_EQ(lookups.Child(level, name), FreshChild(level, name)) << name;
            for (const bool includeInactive : {false, true})
                EXPECT_EQ(lookups.Named(level, name, includeInactive),
                          FreshNamed(level, name, includeInactive))
                    << name;
        }
    };
    // Each entry starts from the state the last one left. "late" must be created before it is
    // re-ordered or destroyed, and "a" is looked up while it sits under the inactive b.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"nothing", [] {}},
        {"a component added", [&] { level.FindChild("a")->AddComponent<Marker>(); }},
        {"a child created", [&] { SceneObject::CreateChild(b, "late").AddComponent<Marker>(); }},
        {"a parent switched off",
         [&] {
             level.FindChild("a")->SetParent(&b);
             b.SetActive(false);
         }},
        {"its child moved out while off", [&] { level.FindChild("a")->SetParent(&level); }},
        {"the parent switched on", [&] { b.SetActive(true); }},
        {"an object switched off", [&] { b.SetActive(false); }},
        {"an object switched on", [&] { b.SetActive(true); }},
        {"the root switched off", [&] { level.SetActive(false); }},
        {"the root switched on", [&] { level.SetActive(true); }},
        {"an object renamed", [&] { level.FindChild("button")->name("renamed"); }},
        {"an object moved to another parent", [&] { level.FindChild("a")->SetParent(&b); }},
        {"an object re-ordered", [&] { level.FindChild("late")->SetSiblingIndex(0); }},
        {"a component destroyed",
         [&] {
             // "a" holds two Markers by now, its first and the one added above, so one has to
             // remain in the answers.
             level.FindChild("a")->GetComponent<Marker>()->Destroy();
             engine.Step();
         }},
        {"an object destroyed",
         [&] {
             level.FindChild("late")->Destroy();
             engine.Step();
         }},
    };
    for (const auto& [name, change] : changes) {
        // From the second change on, this repeats the questions just asked, so it also checks that
        // answers hold while nothing changes.
        expectFresh("before");
        change();
        expectFresh(name);
    }
}
