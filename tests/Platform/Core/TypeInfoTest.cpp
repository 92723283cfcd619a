/*
 * Checks the type descriptions that classes declare through macros: names, base chains, interfaces
 * and the members that can be bound. The small classes at the top form an inheritance chain with
 * interfaces joining at different levels, plus a pair that refer to each other. The tests query
 * the static descriptions, then use the bind table to set members on a live component. The last
 * test covers the identity of single objects.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Engine.h"

using namespace Platform;

namespace {
struct IMarker {
    PLATFORM_INTERFACE(IMarker)
};
struct IOther {
    PLATFORM_INTERFACE(IOther)
};
struct ISub : IMarker {
    PLATFORM_INTERFACE(ISub, IMarker)
};
class Service : public Object {
    PLATFORM_OBJECT(Service, Object)
};
class Base : public Component, public IMarker {
    PLATFORM_OBJECT(Base, Component, IMarker)
    Ref<Service> service;
    static void DeclareBinds(BindTable<Base>& t) { t.Add(&Base::service, "service"); }
};
class Derived : public Base, public IOther {
    PLATFORM_OBJECT(Derived, Base, IOther)
    Ref<Service> second;
    // A plain pointer that is filled only through SetThird, which shows that a binding can go
    // through a method as well as a Ref field.
    Service* viaSetter = nullptr;
    void SetThird(Service* s) { viaSetter = s; }
    static void DeclareBinds(BindTable<Derived>& t) {
        t.Add(&Derived::second, "second");
        t.AddSetter(&Derived::SetThird, "third");
    }
};
class Leaf : public Derived {
    PLATFORM_OBJECT(Leaf, Derived)
};
// Two components that bind each other.
class Popup;
class Point : public Component {
    PLATFORM_OBJECT(Point, Component)
    Ref<Popup> popup;
    // Only declared here, because Popup is still incomplete; the body follows once both classes
    // are defined.
    static void DeclareBinds(BindTable<Point>& t);
};
class Popup : public Component {
    PLATFORM_OBJECT(Popup, Component)
    Ref<Point> point;
    static void DeclareBinds(BindTable<Popup>& t) { t.Add(&Popup::point, "point"); }
};
void Point::DeclareBinds(BindTable<Point>& t) {
    t.Add(&Point::popup, "popup");
}
}  // namespace

TEST(TypeInfoTest, ClassesThatBindEachOtherResolveTheirMembers) {
    const auto& pointMembers = Point::StaticType().bindMembers();
    ASSERT_EQ(pointMembers.size(), 1u);
    // Each description refers to the other, so looking up one must not need the other to be
    // finished first.
    EXPECT_EQ(pointMembers[0].type, &Popup::StaticType());
    const auto& popupMembers = Popup::StaticType().bindMembers();
    ASSERT_EQ(popupMembers.size(), 1u);
    EXPECT_EQ(popupMembers[0].type, &Point::StaticType());
}

TEST(TypeInfoTest, NamesChainsAndInterfaces) {
    const TypeInfo& leaf = Leaf::StaticType();
    EXPECT_EQ(leaf.name(), "Leaf");
    EXPECT_EQ(leaf.base(), &Derived::StaticType());
    EXPECT_EQ(Derived::StaticType().base(), &Base::StaticType());
    EXPECT_TRUE(leaf.IsA(IMarker::StaticType()));
    EXPECT_TRUE(leaf.IsA(IOther::StaticType()));
    EXPECT_TRUE(leaf.IsA(Component::StaticType()));
    EXPECT_FALSE(Base::StaticType().IsA(IOther::StaticType()));
    EXPECT_TRUE(ISub::StaticType().IsA(IMarker::StaticType()));
    EXPECT_TRUE(ISub::StaticType().isInterface());

    // Walking up while the base still implements the marker stops at Base.
    const TypeInfo* key = &leaf;
    while (key->base() && key->base()->Implements(IMarker::StaticType())) key = key->base();
    EXPECT_EQ(key, &Base::StaticType());
}

TEST(TypeInfoTest, BindMembersIncludeBasesInDeclarationOrderAndSetThroughTheTable) {
    Engine engine;
    const auto& members = Leaf::StaticType().bindMembers();
    // Leaf declares no binds itself: "service" comes from Base, then "second" and "third" from
    // Derived.
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].name, "service");
    EXPECT_EQ(members[1].name, "second");
    EXPECT_EQ(members[2].name, "third");
    EXPECT_EQ(members[0].type, &Service::StaticType());

    SceneObject& o = SceneObject::Create("o");
    auto& leafComp = o.AddComponent<Leaf>();
    Service svc;
    // The caller treats fields and setters alike; each entry knows how to store the pointer.
    for (const auto& m : members) m.set(leafComp, &svc);
    EXPECT_EQ(leafComp.service.get(), &svc);
    EXPECT_EQ(leafComp.second.get(), &svc);
    EXPECT_EQ(leafComp.viaSetter, &svc);
    // Every component matches this query, and the Transform is found first, ahead of the added
    // Leaf.
    EXPECT_EQ(&o.GetComponent<Component>()->GetType(), &Transform::StaticType());
    // IMarker is a second base, so its address may differ from that of the component; the lookup
    // must return the adjusted pointer.
    EXPECT_EQ(o.GetComponent<IMarker>(), static_cast<IMarker*>(&leafComp));
}

TEST(TypeInfoTest, ObjectIdsAreNeverReused) {
    ObjectId first;
    {
        // The block ends this object before b is made, so b may get the same address but must not
        // get the same id.
        Service a;
        first = a.instanceId();
    }
    Service b;
    EXPECT_NE(first, b.instanceId());
    Ref<Service> r(b);
    EXPECT_EQ(r.id(), b.instanceId());
}
