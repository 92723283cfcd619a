#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Core/Transform.h"

namespace CoreSdk::Idle::Scripts::Entities::Movement {

// A uniform grid of square cells on the ground plane (X and Z; height is ignored) over a list of
// entries, rebuilt whenever its owner wants fresh positions. Entries are found in the cells of
// their last rebuild, while distances are measured from where their transforms stand now.
// An entry's GetTransform gives the same transform from one rebuild to the next.
//
// The hot path of the battle: once its buffers have grown to the largest list seen, neither a
// rebuild nor a query allocates. Queries never touch shared scratch state and write into a result
// buffer the caller owns, so a query may run from inside the walk over another query's result
// (a kill during a walk that starts a new search).
template <class T>
class EntityGrid {
public:
    struct Cell {
        int x = 0;
        int z = 0;
        bool operator==(const Cell&) const = default;
    };

    explicit EntityGrid(float cellSize = 1.f) : _cellSize(cellSize) {}
    virtual ~EntityGrid() = default;

    float cellSize() const { return _cellSize; }
    // A copy of the entries of the last rebuild, in their order.
    const std::vector<T>& characters() const { return _characters; }

    // Rebuilds from `entries`; an entry whose transform cannot be read is left out of the cells.
    void UpdateGrid(std::span<const T> entries) {
        _characters.assign(entries.begin(), entries.end());
        File();
    }
    void UpdateGrid(const std::vector<T>& entries) { UpdateGrid(std::span<const T>(entries)); }
    // Rebuilds from the list `fill` leaves in the grid's own copy of the entries, handed to it as
    // the last rebuild left it: an owner overwriting it in place copies no handle twice, and an
    // unchanged one not at all.
    template <class Fill>
    void UpdateGridInPlace(Fill&& fill) {
        fill(_characters);
        File();
    }

    Cell GetCell(const glm::vec3& position) const {
        return {static_cast<int>(std::floor(position.x / _cellSize)),
                static_cast<int>(std::floor(position.z / _cellSize))};
    }

    // The nearest usable entry passing `condition` in the 3 x 3 cells around `from` (the first met
    // of equally near ones); only when those cells hold none, the nearest of every entry. Never
    // `from` itself. Null for nothing; the pointer lives until the next rebuild. The usability
    // test and `condition` are asked only of entries near enough to be chosen (they read objects
    // a distance does not), so `condition` must not change anything.
    template <class Condition>
    const T* GetNearestTarget(const Platform::Transform& from, Condition&& condition) const {
        const glm::vec3 p = from.position();
        const Cell c = GetCell(p);
        const T* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        auto consider = [&](const T& entry) {
            const Platform::Transform* t = GetTransform(entry);
            if (!t || t == &from) return;
            const float d = GroundDistance(t->position(), p);
            if (d < bestDistance && CanBeUsed(entry) && condition(entry)) {
                best = &entry;
                bestDistance = d;
            }
        };
        ForEachInBlock(c, 1, consider);
        if (best) return best;
        return NearestBeyondBlock(from, p, c, condition);
    }
    const T* GetNearestTarget(const Platform::Transform& from) const {
        return GetNearestTarget(from, [](const T&) { return true; });
    }

    // Every entry within `range` of `position` on the ground plane (the edge included), without
    // the usability test. Replaces the contents of `result`.
    void GetInRange(float range, const glm::vec3& position, std::vector<T>& result) const {
        result.clear();
        const int n = BlockRadius(range);
        if (n < 0) return;
        const float range2 = range * range;
        ForEachInBlock(GetCell(position), n, [&](const T& entry) {
            const Platform::Transform* t = GetTransform(entry);
            if (t && GroundDistance(t->position(), position) <= range2) result.push_back(entry);
        });
    }

    // Every entry in the cone of half-width `angle` degrees and length `range` ahead of `target`,
    // its origin shifted `forwardShift` along the target's forward; never `target` itself, without
    // the usability test. Replaces the contents of `result`.
    void GetInRange(float range, const Platform::Transform& target, float angle, float forwardShift,
                    std::vector<T>& result) const {
        result.clear();
        const glm::vec3 forward = target.forward();
        const glm::vec3 origin = target.position() + forward * forwardShift;
        const int n = BlockRadius(range);
        if (n < 0) return;
        ForEachInBlock(GetCell(origin), n, [&](const T& entry) {
            if (GetTransform(entry) == &target) return;
            if (InRangeAndAngle(entry, origin, forward, range, angle)) result.push_back(entry);
        });
    }

    // The first entry in the cone around `target`'s own cell that passes `condition`.
    template <class Condition>
    const T* GetFirstInRange(float range, const Platform::Transform& target, Condition&& condition,
                             float angle) const {
        const glm::vec3 forward = target.forward();
        const glm::vec3 origin = target.position();
        const int n = BlockRadius(range);
        if (n < 0) return nullptr;
        const T* found = nullptr;
        ForEachInBlock(GetCell(origin), n, [&](const T& entry) {
            if (found || GetTransform(entry) == &target) return;
            if (InRangeAndAngle(entry, origin, forward, range, angle) && condition(entry)) found = &entry;
        });
        return found;
    }

    // The cone test on the ground plane. An entry at the origin deviates by 0, so it is inside for
    // any angle of 0 or more.
    bool InRangeAndAngle(const T& entry, const glm::vec3& origin, const glm::vec3& forward, float range,
                         float angle) const {
        const Platform::Transform* t = GetTransform(entry);
        if (!t) return false;
        const glm::vec3 p = t->position();
        const double vx = static_cast<double>(p.x) - origin.x;
        const double vz = static_cast<double>(p.z) - origin.z;
        const double s = vx * vx + vz * vz;
        if (s > static_cast<double>(range) * range) return false;
        const double f2 = static_cast<double>(forward.x) * forward.x +
                          static_cast<double>(forward.y) * forward.y +
                          static_cast<double>(forward.z) * forward.z;
        const double m = std::sqrt(f2 * s);
        double deviation = 0.0;
        if (m >= 1e-15) {
            const double cosine = std::clamp((forward.x * vx + forward.z * vz) / m, -1.0, 1.0);
            deviation = std::acos(cosine) * (180.0 / 3.14159265358979323846);
        }
        // An entry exactly on the cone's edge stays inside despite the rounding of acos.
        return deviation <= static_cast<double>(angle) + kAngleTolerance;
    }

protected:
    virtual bool CanBeUsed(const T& /*entry*/) const { return true; }
    virtual Platform::Transform* GetTransform(const T& entry) const = 0;
    // Asks for what GetTransform and the position read of the entries some places after `next`,
    // before a rebuild reads entry `next` (a hint: it must change nothing). Called for lists of
    // kPrefetchFrom entries or more, whose entries are spread over the heap: a shorter list's
    // objects stay in a core's cache from one rebuild to the next, and fetching them ahead costs
    // more than it saves (0.6 us a rebuild of 300 enemies, 2 us saved at 1000, 50 at 3000).
    virtual void PrefetchAhead(std::span<const T> /*entries*/, std::size_t /*next*/) const {}
    static constexpr std::size_t kPrefetchFrom = 768;

private:
    static constexpr double kAngleTolerance = 1e-6;

    // Files every entry of `_characters` by where it stands now.
    void File() {
        _slots.clear();
        _unfiled.clear();
        const std::span<const T> filed(_characters);
        const bool ahead = filed.size() >= kPrefetchFrom;
        for (std::uint32_t i = 0; i < _characters.size(); ++i) {
            if (ahead) PrefetchAhead(filed, i);
            const Platform::Transform* t = GetTransform(_characters[i]);
            if (!t) {
                _unfiled.push_back(i);
                continue;
            }
            const glm::vec3 position = t->position();
            const Cell c = GetCell(position);
            _slots.push_back({c.x, c.z, i, position.x, position.z});
        }
        _driftVersion = Platform::Transform::placementVersion();
        _drift = 0.0;
        OrderCells();
    }

    struct Slot {
        int x;
        int z;
        std::uint32_t index;
        float rebuildX;  // where the entry stood at the rebuild
        float rebuildZ;
    };

    // The nearest usable entry of the whole list when the block around `c` holds none: the
    // first in list order of equally near ones, exactly as a scan of the list would give. The
    // search goes ring by ring outwards from the block, from the first ring that reaches an
    // occupied cell, and stops once every entry filed further out must be farther than the best
    // found, even after moving as far as the entry that moved most since the rebuild. An entry
    // whose place at the rebuild says the same of it is passed over unread. A field too sparse
    // for rings within a few cells per entry is scanned whole.
    template <class Condition>
    const T* NearestBeyondBlock(const Platform::Transform& from, const glm::vec3& p, const Cell& c,
                                Condition& condition) const {
        const T* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        std::uint32_t bestIndex = 0;
        const double drift = Drift();
        const double margin = 1e-5 * (std::fabs(p.x) + std::fabs(p.z) + _cellSize);
        // An entry that stood farther than this (squared) from p at the rebuild is farther than the
        // best now, however far it moved since: passed over unread. The bound is widened well
        // beyond the rounding of the float squares compared.
        double passOverBeyond = std::numeric_limits<double>::infinity();
        auto consider = [&](std::uint32_t index) {
            const T& entry = _characters[index];
            const Platform::Transform* t = GetTransform(entry);
            if (!t || t == &from) return;
            const float d = GroundDistance(t->position(), p);
            if ((d < bestDistance || (best && d == bestDistance && index < bestIndex)) && CanBeUsed(entry) &&
                condition(entry)) {
                best = &entry;
                bestDistance = d;
                bestIndex = index;
                const double reach =
                    (std::sqrt(static_cast<double>(d) * (1.0 + 1e-5)) + margin) / (1.0 - 1e-5) + drift;
                passOverBeyond = reach * reach;
            }
        };
        if (_slots.empty() || !std::isfinite(drift) || !std::isfinite(p.x) || !std::isfinite(p.z)) {
            for (std::uint32_t i = 0; i < _characters.size(); ++i) consider(i);
            return best;
        }
        auto considerFiled = [&](const Slot& slot) {
            const double dx = static_cast<double>(slot.rebuildX) - p.x;
            const double dz = static_cast<double>(slot.rebuildZ) - p.z;
            if (dx * dx + dz * dz <= passOverBeyond) consider(slot.index);
        };
        // Entries without a transform at the rebuild are in no cell; they may have one now.
        for (const std::uint32_t i : _unfiled) consider(i);
        auto scanAll = [&] {
            for (const Slot& slot : _slots) considerFiled(slot);
            return best;
        };
        const long long budget = 4 * static_cast<long long>(_characters.size()) + 64;
        // Rings nearer than the box of occupied cells are empty.
        const long long gap =
            std::max({2LL, static_cast<long long>(_minX) - c.x, static_cast<long long>(c.x) - _maxX,
                      static_cast<long long>(_minZ) - c.z, static_cast<long long>(c.z) - _maxZ});
        const long long skipped = CellsInBox(c, gap - 1);
        for (long long r = gap;; ++r) {
            // A dense table's cell costs one read, so its budget counts the cells of the box the
            // rings covered; a sorted field's column costs a search, so its counts the square.
            const long long spent = _dense ? CellsInBox(c, r) - skipped : (2 * r + 1) * (2 * r + 1);
            if (spent > budget) return scanAll();
            ForEachInRing(c, r, considerFiled);
            if (c.x - r <= _minX && c.x + r >= _maxX && c.z - r <= _minZ && c.z + r >= _maxZ) return best;
            if (!best) continue;
            // An entry filed beyond ring r stood more than r cells from p's cell at the rebuild.
            const double reach = (static_cast<double>(r) * _cellSize - drift) * (1.0 - 1e-5) - margin;
            if (reach > 0.0 && reach * reach > static_cast<double>(bestDistance) * (1.0 + 1e-5)) return best;
        }
    }

    // The occupied box's cells within r cells of c in either direction.
    long long CellsInBox(const Cell& c, long long r) const {
        const long long w = std::min<long long>(c.x + r, _maxX) - std::max<long long>(c.x - r, _minX) + 1;
        const long long h = std::min<long long>(c.z + r, _maxZ) - std::max<long long>(c.z - r, _minZ) + 1;
        return w > 0 && h > 0 ? w * h : 0;
    }

    // How far (on the ground) the entry that moved most since the rebuild has moved; infinite for
    // a position that is not a number. Measured again only after some transform has moved.
    double Drift() const {
        const std::uint64_t version = Platform::Transform::placementVersion();
        if (version == _driftVersion) return _drift;
        double worst = 0.0;
        for (const Slot& slot : _slots) {
            const Platform::Transform* t = GetTransform(_characters[slot.index]);
            if (!t) continue;
            const glm::vec3 now = t->position();
            const double dx = static_cast<double>(now.x) - slot.rebuildX;
            const double dz = static_cast<double>(now.z) - slot.rebuildZ;
            const double d = std::sqrt(dx * dx + dz * dz);
            if (std::isnan(d)) {
                worst = std::numeric_limits<double>::infinity();
                break;
            }
            worst = std::max(worst, d);
        }
        _driftVersion = version;
        _drift = worst;
        return worst;
    }

    static float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
        const float dx = a.x - b.x;
        const float dz = a.z - b.z;
        return dx * dx + dz * dz;
    }

    int BlockRadius(float range) const {
        const float n = std::ceil(range / _cellSize);
        if (!(n >= 0.f)) return -1;
        // A range larger than the cells can hold is capped; the scan stays over real cells.
        return n > 1e6f ? 1000000 : static_cast<int>(n);
    }

    // Orders the slots by cell (x, then z) and within a cell by rebuild order: the order in which
    // every query visits them. When the occupied cells' bounding box is small against the number
    // of entries (a field the entries fill), the slots are bucketed by cell straight into a dense
    // table of where each cell's run starts in `_slots`, so that a query finds a column's cells
    // without searching; the slots arrive in rebuild order, so the buckets keep it. A sparse field
    // is sorted and keeps the searches.
    void OrderCells() {
        _dense = false;
        if (_slots.empty()) return;
        long long minX = _slots.front().x;
        long long maxX = minX;
        long long minZ = _slots.front().z;
        long long maxZ = minZ;
        for (const Slot& slot : _slots) {
            minX = std::min<long long>(minX, slot.x);
            maxX = std::max<long long>(maxX, slot.x);
            minZ = std::min<long long>(minZ, slot.z);
            maxZ = std::max<long long>(maxZ, slot.z);
        }
        _minX = static_cast<int>(minX);
        _maxX = static_cast<int>(maxX);
        _minZ = static_cast<int>(minZ);
        _maxZ = static_cast<int>(maxZ);
        const long long width = maxX - minX + 1;
        const long long height = maxZ - minZ + 1;
        const long long limit =
            std::max<long long>(kMinDenseCells, kDenseCellsPerEntry * static_cast<long long>(_slots.size()));
        if (width > limit || height > limit || width * height > limit) {
            std::sort(_slots.begin(), _slots.end(), [](const Slot& a, const Slot& b) {
                if (a.x != b.x) return a.x < b.x;
                if (a.z != b.z) return a.z < b.z;
                return a.index < b.index;
            });
            return;
        }
        _height = static_cast<int>(height);
        const std::size_t cells = static_cast<std::size_t>(width * height);
        _cellStart.assign(cells + 1, 0);
        for (const Slot& slot : _slots) ++_cellStart[DenseCell(slot.x, slot.z) + 1];
        for (std::size_t i = 1; i <= cells; ++i) _cellStart[i] += _cellStart[i - 1];
        // Each cell's entry is its next free place while filling, its end afterwards; shifted back
        // by one cell it is each cell's start again.
        _ordered.resize(_slots.size());
        for (const Slot& slot : _slots) _ordered[_cellStart[DenseCell(slot.x, slot.z)]++] = slot;
        std::copy_backward(_cellStart.begin(), _cellStart.begin() + static_cast<std::ptrdiff_t>(cells),
                           _cellStart.begin() + static_cast<std::ptrdiff_t>(cells) + 1);
        _cellStart[0] = 0;
        _slots.swap(_ordered);
        _dense = true;
    }
    std::size_t DenseCell(long long x, long long z) const {
        return static_cast<std::size_t>((x - _minX) * _height + (z - _minZ));
    }

    // Visits the entries of the (2n+1)^2 cells around c: dx outer, dz inner, each cell in
    // rebuild order. Cells of one column are contiguous in `_slots`, so a column costs one
    // table look-up (dense) or one binary search.
    template <class Visit>
    void ForEachInBlock(const Cell& c, int n, Visit&& visit) const {
        if (_slots.empty()) return;
        const long long zLow = static_cast<long long>(c.z) - n;
        const long long zHigh = static_cast<long long>(c.z) + n;
        const long long xLow = static_cast<long long>(c.x) - n;
        const long long xHigh = static_cast<long long>(c.x) + n;
        if (_dense) {
            const long long zFrom = std::max<long long>(zLow, _minZ);
            const long long zTo = std::min<long long>(zHigh, _maxZ);
            if (zFrom > zTo) return;
            const long long xTo = std::min<long long>(xHigh, _maxX);
            for (long long x = std::max<long long>(xLow, _minX); x <= xTo; ++x) {
                const std::uint32_t end = _cellStart[DenseCell(x, zTo) + 1];
                for (std::uint32_t i = _cellStart[DenseCell(x, zFrom)]; i < end; ++i)
                    visit(_characters[_slots[i].index]);
            }
            return;
        }
        // Wide blocks: walk the occupied columns instead of every column of the block.
        auto column = std::lower_bound(_slots.begin(), _slots.end(), xLow,
                                       [](const Slot& s, long long x) { return s.x < x; });
        while (column != _slots.end() && column->x <= xHigh) {
            const int x = column->x;
            auto it = std::lower_bound(column, _slots.end(), zLow, [x](const Slot& s, long long z) {
                return s.x < x || (s.x == x && s.z < z);
            });
            for (; it != _slots.end() && it->x == x && it->z <= zHigh; ++it) visit(_characters[it->index]);
            column = std::lower_bound(it, _slots.end(), static_cast<long long>(x) + 1,
                                      [](const Slot& s, long long nx) { return s.x < nx; });
        }
    }

    // Visits the slots of the cells exactly r cells from c in either
    // direction: the two edge columns whole, the top and bottom cell of the columns between.
    template <class Visit>
    void ForEachInRing(const Cell& c, long long r, Visit& visit) const {
        const long long xLow = static_cast<long long>(c.x) - r;
        const long long xHigh = static_cast<long long>(c.x) + r;
        const long long zLow = static_cast<long long>(c.z) - r;
        const long long zHigh = static_cast<long long>(c.z) + r;
        const long long xTo = std::min<long long>(xHigh, _maxX);
        for (long long x = std::max<long long>(xLow, _minX); x <= xTo; ++x) {
            if (x == xLow || x == xHigh) {
                ForEachInColumn(x, zLow, zHigh, visit);
            } else {
                ForEachInColumn(x, zLow, zLow, visit);
                ForEachInColumn(x, zHigh, zHigh, visit);
            }
        }
    }

    // The slots of column x between rows zLow and zHigh (both included).
    template <class Visit>
    void ForEachInColumn(long long x, long long zLow, long long zHigh, Visit& visit) const {
        zLow = std::max<long long>(zLow, _minZ);
        zHigh = std::min<long long>(zHigh, _maxZ);
        if (zLow > zHigh) return;
        if (_dense) {
            const std::uint32_t end = _cellStart[DenseCell(x, zHigh) + 1];
            for (std::uint32_t i = _cellStart[DenseCell(x, zLow)]; i < end; ++i) visit(_slots[i]);
            return;
        }
        auto it = std::lower_bound(_slots.begin(), _slots.end(), std::pair{x, zLow},
                                   [](const Slot& s, const std::pair<long long, long long>& key) {
                                       return s.x < key.first || (s.x == key.first && s.z < key.second);
                                   });
        for (; it != _slots.end() && it->x == x && it->z <= zHigh; ++it) visit(*it);
    }

    // A dense table covers at most this many cells per entry (and at least kMinDenseCells).
    static constexpr long long kDenseCellsPerEntry = 8;
    static constexpr long long kMinDenseCells = 256;

    float _cellSize;
    std::vector<T> _characters;
    std::vector<Slot> _slots;
    std::vector<Slot> _ordered;           // the bucketing's scratch, kept for its capacity
    std::vector<std::uint32_t> _unfiled;  // entries whose transform could not be read at the rebuild
    // The largest move since the rebuild, as of the transforms' placement version.
    mutable std::uint64_t _driftVersion = 0;
    mutable double _drift = 0.0;
    // The box of the occupied cells, [_minX, _maxX] x [_minZ, _maxZ]. The dense table:
    // _cellStart[cell] is the first slot of the cell, cells column by column over the box.
    std::vector<std::uint32_t> _cellStart;
    bool _dense = false;
    int _minX = 0;
    int _maxX = 0;
    int _minZ = 0;
    int _maxZ = 0;
    int _height = 0;
};

}  // namespace CoreSdk::Idle::Scripts::Entities::Movement
