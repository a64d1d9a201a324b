// The broadphase of the collision space: a uniform grid of cubic cells, stored sparsely in a hash map,
// each cell listing the items whose bounds reach into it. Finding what is near a box or along a ray
// costs the cells visited, whatever the number of items elsewhere. A grid rather than arrays sorted on
// one axis: tracks curve, so no one axis keeps neighbours together, and moving one item in a sorted
// array shifts the array, where the grid re-files it in the few cells it spans.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/physics/oriented_box.h"

namespace gg {

// Inclusive range of cell indices; empty when lo > hi on an axis.
struct CellRange {
    glm::ivec3 lo{0};
    glm::ivec3 hi{-1};
    bool operator==(const CellRange&) const = default;
    double cellCount() const;
};

class SpatialGrid {
public:
    // Indices are clamped to +-2^20 (1,000 km either way at 1 m cells), so that keys never alias.
    static constexpr int kMaxIndex = (1 << 20) - 1;

    explicit SpatialGrid(double cellSize);

    double cellSize() const { return cellSize_; }
    CellRange rangeOf(const Bounds& bounds) const;
    glm::ivec3 cellOf(const glm::dvec3& point) const;

    void insert(std::uint32_t item, const CellRange& range);
    void erase(std::uint32_t item, const CellRange& range);
    std::size_t cellCount() const { return cells_.size(); }

    // Calls visit(item) for every item of every cell in the range: an item filed in several of these
    // cells comes once per cell.
    template <class Visit>
    void forEachIn(const CellRange& range, Visit&& visit) const {
        for (int z = range.lo.z; z <= range.hi.z; ++z)
            for (int y = range.lo.y; y <= range.hi.y; ++y)
                for (int x = range.lo.x; x <= range.hi.x; ++x)
                    if (const auto* items = find(x, y, z))
                        for (std::uint32_t item : *items) visit(item);
    }

    // Walks the cells that a ray crosses, nearest first, calling visit(items, exitDistance) for each,
    // where exitDistance is how far along the ray it leaves that cell. Stops when visit returns false
    // or the ray has gone maxDistance.
    template <class Visit>
    void forEachOnRay(const glm::dvec3& origin, const glm::dvec3& unitDirection, double maxDistance,
                      Visit&& visit) const;

private:
    static std::uint64_t keyOf(int x, int y, int z) {
        constexpr std::uint64_t mask = (1u << 21) - 1;
        return (static_cast<std::uint64_t>(x) & mask) | ((static_cast<std::uint64_t>(y) & mask) << 21) |
               ((static_cast<std::uint64_t>(z) & mask) << 42);
    }
    int indexOf(double coordinate) const;
    const std::vector<std::uint32_t>* find(int x, int y, int z) const {
        auto it = cells_.find(keyOf(x, y, z));
        return it == cells_.end() ? nullptr : &it->second;
    }

    double cellSize_;
    double inverse_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
};

template <class Visit>
void SpatialGrid::forEachOnRay(const glm::dvec3& origin, const glm::dvec3& unitDirection, double maxDistance,
                               Visit&& visit) const {
    // Cell-by-cell walk: on each axis, the distance to the next cell wall and the distance between walls.
    glm::ivec3 cell = cellOf(origin);
    glm::ivec3 step(0);
    glm::dvec3 nextWall(std::numeric_limits<double>::infinity());
    glm::dvec3 wallGap(std::numeric_limits<double>::infinity());
    for (int i = 0; i < 3; ++i) {
        const double d = unitDirection[i];
        if (d > 0) {
            step[i] = 1;
            nextWall[i] = ((cell[i] + 1) * cellSize_ - origin[i]) / d;
            wallGap[i] = cellSize_ / d;
        } else if (d < 0) {
            step[i] = -1;
            nextWall[i] = (cell[i] * cellSize_ - origin[i]) / d;
            wallGap[i] = -cellSize_ / d;
        }
    }
    static const std::vector<std::uint32_t> none;
    for (;;) {
        const int axis = nextWall.x <= nextWall.y ? (nextWall.x <= nextWall.z ? 0 : 2)
                                                  : (nextWall.y <= nextWall.z ? 1 : 2);
        const double exitDistance = nextWall[axis];
        const auto* items = find(cell.x, cell.y, cell.z);
        if (!visit(std::span<const std::uint32_t>(items ? *items : none), exitDistance)) return;
        if (exitDistance > maxDistance) return;
        cell[axis] += step[axis];
        if (cell[axis] < -kMaxIndex - 1 || cell[axis] > kMaxIndex) return;
        nextWall[axis] += wallGap[axis];
    }
}

}  // namespace gg
