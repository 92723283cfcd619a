#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/ComponentCast.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"

using namespace Platform;

namespace {
struct IMarker {
    PLATFORM_INTERFACE(IMarker)
};
struct IOther {
    PLATFORM_INTERFACE(IOther)
    int other = 7;  // gives the interface a size, so its base sits away from the object's start
};
struct INever {
    PLATFORM_INTERFACE(INever)
};
class Base : public Component, public IMarker {
    PLATFORM_OBJECT(Base, Component, IMarker)
};
class Derived : public Base, public IOther {
    PLATFORM_OBJECT(Derived, Base, IOther)
};
// Declares no type information of its own: it reads as a Derived to TypeInfo.
class Undeclared : public Derived {};
class Plain : public Component {
    PLATFORM_OBJECT(Plain, Component)
};
// Types first seen by ComponentCast::Learn, before any lookup meets them.
class Ahead : public Derived, public INever {
    PLATFORM_OBJECT(Ahead, Derived, INever)
};
class AheadUndeclared : public Ahead {};
class AheadPlain : public Plain, public IOther {
    PLATFORM_OBJECT(AheadPlain, Plain, IOther)
};

// What a walk over the hierarchy with dynamic_cast finds, in the lookups' order.
template <class T>
void Walk(const SceneObject& o, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (Component* c : o.components()) {
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) Walk(o.GetChild(i), includeInactive, out);
}

template <class T>
void ExpectSameAsDynamicCast(const SceneObject& root, const char* type) {
    SCOPED_TRACE(type);
    for (const bool includeInactive : {false, true}) {
        std::vector<T*> expected;
        Walk(root, includeInactive, expected);
        EXPECT_EQ(root.GetComponentsInChildren<T>(includeInactive), expected) << includeInactive;
        EXPECT_EQ(root.GetComponentInChildren<T>(includeInactive), expected.empty() ? nullptr : expected[0]);
    }
    std::vector<const SceneObject*> objects{&root};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (std::size_t k = 0; k < objects[i]->childCount(); ++k)
            objects.push_back(&objects[i]->GetChild(k));
    }
    for (const SceneObject* o : objects) {
        std::vector<T*> own;
        for (Component* c : o->components()) {
            if (T* t = dynamic_cast<T*>(c)) own.push_back(t);
        }
        EXPECT_EQ(o->GetComponents<T>(), own) << o->name();
        EXPECT_EQ(o->GetComponent<T>(), own.empty() ? nullptr : own[0]) << o->name();
    }
}

void ExpectAllLookups(const SceneObject& root) {
    // The visit without a list meets the components the lookups find, in their order.
    for (const bool includeInactive : {false, true}) {
        std::vector<Component*> expected;
        Walk(root, includeInactive, expected);
        std::vector<Component*> visited;
        root.ForEachComponentInChildren<Component>([&](Component& c) { visited.push_back(&c); },
                                                   includeInactive);
        EXPECT_EQ(visited, expected) << includeInactive;
    }
    ExpectSameAsDynamicCast<Component>(root, "Component");
    ExpectSameAsDynamicCast<Transform>(root, "Transform");
    ExpectSameAsDynamicCast<Base>(root, "Base");
    ExpectSameAsDynamicCast<Derived>(root, "Derived");
    ExpectSameAsDynamicCast<const Derived>(root, "const Derived");
    ExpectSameAsDynamicCast<Undeclared>(root, "Undeclared");
    ExpectSameAsDynamicCast<Plain>(root, "Plain");
    ExpectSameAsDynamicCast<IMarker>(root, "IMarker");
    ExpectSameAsDynamicCast<IOther>(root, "IOther");
    ExpectSameAsDynamicCast<INever>(root, "INever");
}
}  // namespace

// Lookups by type answer from what they learnt of each component type: the answers, their order
// and the interface pointers are dynamic_cast's, for classes without type information of their
// own too, before and after components go.
TEST(ComponentLookupTest, LookupsByTypeFindWhatDynamicCastFinds) {
    Engine engine;
    SceneObject& root = engine.Build("root", [](SceneObject& o) {
        o.AddComponent<Plain>();
        o.AddComponent<Derived>();
        SceneObject& a = SceneObject::CreateChild(o, "a");
        a.AddComponent<Undeclared>();
        a.AddComponent<Base>();
        a.AddComponent<Undeclared>();
        SceneObject& off = SceneObject::CreateChild(o, "off");
        off.AddComponent<Derived>();
        SceneObject::CreateChild(off, "below").AddComponent<Base>();
        off.SetActive(false);
        SceneObject::CreateChild(o, "b").AddComponent<Plain>();
    });
    ExpectAllLookups(root);

    // An interface pointer is the adjusted one, not the component's own address.
    const auto* other = root.GetComponent<IOther>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->other, 7);
    EXPECT_NE(static_cast<const void*>(other), static_cast<const void*>(root.GetComponent<Derived>()));

    root.GetComponent<Derived>()->Destroy();
    root.FindChild("a")->GetComponent<Undeclared>()->Destroy();
    engine.Step();
    ExpectAllLookups(root);
    EXPECT_EQ(root.GetComponent<IOther>(), nullptr);
}

// Answers learnt ahead for a hierarchy (as a pool does at the level's start) are dynamic_cast's
// too, for the switched-off parts and the classes without type information of their own.
TEST(ComponentLookupTest, AnswersLearntAheadAreDynamicCastsToo) {
    Engine engine;
    SceneObject& root = engine.Build("pooled", [](SceneObject& o) {
        o.AddComponent<AheadPlain>();
        SceneObject& part = SceneObject::CreateChild(o, "part");
        part.AddComponent<AheadUndeclared>();
        part.AddComponent<Ahead>();
        part.SetActive(false);
    });
    ComponentCast::Learn(root);
    ComponentCast::Learn(root);  // a second time changes nothing
    ExpectAllLookups(root);
    ExpectSameAsDynamicCast<Ahead>(root, "Ahead");
    ExpectSameAsDynamicCast<AheadUndeclared>(root, "AheadUndeclared");
    ExpectSameAsDynamicCast<AheadPlain>(root, "AheadPlain");
    const auto* other = root.GetComponent<IOther>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->other, 7);
}
