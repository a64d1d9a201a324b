/*
 * Turns world positions into integer cells and files item ids in each cell of a range. The grid
 * keeps no record of where an item lies, so erase must be given the range used for insert. A cell
 * exists only while it lists an item.
 */
#include "platform/physics/spatial_grid.h"

#include <algorithm>

#include "platform/physics/physics_error.h"

namespace gg {

double CellRange::cellCount() const {
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return 0;
    // Computed in double because the product of three large spans overflows an int. Indices 0 to 1
    // on each axis give 8 cells.
    return (double(hi.x) - lo.x + 1) * (double(hi.y) - lo.y + 1) * (double(hi.z) - lo.z + 1);
}

SpatialGrid::SpatialGrid(double cellSize) : cellSize_(cellSize), inverse_(1.0 / cellSize) {
    // Written as a negation so that NaN is refused too.
    if (!(cellSize > 0) || !std::isfinite(cellSize))
        throw PhysicsError("spatial grid: cell size must be a positive number, got " +
                           std::to_string(cellSize));
}

int SpatialGrid::indexOf(double coordinate) const {
    // Floor rather than truncation: with 1 m cells, -0.5 belongs to cell -1 and does not share
    // cell 0 with 0.5.
    const double cell = std::floor(coordinate * inverse_);
    // Clamped before the cast, since converting a double outside the int range is undefined.
    return static_cast<int>(std::clamp(cell, -double(kMaxIndex) - 1, double(kMaxIndex)));
}

glm::ivec3 SpatialGrid::cellOf(const glm::dvec3& point) const {
    return {indexOf(point.x), indexOf(point.y), indexOf(point.z)};
}

CellRange SpatialGrid::rangeOf(const Bounds& bounds) const {
    return {cellOf(glm::dvec3(bounds.min)), cellOf(glm::dvec3(bounds.max))};
}

void SpatialGrid::insert(std::uint32_t item, const CellRange& range) {
    for (int z = range.lo.z; z <= range.hi.z; ++z)
        for (int y = range.lo.y; y <= range.hi.y; ++y)
            for (int x = range.lo.x; x <= range.hi.x; ++x) cells_[keyOf(x, y, z)].push_back(item);
}

void SpatialGrid::erase(std::uint32_t item, const CellRange& range) {
    for (int z = range.lo.z; z <= range.hi.z; ++z)
        for (int y = range.lo.y; y <= range.hi.y; ++y)
            for (int x = range.lo.x; x <= range.hi.x; ++x) {
                auto it = cells_.find(keyOf(x, y, z));
                if (it == cells_.end()) continue;
                auto& items = it->second;
                // Removal overwrites the entry with the last one, so the order within a cell is
                // not kept.
                auto pos = std::find(items.begin(), items.end(), item);
                if (pos == items.end()) continue;
                *pos = items.back();
                items.pop_back();
                // Empty cells go, so a long run does not leave a trail of them behind.
                if (items.empty()) cells_.erase(it);
            }
}

}  // namespace gg
