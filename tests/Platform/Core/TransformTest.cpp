/*
 * Checks object placement in a scene: how local position, rotation and scale combine through
 * parents, how a rect element follows its anchors, and how sibling order and re-parenting behave.
 * World values are tested in two ways, against numbers worked out by hand and against a plain
 * recomposition up the parent chain that keeps no state between calls. The second way matters
 * where changes and reads alternate, because a value computed before a change above it must not be
 * returned after it. Each test constructs an Engine before it creates any scene object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "Platform/Core/Engine.h"
#include "Platform/Math/Rotation.h"

using namespace Platform;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}
}  // namespace

// The child's local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned to (2, 0, 0) and moved by the
// parent's 10, which gives x = 12. Scaling after the turn would give the same result here only
// because the scale is uniform.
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

    // With true, the world placement is kept and the local values are rewritten: without a parent,
    // the scale of 2 inherited before becomes the child's own.
    child.SetParent(nullptr, true);
    ExpectNear(child.transform().position(), {12.f, 0.f, 0.f});
    ExpectNear(child.transform().localScale(), glm::vec3(2.f));
    // With false, the local values are kept and the world placement changes. The 12 that was a
    // world position is now read as an offset in the parent's space.
    child.SetParent(&parent, false);
    ExpectNear(child.transform().localPosition(), {12.f, 0.f, 0.f});
}

TEST(TransformTest, EulerAnglesRoundTripAndLookAt) {
    Engine engine;
    // Euler angles are not unique, so these cases stay in the form that reading back yields: 0 to
    // 360, with a pitch less than 90 degrees from level. The pitch of 300 is -60, and it returns
    // as 300.
    const glm::vec3 cases[] = {{10.f, 20.f, 30.f}, {0.f, 270.f, 0.f}, {300.f, 45.f, 5.f}};
    for (const auto& e : cases) ExpectNear(Math::EulerAngles(Math::Euler(e)), e);

    SceneObject& o = SceneObject::Create("o");
    // LookAt takes a point, not a direction. The object sits at the origin, so the expected
    // forward is just the point scaled to length 1. This first target lies exactly opposite the
    // initial forward.
    o.transform().LookAt({0.f, 0.f, -5.f});
    ExpectNear(o.transform().forward(), {0.f, 0.f, -1.f});
    o.transform().LookAt({3.f, 0.f, 0.f});
    ExpectNear(o.transform().forward(), {1.f, 0.f, 0.f});
    ExpectNear(o.transform().up(), {0.f, 1.f, 0.f});
}

// Both anchors first sit on one corner of the parent, so the anchored position is an offset from
// that corner: (100, 50) + (-10, -5) = (90, 45).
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
    // Moving only the lower anchor spreads the anchors over the whole 200x100 parent. The size
    // becomes that span plus the element's own 100x100, so 300x200.
    rt.anchorMin({0.f, 0.f});
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(-10.f, -5.f))
        << "anchors move the rect, not the anchored position";
    EXPECT_EQ(rt.size(), glm::vec2(100.f, 100.f) + glm::vec2(200.f, 100.f));
}

TEST(TransformTest, SiblingIndexAndChildrenReadLive) {
    Engine engine;
    SceneObject& p = SceneObject::Create("p");
    SceneObject& a = SceneObject::CreateChild(p, "a");
    SceneObject& b = SceneObject::CreateChild(p, "b");
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    // Moving b to the front shifts a from index 0 to 1; no index is stored by the test, so each
    // call must reflect the new order.
    b.SetSiblingIndex(0);
    EXPECT_EQ(&p.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    // Putting p under its own child would close a loop, and a walk up the parents would never end.
    // The refusal must leave the tree as it was, which the lookup of a afterwards confirms.
    EXPECT_THROW(p.SetParent(&a), std::invalid_argument);
    EXPECT_EQ(p.FindChild("a"), &a);
}

namespace {
// The world placement composed up the chain from the local placements on every call: what the
// cached values must agree with.
glm::mat4 ComposedMatrix(const Transform& t) {
    // Scale applies first, then rotation, then translation, since the rightmost factor acts on the
    // point first.
    const glm::mat4 local = glm::translate(glm::mat4(1.f), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.f), t.localScale());
    return t.parent() ? ComposedMatrix(*t.parent()) * local : local;
}
// The product is normalised at every level below the root, not once at the end. Some tests compare
// this result with exact equality, so a different order of rounding steps here would make them
// fail.
glm::quat ComposedRotation(const Transform& t) {
    return t.parent() ? glm::normalize(ComposedRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}
// Scales multiply component by component and ignore the rotations between levels. Under turned,
// unevenly scaled parents the matrix also holds shear, which three numbers cannot express, so the
// scale is checked apart from the matrix.
glm::vec3 ComposedScale(const Transform& t) {
    return t.parent() ? ComposedScale(*t.parent()) * t.localScale() : t.localScale();
}

::testing::AssertionResult MatchesComposed(const Transform& t) {
    const glm::mat4 m = ComposedMatrix(t);
    // The tolerance is absolute up to 1 and relative beyond it: an expected 0.5 allows a
    // difference of 0.0001, an expected 50 allows 0.005. A NaN fails the comparison and so counts
    // as a mismatch.
    const auto close = [](float a, float b) { return std::abs(a - b) <= 1e-4f * std::max(1.f, std::abs(b)); };
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (!close(t.localToWorldMatrix()[c][r], m[c][r])) {
                return ::testing::AssertionFailure()
                       << t.sceneObject().name() << ": matrix [" << c << "][" << r << "] "
                       << t.localToWorldMatrix()[c][r] << " vs " << m[c][r];
            }
        }
    }
    const glm::vec3 p(m[3]);
    const glm::vec3 s = ComposedScale(t);
    const glm::quat q = ComposedRotation(t);
    // The translation plus the matrix's first column is the world image of local (1, 0, 0).
    // Sending it back must give exactly that point, which tests the inverse without composing a
    // second matrix.
    const glm::vec3 back = t.InverseTransformPoint(p + glm::vec3(m[0]));
    for (int i = 0; i < 3; ++i) {
        if (!close(t.position()[i], p[i]) || !close(t.lossyScale()[i], s[i])) {
            return ::testing::AssertionFailure() << t.sceneObject().name() << ": position or scale " << i;
        }
        if (!close(back[i], i == 0 ? 1.f : 0.f)) {
            return ::testing::AssertionFailure()
                   << t.sceneObject().name() << ": inverse " << i << " " << back[i];
        }
    }
    // q and -q are the same turn, hence the absolute value. The test is written as a negated
    // "greater than" so that a NaN is reported as a failure too.
    if (!(std::abs(glm::dot(t.rotation(), q)) > 1.f - 1e-5f)) {
        return ::testing::AssertionFailure() << t.sceneObject().name() << ": rotation";
    }
    return ::testing::AssertionSuccess();
}

// root > a > b > c > d > e > f (depth 7), with a side branch a > s > t.
struct Chain {
    // The list holds root at 0, a to f at 1 to 6, s at 7 and t at 8, so all[1] is the parent of
    // the side branch. Each object gets a different, uneven placement from its index: c, at 3, has
    // position (1, 1.5, -0.25), angles (13, 60, 5) and scale (1.1, 0.9, 1.15). A missing or
    // doubled level therefore shows in the result.
    Chain() {
        SceneObject* parent = &SceneObject::Create("root");
        all.push_back(parent);
        for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
            parent = &SceneObject::CreateChild(*parent, name);
            all.push_back(parent);
        }
        all.push_back(&SceneObject::CreateChild(*all[1], "s"));
        all.push_back(&SceneObject::CreateChild(*all.back(), "t"));
        for (std::size_t i = 0; i < all.size(); ++i) {
            const float f = static_cast<float>(i);
            all[i]->transform().localPosition({1.f, 0.5f * f, -0.25f});
            all[i]->transform().localEulerAngles({10.f + f, 20.f * f, 5.f});
            all[i]->transform().localScale({1.1f, 0.9f, 1.f + 0.05f * f});
        }
    }
    // Looks an object up by name in creation order. An unknown name throws, so a typing error in a
    // test cannot pass unnoticed.
    Transform& operator[](const char* name) const {
        for (SceneObject* o : all) {
            if (o->name() == name) return o->transform();
        }
        throw std::out_of_range(name);
    }
    // Plain pointers: the chain does not destroy the objects it lists.
    std::vector<SceneObject*> all;
};
}  // namespace

TEST(TransformTest, CachedWorldPlacementFollowsEveryChangeAboveIt) {
    Engine engine;
    Chain c;
    // Reading every object first means that the changes below meet values already computed, not
    // ones still waiting for their first read.
    for (SceneObject* o : c.all) ASSERT_TRUE(MatchesComposed(o->transform()));

    // Reading a middle object refreshes the chain above it only; a later move above must still
    // reach the deeper objects that were never read since, and those read in between.
    c["root"].localPosition({3.f, 0.f, 0.f});
    ASSERT_TRUE(MatchesComposed(c["c"]));
    // c was read just before this change and f and t were not, so the checks below cover both
    // kinds of descendant, on the main chain and on the side branch.
    c["a"].localEulerAngles({0.f, 45.f, 0.f});
    EXPECT_TRUE(MatchesComposed(c["f"]));
    EXPECT_TRUE(MatchesComposed(c["c"]));
    EXPECT_TRUE(MatchesComposed(c["t"]));

    // World-space writes use the parent's current inverse.
    c["b"].localScale({2.f, 2.f, 2.f});
    // The scale of b changed just above and nothing has been read since. Converting this world
    // position to a local one with d's earlier inverse would put e in the wrong place.
    c["e"].position({7.f, -1.f, 2.f});
    EXPECT_TRUE(MatchesComposed(c["e"]));
    ExpectNear(c["e"].position(), {7.f, -1.f, 2.f});
    // The step is along the world's Y although d is turned, and e follows its parent by the same
    // amount: y goes from -1 to 0.
    c["d"].Translate({0.f, 1.f, 0.f});
    ExpectNear(c["e"].position(), {7.f, 0.f, 2.f});
    const glm::quat turn = Math::Euler({0.f, 90.f, 30.f});
    c["f"].rotation(turn);
    EXPECT_GT(std::abs(glm::dot(c["f"].rotation(), turn)), 1.f - 1e-5f);

    // Re-parenting moves the subtree under its new parent (or keeps its world placement).
    const glm::vec3 before = c["d"].position();
    c["d"].SetParent(&c["t"], true);
    // Only the position is compared with its earlier value. Under turned, uneven scales, a
    // position, rotation and scale cannot in general reproduce the former matrix.
    ExpectNear(c["d"].position(), before);
    EXPECT_TRUE(MatchesComposed(c["e"]));
    c["t"].localPosition({0.f, 0.f, 9.f});
    EXPECT_TRUE(MatchesComposed(c["f"]));
    c["d"].SetParent(&c["b"], false);
    EXPECT_TRUE(MatchesComposed(c["f"]));
    c["d"].SetParent(nullptr, false);
    EXPECT_TRUE(MatchesComposed(c["f"]));
    ExpectNear(c["d"].position(), c["d"].localPosition());
}

TEST(TransformTest, CachedWorldPlacementSurvivesInterleavedChanges) {
    Engine engine;
    Chain c;
    // The fixed seed repeats the same sequence on each run of one build, so the step number in a
    // failure message leads back to the failing state.
    std::mt19937 rng(7);
    const auto pick = [&] {
        return c.all[std::uniform_int_distribution<std::size_t>(0, c.all.size() - 1)(rng)];
    };
    const auto value = [&] { return std::uniform_real_distribution<float>(-2.f, 2.f)(rng); };
    for (int step = 0; step < 3000; ++step) {
        SceneObject& o = *pick();
        Transform& t = o.transform();
        // Values 8 and 9 both reach the default, so about one step in five makes a full check and
        // several changes can pile up between checks.
        switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
            case 0:
                t.localPosition({value(), value(), value()});
                break;
            case 1:
                t.localEulerAngles({30.f * value(), 90.f * value(), 10.f * value()});
                break;
            case 2:
                // The factors stay between 0.6 and 1.4, never zero, so the matrix keeps an inverse
                // for the world-space writes and the check.
                t.localScale({1.f + 0.2f * value(), 1.f + 0.2f * value(), 1.f});
                break;
            case 3:
                t.position({value(), value(), value()});
                break;
            case 4:
                t.rotation(Math::Euler({10.f * value(), 90.f * value(), 0.f}));
                break;
            case 5: {
                SceneObject& to = *pick();
                // An object cannot go under itself or its own descendant, so such picks are
                // skipped. Values run from -2 to 2: about one move in eight drops the parent, and
                // half of them keep the world placement.
                if (&to != &o && !to.IsChildOf(o)) o.SetParent(value() > 1.5f ? nullptr : &to, value() > 0.f);
                break;
            }
            case 6:
                // A pose: sometimes a translation alone, which must leave the rotations below valid.
                t.SetLocalPlacement(
                    {value(), value(), value()},
                    value() > 0.f ? t.localRotation() : Math::Euler({5.f * value(), 90.f * value(), 0.f}),
                    value() > 0.f ? t.localScale() : glm::vec3(1.f + 0.1f * value()));
                break;
            case 7:
                // The rotation alone, read while the placement may be stale (and the other way round).
                ASSERT_EQ(t.rotation(), ComposedRotation(t)) << "step " << step;
                break;
            default:
                ASSERT_TRUE(MatchesComposed(t)) << "step " << step;
        }
    }
    for (SceneObject* o : c.all) EXPECT_TRUE(MatchesComposed(o->transform()));
}

TEST(TransformTest, AMoverRereadEveryFrameKeepsItsPartsFollowing) {
    // The pattern of a walker: the root moves and is read every frame, its parts are read only
    // now and then (a matrix alone, as picking does, or a rotation alone).
    Engine engine;
    Chain c;
    // The three periods differ, so f, t and e are read after gaps of several frames: f at 0, 3, 6,
    // 9, t at 1, 5, 9, and e at 2 and 7.
    for (int frame = 0; frame < 12; ++frame) {
        const float f = static_cast<float>(frame);
        c["a"].position({f, 0.f, 1.f});
        c["a"].rotation(Math::Euler({0.f, 30.f * f, 0.f}));
        ASSERT_TRUE(MatchesComposed(c["a"])) << "frame " << frame;
        if (frame % 3 == 0) {
            const glm::mat4 m = c["f"].localToWorldMatrix();
            // Exact equality, unlike the tolerance in MatchesComposed: the matrix must come from
            // the same operations in the same order as the recomposition.
            ASSERT_EQ(m, ComposedMatrix(c["f"])) << "frame " << frame;
        }
        if (frame % 4 == 1) {
            const glm::quat q = c["t"].rotation();
            ASSERT_EQ(q, ComposedRotation(c["t"])) << "frame " << frame;
        }
        if (frame % 5 == 2) ASSERT_TRUE(MatchesComposed(c["e"])) << "frame " << frame;
    }
}

TEST(TransformTest, RectPlacementChangesMoveTheElementInTheWorld) {
    Engine engine;
    SceneObject& canvas = SceneObject::Create("canvas", nullptr, true);
    canvas.rectTransform()->rootSize({200.f, 100.f});
    canvas.transform().position({10.f, 0.f, 0.f});
    SceneObject& panel = SceneObject::CreateChild(canvas, "panel", true);
    SceneObject& label = SceneObject::CreateChild(panel, "label", true);
    RectTransform& rt = *panel.rectTransform();
    // This read happens before any change to the panel, so the later expectations fail if a rect
    // change does not reach values already computed for a child.
    ExpectNear(label.transform().position(), {10.f, 0.f, 0.f});
    rt.anchoredPosition({5.f, 0.f});
    ExpectNear(label.transform().position(), {15.f, 0.f, 0.f});
    rt.anchorMin({1.f, 0.5f});
    rt.anchorMax({1.f, 0.5f});
    // The anchored position now counts from the right edge.
    ExpectNear(label.transform().position(), {115.f, 0.f, 0.f});
    rt.pivot({0.f, 0.5f});
    // The pivot keeps the anchored position.
    ExpectNear(label.transform().position(), {115.f, 0.f, 0.f});
    // The canvas's own offset of 10 is not scaled, but the 105 units between it and the label are:
    // 10 + 2 * 105 = 220.
    canvas.transform().localScale(glm::vec3(2.f));
    ExpectNear(label.transform().position(), {220.f, 0.f, 0.f});
}
