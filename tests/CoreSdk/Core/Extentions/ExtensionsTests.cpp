/*
 * Checks the helpers for searching, drawing from and ordering sequences, for vector ranges and for
 * switching scene objects on and off. Tests that draw repeatedly seed the generator first, which
 * makes the sequence repeatable, and 200 draws are plenty to meet each of three values. Tests with
 * scene objects keep an Engine alive from before the first object to the end of the test.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "CoreSdk/Core/Extentions/IEnumerableExtensions.h"
#include "CoreSdk/Core/Extentions/SceneObjectExtensions.h"
#include "CoreSdk/Core/Extentions/VectorExtensions.h"
#include "Platform/Core/Engine.h"
#include "Platform/Math/Random.h"

using namespace Marvek::Core::Extentions;

namespace {

class Marker : public Platform::Component {
    PLATFORM_OBJECT(Marker, Platform::Component)
};

// Distance is a property of the scene object's transform, so each marker gets an object of its
// own.
Marker& MarkerAt(const char* name, glm::vec3 position) {
    auto& o = Platform::SceneObject::Create(name);
    o.transform().position(position);
    return o.AddComponent<Marker>();
}

}  // namespace

TEST(IEnumerableExtensions, HasAndRandom) {
    const std::vector<int> values{1, 4, 9};
    EXPECT_TRUE(IEnumerableExtensions::Has(values, [](int v) { return v > 3; }));
    int found = -1;
    // The overload with an output argument yields the first match in order, 4 and not 9.
    EXPECT_TRUE(IEnumerableExtensions::Has(
        values, [](int v) { return v > 3; }, found));
    EXPECT_EQ(found, 4);
    EXPECT_FALSE(IEnumerableExtensions::Has(
        values, [](int v) { return v > 9; }, found));
    // A failed search resets the output to the default value instead of leaving the earlier 4 in
    // it.
    EXPECT_EQ(found, 0);

    // Drawing from an empty sequence yields the default value, which is null for pointers.
    EXPECT_EQ(IEnumerableExtensions::Random(std::vector<const int*>{}), nullptr);
    EXPECT_EQ(IEnumerableExtensions::Random(std::vector<int>{7}), 7);
    Platform::Math::Random::InitState(11);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(IEnumerableExtensions::Random(values));
    EXPECT_EQ(drawn, (std::set<int>{1, 4, 9}));
}

TEST(VectorExtensions, RangesIncludeBothBoundsInEitherOrder) {
    Platform::Math::Random::InitState(5);
    std::set<int> ints;
    // The bounds are given as 5 and 3, high before low, and both ends must still turn up among the
    // draws.
    for (int i = 0; i < 200; ++i) ints.insert(VectorExtensions::Random(glm::ivec2(5, 3)));
    EXPECT_EQ(ints, (std::set<int>{3, 4, 5}));
    for (int i = 0; i < 200; ++i) {
        const float f = VectorExtensions::Random(glm::vec2(2.f, -1.f));
        EXPECT_GE(f, -1.f);
        EXPECT_LE(f, 2.f);
    }
    EXPECT_FLOAT_EQ(VectorExtensions::Random(glm::vec2(4.f, 4.f)), 4.f);
    EXPECT_FLOAT_EQ(VectorExtensions::Min(glm::vec2(3.f, -2.f)), -2.f);
    EXPECT_FLOAT_EQ(VectorExtensions::Max(glm::vec2(3.f, -2.f)), 3.f);
    // The positive component becomes 0, while the zero and the negative one both become 1.
    EXPECT_EQ(VectorExtensions::NormalizeInvert(glm::vec3(2.f, 0.f, -1.f)), glm::vec3(0.f, 1.f, 1.f));
    EXPECT_EQ(VectorExtensions::OnlyY(glm::vec3(1.f, 2.f, 3.f)), glm::vec3(0.f, 2.f, 0.f));
}

TEST(IEnumerableExtensions, OrderByDistanceIsStableAndPutsMissingLast) {
    Platform::Engine engine;
    Marker& far = MarkerAt("far", {10.f, 0.f, 0.f});
    Marker& nearA = MarkerAt("nearA", {0.f, 0.f, 2.f});
    Marker& nearB = MarkerAt("nearB", {0.f, 2.f, 0.f});
    Marker& gone = MarkerAt("gone", {0.f, 0.f, 0.f});
    // nearA and nearB are both 2 away from the origin, so their order in the result shows whether
    // ties keep the input order.
    std::vector<Platform::Ref<Marker>> list{Platform::Ref<Marker>(far), Platform::Ref<Marker>(gone),
                                            Platform::Ref<Marker>(nearA), Platform::Ref<Marker>(nearB)};
    // This marker stands at the origin and would come first by distance. Once destroyed it has to
    // move to the end, yet it is kept, so four entries remain.
    gone.sceneObject().Destroy();
    engine.Step();
    const auto ordered = IEnumerableExtensions::OrderByDistance(list, glm::vec3(0.f));
    ASSERT_EQ(ordered.size(), 4u);
    EXPECT_EQ(ordered[0].get(), &nearA);
    EXPECT_EQ(ordered[1].get(), &nearB);
    EXPECT_EQ(ordered[2].get(), &far);
    EXPECT_TRUE(ordered[3].destroyed());

    std::vector<Marker*> raw{&far, &nearB};
    EXPECT_EQ(IEnumerableExtensions::OrderByDistance(raw, glm::vec3(0.f)).front(), &nearB);
}

TEST(SceneObjectExtensions, SetActiveStopsAtTheFirstMissingEntry) {
    Platform::Engine engine;
    auto& a = Platform::SceneObject::Create("a");
    auto& b = Platform::SceneObject::Create("b");
    std::vector<Platform::SceneObject*> objects{&a, nullptr, &b};
    // The null entry ends the loop, so b after it is never reached and stays on.
    SceneObjectExtensions::SetActive(objects, false);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());

    Marker& m = b.AddComponent<Marker>();
    std::vector<Platform::Ref<Marker>> components{Platform::Ref<Marker>(m)};
    // For components it is the owning scene object that gets switched.
    SceneObjectExtensions::SetActive(components, false);
    EXPECT_FALSE(b.activeSelf());
}
