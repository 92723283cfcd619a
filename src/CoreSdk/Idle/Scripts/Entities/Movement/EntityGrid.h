#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Core/Transform.h"

namespace CoreSdk::Idle::Scripts::Entities::Movement {

// A uniform grid of square cells on the ground plane (X and Z; height is ignored) over a list of
// entries, rebuilt whenever its owner wants fresh positions. Entries are found in the cells of
// their last rebuild, while distances are measured from where their transforms stand now.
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
        _slots.clear();
        for (std::uint32_t i = 0; i < _characters.size(); ++i) {
            const Platform::Transform* t = GetTransform(_characters[i]);
            if (!t) continue;
            const Cell c = GetCell(t->position());
            _slots.push_back({c.x, c.z, i});
        }
        // Cells ordered by x, then z, and entries within a cell by rebuild order: the order in
        // which every query visits them.
        std::sort(_slots.begin(), _slots.end(), [](const Slot& a, const Slot& b) {
            if (a.x != b.x) return a.x < b.x;
            if (a.z != b.z) return a.z < b.z;
            return a.index < b.index;
        });
        IndexCells();
    }
    void UpdateGrid(const std::vector<T>& entries) { UpdateGrid(std::span<const T>(entries)); }

    Cell GetCell(const glm::vec3& position) const {
        return {static_cast<int>(std::floor(position.x / _cellSize)),
                static_cast<int>(std::floor(position.z / _cellSize))};
    }

    // The nearest usable entry passing `condition` in the 3 x 3 cells around `from` (the first met
    // of equally near ones); only when those cells hold none, the nearest of every entry. Never
    // `from` itself. Null for nothing; the pointer lives until the next rebuild.
    template <class Condition>
    const T* GetNearestTarget(const Platform::Transform& from, Condition&& condition) const {
        const glm::vec3 p = from.position();
        const Cell c = GetCell(p);
        const T* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        auto consider = [&](const T& entry) {
            const Platform::Transform* t = GetTransform(entry);
            if (!t || t == &from || !CanBeUsed(entry) || !condition(entry)) return;
            const float d = GroundDistance(t->position(), p);
            if (d < bestDistance) {
                best = &entry;
                bestDistance = d;
            }
        };
        ForEachInBlock(c, 1, consider);
        if (best) return best;
        for (const T& entry : _characters) consider(entry);
        return best;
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

private:
    static constexpr double kAngleTolerance = 1e-6;

    struct Slot {
        int x;
        int z;
        std::uint32_t index;
    };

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

    // When the occupied cells' bounding box is small against the number of entries (a field
    // the entries fill), a dense table of where each cell's run starts in `_slots`, so that a
    // query finds a column's cells without searching. A sparse field keeps the searches.
    void IndexCells() {
        _dense = false;
        if (_slots.empty()) return;
        long long minZ = _slots.front().z;
        long long maxZ = minZ;
        for (const Slot& slot : _slots) {
            minZ = std::min<long long>(minZ, slot.z);
            maxZ = std::max<long long>(maxZ, slot.z);
        }
        const long long width = static_cast<long long>(_slots.back().x) - _slots.front().x + 1;
        const long long height = maxZ - minZ + 1;
        const long long limit =
            std::max<long long>(kMinDenseCells, kDenseCellsPerEntry * static_cast<long long>(_slots.size()));
        if (width > limit || height > limit || width * height > limit) return;
        _minX = _slots.front().x;
        _minZ = static_cast<int>(minZ);
        _height = static_cast<int>(height);
        _cellStart.assign(static_cast<std::size_t>(width * height) + 1, 0);
        for (const Slot& slot : _slots) ++_cellStart[DenseCell(slot.x, slot.z) + 1];
        for (std::size_t i = 1; i < _cellStart.size(); ++i) _cellStart[i] += _cellStart[i - 1];
        _maxX = _slots.back().x;
        _maxZ = static_cast<int>(maxZ);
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

    // A dense table covers at most this many cells per entry (and at least kMinDenseCells).
    static constexpr long long kDenseCellsPerEntry = 8;
    static constexpr long long kMinDenseCells = 256;

    float _cellSize;
    std::vector<T> _characters;
    std::vector<Slot> _slots;
    // The dense table: _cellStart[cell] is the first slot of the cell, cells column by column
    // over the box [_minX, _maxX] x [_minZ, _maxZ].
    std::vector<std::uint32_t> _cellStart;
    bool _dense = false;
    int _minX = 0;
    int _maxX = 0;
    int _minZ = 0;
    int _maxZ = 0;
    int _height = 0;
};

}  // namespace CoreSdk::Idle::Scripts::Entities::Movement
