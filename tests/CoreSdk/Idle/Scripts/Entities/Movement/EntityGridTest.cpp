#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "CoreSdk/Idle/Scripts/Entities/Movement/EntityGrid.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"

using CoreSdk::Idle::Scripts::Entities::Movement::EntityGrid;
using Platform::Ref;
using Platform::SceneObject;
using Platform::Transform;

namespace {

using Entry = Ref<Transform>;

// Entries are transforms; those listed in `unusable` fail the usability test.
class TransformGrid : public EntityGrid<Entry> {
public:
    std::set<const Transform*> unusable;

protected:
    bool CanBeUsed(const Entry& e) const override { return !unusable.count(e.get()); }
    Transform* GetTransform(const Entry& e) const override { return e.get(); }
};

float Ground(const glm::vec3& a, const glm::vec3& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
}

class EntityGridTest : public ::testing::Test {
protected:
    Entry At(const glm::vec3& p) {
        SceneObject& o = engine.Build("entry", [](SceneObject&) {});
        o.transform().position(p);
        return Entry(&o.transform());
    }
    std::vector<Entry> RandomEntries(int count, unsigned seed, float extent) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> d(-extent, extent);
        std::uniform_real_distribution<float> h(-3.f, 3.f);
        std::vector<Entry> out;
        for (int i = 0; i < count; ++i) out.push_back(At({d(rng), h(rng), d(rng)}));
        return out;
    }

    Platform::Engine engine;
    TransformGrid grid;
};

TEST_F(EntityGridTest, CellsFloorNegativeCoordinatesAndIgnoreHeight) {
    struct Case {
        glm::vec3 p;
        int x;
        int z;
    };
    for (const Case& c : {Case{{0.5f, 9.f, 0.5f}, 0, 0}, Case{{-0.5f, 0.f, -0.01f}, -1, -1},
                          Case{{-1.f, -4.f, 2.f}, -1, 2}, Case{{3.99f, 0.f, -3.01f}, 3, -4}}) {
        const auto cell = grid.GetCell(c.p);
        EXPECT_EQ(cell.x, c.x) << c.p.x;
        EXPECT_EQ(cell.z, c.z) << c.p.z;
    }
    TransformGrid coarse;
    EntityGrid<Entry>& base = coarse;
    EXPECT_EQ(base.cellSize(), 1.f);
}

// The queries against a brute-force scan of the same rule over random points: the nearest usable
// entry of the surrounding block, or the global nearest when that block has none; every entry
// within a radius; every entry inside a cone.
TEST_F(EntityGridTest, QueriesAgreeWithABruteForceScanOnRandomPoints) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // Sparse enough that some blocks are empty and the wide search runs.
        const std::vector<Entry> entries = RandomEntries(120, seed, seed == 3u ? 40.f : 8.f);
        std::mt19937 rng(seed * 7u);
        std::uniform_int_distribution<std::size_t> pick(0, entries.size() - 1);
        grid.unusable.clear();
        for (int i = 0; i < 20; ++i) grid.unusable.insert(entries[pick(rng)].get());
        grid.UpdateGrid(entries);
        std::set<const Transform*> rejected;
        for (std::size_t i = 0; i < entries.size(); i += 3) rejected.insert(entries[i].get());

        std::uniform_real_distribution<float> range(0.f, 4.f);
        std::uniform_real_distribution<float> angle(0.f, 180.f);
        std::uniform_real_distribution<float> yaw(0.f, 360.f);
        std::vector<Entry> result;
        int wide = 0;
        for (int q = 0; q < 60; ++q) {
            Transform& from = *entries[pick(rng)];
            const glm::vec3 p = from.position();
            const auto c = grid.GetCell(p);
            // Nearest, with a condition that rejects every third entry.
            auto condition = [&](const Entry& e) { return !rejected.count(e.get()); };
            float blockBest = std::numeric_limits<float>::max();
            float allBest = std::numeric_limits<float>::max();
            for (const Entry& e : entries) {
                if (e.get() == &from || grid.unusable.count(e.get()) || !condition(e)) continue;
                const float d = Ground(e->position(), p);
                allBest = std::min(allBest, d);
                const auto ec = grid.GetCell(e->position());
                if (std::abs(ec.x - c.x) <= 1 && std::abs(ec.z - c.z) <= 1)
                    blockBest = std::min(blockBest, d);
            }
            const Entry* nearest = grid.GetNearestTarget(from, condition);
            const float expected = blockBest < std::numeric_limits<float>::max() ? blockBest : allBest;
            if (blockBest == std::numeric_limits<float>::max()) ++wide;
            if (expected == std::numeric_limits<float>::max()) {
                EXPECT_EQ(nearest, nullptr);
            } else {
                ASSERT_NE(nearest, nullptr);
                EXPECT_EQ(Ground((*nearest)->position(), p), expected);
            }

            // Radius around a point between entries.
            const float r = range(rng);
            const glm::vec3 point = p + glm::vec3(0.3f, 5.f, -0.2f);
            grid.GetInRange(r, point, result);
            std::set<const Transform*> got;
            for (const Entry& e : result) got.insert(e.get());
            std::set<const Transform*> want;
            for (const Entry& e : entries) {
                if (Ground(e->position(), point) <= r * r) want.insert(e.get());
            }
            EXPECT_EQ(got, want) << "radius " << r;
            EXPECT_EQ(result.size(), got.size()) << "no entry twice";

            // Cone ahead of a turned transform, its origin shifted forward.
            from.eulerAngles({0.f, yaw(rng), 0.f});
            const float a = angle(rng);
            const float shift = q % 2 ? 0.25f : 0.f;
            grid.GetInRange(r, from, a, shift, result);
            got.clear();
            for (const Entry& e : result) got.insert(e.get());
            want.clear();
            const glm::vec3 f = from.forward();
            const glm::vec3 origin = from.position() + f * shift;
            for (const Entry& e : entries) {
                if (e.get() == &from) continue;
                const glm::vec2 v(e->position().x - origin.x, e->position().z - origin.z);
                if (glm::dot(v, v) > r * r) continue;
                const float len = glm::length(v);
                const float deviation =
                    len == 0.f ? 0.f
                               : glm::degrees(std::acos(std::clamp(
                                     glm::dot(glm::vec2(f.x, f.z), v) / (glm::length(f) * len), -1.f, 1.f)));
                if (deviation <= a) want.insert(e.get());
            }
            EXPECT_EQ(got, want) << "cone " << r << " / " << a;
        }
        if (seed == 3u) {
            EXPECT_GT(wide, 0) << "the sparse field exercises the wide search";
        }
    }
}

// A field the entries fill is indexed by a table of cells, a sparse one is searched: both give
// the same entries in the same order. One far-away entry turns the same crowd into a sparse field.
TEST_F(EntityGridTest, AFilledFieldAndASparseOneVisitTheSameEntriesInTheSameOrder) {
    std::vector<Entry> crowd = RandomEntries(200, 11u, 6.f);
    // Equal positions in one cell: their order is the rebuild order.
    for (int i = 0; i < 3; ++i) crowd.push_back(At({0.25f, 0.f, 0.25f}));
    std::vector<Entry> withOutlier = crowd;
    withOutlier.push_back(At({4000.f, 0.f, -4000.f}));
    TransformGrid sparse;
    grid.UpdateGrid(crowd);
    sparse.UpdateGrid(withOutlier);
    std::vector<Entry> a;
    std::vector<Entry> b;
    for (std::size_t i = 0; i < crowd.size(); i += 7) {
        SCOPED_TRACE(i);
        const Transform& from = *crowd[i];
        const Entry* x = grid.GetNearestTarget(from);
        const Entry* y = sparse.GetNearestTarget(from);
        ASSERT_TRUE(x && y);
        EXPECT_EQ(*x, *y);
        for (const float r : {0.f, 0.9f, 2.5f, 20.f}) {
            grid.GetInRange(r, from.position(), a);
            sparse.GetInRange(r, from.position(), b);
            EXPECT_EQ(a, b) << "radius " << r;
            grid.GetInRange(r, from, 90.f, 0.f, a);
            sparse.GetInRange(r, from, 90.f, 0.f, b);
            EXPECT_EQ(a, b) << "cone " << r;
        }
    }
    grid.GetInRange(0.1f, glm::vec3(0.25f, 0.f, 0.25f), a);
    ASSERT_GE(a.size(), 3u);
    EXPECT_EQ(std::vector<Entry>(a.end() - 3, a.end()), std::vector<Entry>(crowd.end() - 3, crowd.end()));
}

// A grid rebuilt over and over answers as one built once from the last list: nothing of an
// earlier rebuild (a larger crowd, another box of cells, a sparse field) is left in its cells.
TEST_F(EntityGridTest, ARebuiltGridAnswersAsAFreshOne) {
    const std::vector<Entry> last = RandomEntries(60, 5u, 3.f);
    std::vector<Entry> sparse = RandomEntries(40, 6u, 5.f);
    sparse.push_back(At({900.f, 0.f, 900.f}));
    for (const std::vector<Entry>& before :
         {RandomEntries(300, 3u, 8.f), sparse, RandomEntries(20, 4u, 1.f)}) {
        grid.UpdateGrid(before);
        grid.UpdateGrid(last);
        // The same list written over the earlier one in place, shorter or longer.
        TransformGrid inPlace;
        inPlace.UpdateGrid(before);
        inPlace.UpdateGridInPlace([&](std::vector<Entry>& list) {
            EXPECT_EQ(list, before) << "the fill is handed the last rebuild's list";
            list.resize(last.size());
            std::copy(last.begin(), last.end(), list.begin());
        });
        EXPECT_EQ(inPlace.characters(), last);
        TransformGrid fresh;
        fresh.UpdateGrid(last);
        std::vector<Entry> a;
        std::vector<Entry> b;
        std::vector<Entry> c;
        for (const Entry& e : last) {
            const Entry* x = grid.GetNearestTarget(*e);
            const Entry* y = fresh.GetNearestTarget(*e);
            const Entry* z = inPlace.GetNearestTarget(*e);
            ASSERT_TRUE(x && y && z);
            EXPECT_EQ(*x, *y);
            EXPECT_EQ(*z, *y);
            grid.GetInRange(1.5f, e->position(), a);
            fresh.GetInRange(1.5f, e->position(), b);
            inPlace.GetInRange(1.5f, e->position(), c);
            EXPECT_EQ(a, b);
            EXPECT_EQ(c, b);
        }
    }
}

TEST_F(EntityGridTest, NearestPrefersTheBlockAndTheFirstOfEquals) {
    const Entry from = At({0.5f, 0.f, 0.5f});
    // Equally near, in cells (-1,0) and (1,0): dx runs from -1, so the left one is met first.
    const Entry right = At({1.5f, 0.f, 0.5f});
    const Entry left = At({-0.5f, 0.f, 0.5f});
    grid.UpdateGrid(std::vector<Entry>{from, right, left});
    EXPECT_EQ(*grid.GetNearestTarget(*from), left);
    EXPECT_EQ(grid.GetNearestTarget(*left, [&](const Entry& e) { return e == left; }), nullptr)
        << "a query never returns its own transform";

    // Only usable entries count: with the block's entries unusable the wide search runs and
    // finds the far one.
    const Entry far = At({5.5f, 0.f, 0.5f});
    grid.UpdateGrid(std::vector<Entry>{from, right, left, far});
    grid.unusable = {right.get(), left.get()};
    EXPECT_EQ(*grid.GetNearestTarget(*from), far);

    // The condition rejects everything in the block and elsewhere: nothing.
    EXPECT_EQ(grid.GetNearestTarget(*from, [](const Entry&) { return false; }), nullptr);
}

TEST_F(EntityGridTest, TheBlockWinsOverANearerEntryOutsideIt) {
    // From the far corner of cell (0,0): an entry in cell (2,0) at 1.02 lies outside the block, one
    // in cell (-1,-1) at about 1.4 inside it. The block's entry wins.
    const Entry from = At({0.99f, 0.f, 0.99f});
    const Entry outside = At({2.01f, 0.f, 0.99f});
    const Entry inside = At({-0.01f, 0.f, -0.01f});
    grid.UpdateGrid(std::vector<Entry>{from, outside, inside});
    EXPECT_EQ(*grid.GetNearestTarget(*from), inside);
}

TEST_F(EntityGridTest, RangeAndConeEdges) {
    const Entry self = At({0.f, 0.f, 0.f});      // facing +Z
    const Entry ahead = At({0.f, 7.f, 2.f});     // exactly at range 2, height ignored
    const Entry diagonal = At({1.f, 0.f, 1.f});  // 45 degrees
    const Entry side = At({1.5f, 0.f, 0.f});     // 90 degrees
    const Entry behind = At({0.f, 0.f, -1.f});
    const std::vector<Entry> all{self, ahead, diagonal, side, behind};
    grid.UpdateGrid(all);
    std::vector<Entry> result;

    grid.GetInRange(2.f, self->position(), result);
    EXPECT_EQ(result.size(), 5u) << "the radius query excludes nothing, the edge included";
    grid.GetInRange(-1.f, self->position(), result);
    EXPECT_TRUE(result.empty());

    grid.GetInRange(2.f, *self, 45.f, 0.f, result);
    std::set<const Transform*> cone;
    for (const Entry& e : result) cone.insert(e.get());
    EXPECT_EQ(cone, (std::set<const Transform*>{ahead.get(), diagonal.get()}));

    // An entry at the origin is inside for any angle >= 0.
    EXPECT_TRUE(grid.InRangeAndAngle(self, {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 1.f, 0.f));
    EXPECT_FALSE(grid.InRangeAndAngle(diagonal, {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 2.f, 44.9f));
    // A tilted forward vector counts with its height: straight ahead then deviates by 45 degrees.
    const glm::vec3 tilted = glm::normalize(glm::vec3(0.f, 1.f, 1.f));
    EXPECT_FALSE(grid.InRangeAndAngle(ahead, {0.f, 0.f, 0.f}, tilted, 2.f, 44.f));
    EXPECT_TRUE(grid.InRangeAndAngle(ahead, {0.f, 0.f, 0.f}, tilted, 2.f, 46.f));

    // The cone query's origin moves along the forward vector.
    grid.GetInRange(1.f, *self, 10.f, 1.5f, result);
    EXPECT_EQ(result, std::vector<Entry>{ahead});

    const Entry* first = grid.GetFirstInRange(
        2.f, *self, [&](const Entry& e) { return e != ahead; }, 45.f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, diagonal);
}

TEST_F(EntityGridTest, RebuildSkipsDestroyedEntriesAndQueriesNestSafely) {
    std::vector<Entry> entries = RandomEntries(30, 9u, 3.f);
    SceneObject& doomed = entries[4]->sceneObject();
    engine.DestroyImmediate(doomed);
    grid.UpdateGrid(entries);
    EXPECT_EQ(grid.characters().size(), 30u) << "the copy keeps the list as given";

    std::vector<Entry> outer;
    std::vector<Entry> inner;
    grid.GetInRange(10.f, glm::vec3(0.f), outer);
    EXPECT_EQ(outer.size(), 29u);
    const std::vector<Entry> before = outer;
    for (const Entry& e : outer) {
        // A query from inside the walk over another query's result leaves that result alone.
        grid.GetInRange(1.f, e->position(), inner);
        EXPECT_FALSE(inner.empty());
    }
    EXPECT_EQ(outer, before);

    // An entry destroyed after the rebuild is passed over by the queries.
    engine.DestroyImmediate(entries[0]->sceneObject());
    grid.GetInRange(10.f, glm::vec3(0.f), outer);
    EXPECT_EQ(outer.size(), 28u);

    TransformGrid empty;
    EXPECT_EQ(empty.GetNearestTarget(*entries[1]), nullptr);
    empty.GetInRange(5.f, glm::vec3(0.f), outer);
    EXPECT_TRUE(outer.empty());
}

// The nearest query's rule written as plainly as possible over positions recorded at the
// rebuild: the block of the rebuild's cells first (cells dx, then dz, each in list order), else
// the whole list in order; distances from where everything stands now, the first of equals.
const Entry* PlainNearest(const TransformGrid& grid, const std::vector<glm::vec3>& filedAt,
                          const Transform& from, const std::function<bool(const Entry&)>& condition) {
    const std::vector<Entry>& list = grid.characters();
    const glm::vec3 p = from.position();
    const auto c = grid.GetCell(p);
    const Entry* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](const Entry& e) {
        if (!e || e.get() == &from || grid.unusable.count(e.get()) || !condition(e)) return;
        const float d = Ground(e->position(), p);
        if (d < bestDistance) {
            best = &e;
            bestDistance = d;
        }
    };
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dz = -1; dz <= 1; ++dz) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                const auto cell = grid.GetCell(filedAt[i]);
                if (cell.x == c.x + dx && cell.z == c.z + dz) consider(list[i]);
            }
        }
    }
    if (best) return best;
    for (const Entry& e : list) consider(e);
    return best;
}

// The search beyond the block returns exactly the entry a scan of the whole list returns, on
// filled and sparse fields, with a condition, with ties between cells far apart, and after
// entries (and the parents of some) moved since the rebuild, far ones into the neighbourhood.
TEST_F(EntityGridTest, TheSearchBeyondTheBlockReturnsWhatAScanOfTheListReturns) {
    struct Case {
        const char* name;
        int count;
        float extent;
        bool outlier;   // one entry far away makes the field sparse
        float moveBy;   // how far some entries move after the rebuild
        float askFrom;  // how far beyond the field the empty places asked from may lie
    };
    const Case cases[] = {
        {"filled, still", 150, 20.f, false, 0.f, 0.f},
        {"sparse, still", 150, 20.f, true, 0.f, 0.f},
        {"filled, moved a little", 150, 20.f, false, 1.5f, 0.f},
        {"filled, moved across the field", 150, 20.f, false, 30.f, 0.f},
        {"sparse, moved across the field", 150, 20.f, true, 30.f, 0.f},
        {"few and spread out", 12, 60.f, false, 5.f, 0.f},
        {"a band asked from far off", 150, 3.f, false, 1.5f, 25.f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::mt19937 rng(static_cast<unsigned>(k.count) + static_cast<unsigned>(k.extent));
        std::uniform_real_distribution<float> d(-k.extent, k.extent);
        std::vector<Entry> entries;
        // Half of them stand on whole and half coordinates so that equal distances happen.
        for (int i = 0; i < k.count; ++i) {
            const glm::vec3 p(d(rng), 0.f, d(rng));
            entries.push_back(At(i % 2 ? glm::vec3(std::round(p.x) + 0.5f, 0.f, std::round(p.z) + 0.5f) : p));
        }
        // Some entries sit under a parent that moves them with it.
        SceneObject& carrier = engine.Build("carrier", [](SceneObject&) {});
        for (int i = 0; i < k.count; i += 9) entries[i]->sceneObject().SetParent(&carrier);
        if (k.outlier) entries.push_back(At({5000.f, 0.f, 5000.f}));
        entries.push_back(entries[3]);  // an entry listed twice
        grid.unusable.clear();
        for (int i = 1; i < k.count; i += 11) grid.unusable.insert(entries[i].get());
        grid.UpdateGrid(entries);
        std::vector<glm::vec3> filedAt;
        for (const Entry& e : entries) filedAt.push_back(e->position());

        std::uniform_real_distribution<float> move(-k.moveBy, k.moveBy);
        if (k.moveBy > 0.f) {
            for (int i = 0; i < k.count; i += 5)
                entries[i]->position(entries[i]->position() + glm::vec3(move(rng), 0.f, move(rng)));
            carrier.transform().position({move(rng), 0.f, move(rng)});
        }
        const std::function<bool(const Entry&)> conditions[] = {
            [](const Entry&) { return true; },
            [&](const Entry& e) { return e != entries[0] && e != entries[2] && e != entries[4]; },
        };
        std::uniform_real_distribution<float> asked(-k.extent - k.askFrom, k.extent + k.askFrom);
        int beyond = 0;
        for (const auto& condition : conditions) {
            for (int q = 0; q < 300; ++q) {
                // From entries and from empty places of the field.
                Transform& from = q % 3 ? *entries[static_cast<std::size_t>(q) % entries.size()]
                                        : *At({asked(rng), 0.f, asked(rng)});
                const Entry* expected = PlainNearest(grid, filedAt, from, condition);
                const Entry* got = grid.GetNearestTarget(from, condition);
                EXPECT_EQ(got, expected)
                    << "query " << q << " from " << from.position().x << ", " << from.position().z;
                const auto c = grid.GetCell(from.position());
                bool blockEmpty = true;
                for (std::size_t i = 0; i < entries.size(); ++i) {
                    const auto cell = grid.GetCell(filedAt[i]);
                    if (std::abs(cell.x - c.x) <= 1 && std::abs(cell.z - c.z) <= 1 &&
                        entries[i].get() != &from)
                        blockEmpty = false;
                }
                beyond += blockEmpty;
            }
        }
        EXPECT_GT(beyond, 10) << "the cases reach beyond the block";
    }
}

// Equally near entries in different rings around the block: the first in list order wins, not
// the first met, and an entry filed far away but moved close since the rebuild is found.
TEST_F(EntityGridTest, TheSearchBeyondTheBlockKeepsListOrderForEqualsAndFindsMovedEntries) {
    // A crowd far off, so that the search goes by rings rather than scanning a short list.
    std::vector<Entry> crowd;
    for (int i = 0; i < 60; ++i) crowd.push_back(At({-30.5f, 0.f, -30.5f}));
    auto list = [&](std::initializer_list<Entry> first) {
        std::vector<Entry> all(first);
        all.insert(all.end(), crowd.begin(), crowd.end());
        return all;
    };
    const Entry from = At({0.5f, 0.f, 0.5f});
    const Entry fiveAway = At({5.5f, 0.f, 0.5f});  // 5 cells out, at distance 5
    const Entry fourAway = At({3.5f, 0.f, 4.5f});  // 4 cells out, at distance 5 as well
    grid.UpdateGrid(list({from, fiveAway, fourAway}));
    EXPECT_EQ(*grid.GetNearestTarget(*from), fiveAway);
    grid.UpdateGrid(list({from, fourAway, fiveAway}));
    EXPECT_EQ(*grid.GetNearestTarget(*from), fourAway);

    const Entry filedFar = At({20.5f, 0.f, 0.5f});
    const Entry near = At({6.5f, 0.f, 0.5f});
    grid.UpdateGrid(list({from, filedFar, near}));
    filedFar->position({3.5f, 0.f, 0.5f});  // still filed 20 cells out
    EXPECT_EQ(*grid.GetNearestTarget(*from), filedFar);
    near->position({2.5f, 0.f, 0.5f});  // still filed 6 cells out: the nearest again
    EXPECT_EQ(*grid.GetNearestTarget(*from), near);
}

}  // namespace
