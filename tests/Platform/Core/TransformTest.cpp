#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "Platform/Core/Engine.h"
#include "Platform/Math/Rotation.h"

using namespace Platform;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                          << b.y << "," << b.z;
}
}  // namespace

TEST(TransformTest, WorldPlacementComposesThroughParents) {
    Engine engine;
    SceneObject& parent = SceneObject::Create("parent");
    parent.transform().position({10.f, 0.f, 0.f});
    parent.transform().localEulerAngles({0.f, 90.f, 0.f});
    parent.transform().localScale(glm::vec3(2.f));
    SceneObject& child = SceneObject::CreateChild(parent, "child");
    child.transform().localPosition({0.f, 0.f, 1.f});

    // Turning 90 degrees about +Y takes +Z to +X.
    ExpectNear(child.transform().position(), {12.f, 0.f, 0.f});
    ExpectNear(child.transform().forward(), {1.f, 0.f, 0.f});
    ExpectNear(child.transform().lossyScale(), glm::vec3(2.f));

    child.SetParent(nullptr, true);
    ExpectNear(child.transform().position(), {12.f, 0.f, 0.f});
    ExpectNear(child.transform().localScale(), glm::vec3(2.f));
    child.SetParent(&parent, false);
    ExpectNear(child.transform().localPosition(), {12.f, 0.f, 0.f});
}

TEST(TransformTest, EulerAnglesRoundTripAndLookAt) {
    Engine engine;
    const glm::vec3 cases[] = {{10.f, 20.f, 30.f}, {0.f, 270.f, 0.f}, {300.f, 45.f, 5.f}};
    for (const auto& e : cases) ExpectNear(Math::EulerAngles(Math::Euler(e)), e);

    SceneObject& o = SceneObject::Create("o");
    o.transform().LookAt({0.f, 0.f, -5.f});
    ExpectNear(o.transform().forward(), {0.f, 0.f, -1.f});
    o.transform().LookAt({3.f, 0.f, 0.f});
    ExpectNear(o.transform().forward(), {1.f, 0.f, 0.f});
    ExpectNear(o.transform().up(), {0.f, 1.f, 0.f});
}

TEST(TransformTest, RectAnchoredPositionIsRelativeToTheAnchors) {
    Engine engine;
    SceneObject& canvas = SceneObject::Create("canvas", nullptr, true);
    canvas.rectTransform()->rootSize({200.f, 100.f});
    SceneObject& panel = SceneObject::CreateChild(canvas, "panel", true);
    RectTransform& rt = *panel.rectTransform();
    rt.anchorMin({1.f, 1.f});
    rt.anchorMax({1.f, 1.f});
    rt.anchoredPosition({-10.f, -5.f});
    // Top-right anchor of a 200x100 parent centred on its pivot: (100, 50).
    ExpectNear(rt.localPosition(), {90.f, 45.f, 0.f});
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(-10.f, -5.f));
    rt.anchorMin({0.f, 0.f});
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(-10.f, -5.f)) << "anchors move the rect, not the anchored position";
    EXPECT_EQ(rt.size(), glm::vec2(100.f, 100.f) + glm::vec2(200.f, 100.f));
}

TEST(TransformTest, SiblingIndexAndChildrenReadLive) {
    Engine engine;
    SceneObject& p = SceneObject::Create("p");
    SceneObject& a = SceneObject::CreateChild(p, "a");
    SceneObject& b = SceneObject::CreateChild(p, "b");
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    b.SetSiblingIndex(0);
    EXPECT_EQ(&p.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    EXPECT_THROW(p.SetParent(&a), std::invalid_argument);
    EXPECT_EQ(p.FindChild("a"), &a);
}
