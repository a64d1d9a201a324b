#include "platform/physics/collision_space.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/physics_error.h"

namespace gg {
namespace {

// The first argument must be the lower id, or one pair would have two keys. Ids 1 and 2 give
// 0x100000002, which sorts before 1 and 3 and before 2 and 3.
std::uint64_t pairKey(std::uint32_t low, std::uint32_t high) {
    return (std::uint64_t(low) << 32) | high;
}

std::string where(const char* operation, std::uint32_t id) {
    return std::string("collision space: ") + operation + ": proxy " + std::to_string(id);
}

// The same verdict as boxProblem being empty, without making a string for every box.
bool usable(const OrientedBox& box) {
    const glm::vec3& c = box.center;
    const glm::vec3& h = box.halfExtents;
    const glm::quat& q = box.rotation;
    // x - x is 0 for every finite x and NaN for an infinity or a NaN, which any sum keeps: one test
    // for all ten numbers instead of ten branches (this runs for every box set in every step).
    const float zero = ((c.x - c.x) + (c.y - c.y) + (c.z - c.z)) + ((h.x - h.x) + (h.y - h.y) + (h.z - h.z)) +
                       ((q.x - q.x) + (q.y - q.y) + (q.z - q.z) + (q.w - q.w));
    const bool finite = zero == 0.0f;
    return finite && h.x >= 0 && h.y >= 0 && h.z >= 0 &&
           glm::dot(glm::dvec4(q.x, q.y, q.z, q.w), glm::dvec4(q.x, q.y, q.z, q.w)) >= 1e-12;
}

void checkBox(const OrientedBox& box, const char* operation, std::uint32_t id) {
    if (usable(box)) return;
    throw PhysicsError(where(operation, id) + ": " + boxProblem(box));
}

// Whether the box lies within `outer`, by a bound worked out in single precision and widened well past
// its rounding (a ten-thousandth of the reach, plus as much of the half extents): it never says yes
// where holds(outer, boundsOf(box)) would say no, and it costs a fraction of boundsOf.
bool surelyWithin(const Bounds& outer, const OrientedBox& box) {
    const glm::quat q = box.rotation * (1.0f / std::sqrt(glm::dot(box.rotation, box.rotation)));
    const glm::mat3 r = glm::mat3_cast(q);
    const glm::vec3& h = box.halfExtents;
    const glm::vec3 reach = glm::abs(r[0]) * h.x + glm::abs(r[1]) * h.y + glm::abs(r[2]) * h.z;
    const float slack = 1e-4f * (h.x + h.y + h.z);
    for (int i = 0; i < 3; ++i) {
        const double c = box.center[i];
        const double wide = double(reach[i]) * (1 + 1e-4) + double(slack);
        if (!(double(outer.min[i]) <= c - wide && c + wide <= double(outer.max[i]))) return false;
    }
    return true;
}

bool holds(const Bounds& outer, const Bounds& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
           inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

Bounds fattened(const OrientedBox& box, const Bounds& bounds) {
    const float margin =
        std::min(CollisionSpace::kFatMargin + CollisionSpace::kTurnShare * glm::length(box.halfExtents),
                 CollisionSpace::kMaxFatMargin);
    return {bounds.min - margin, bounds.max + margin};
}

}  // namespace

CollisionSpace::CollisionSpace(double cellSize) : grid_(cellSize) {}

std::uint32_t CollisionSpace::slotOf(std::uint32_t id, const char* operation) const {
    auto it = slotById_.find(id);
    if (it == slotById_.end()) throw PhysicsError(where(operation, id) + ": no such proxy");
    return it->second;
}

void CollisionSpace::add(std::uint32_t id, const OrientedBox& box, const ProxyOptions& options) {
    if (slotById_.contains(id)) throw PhysicsError(where("add", id) + ": id already in use");
    checkBox(box, "add", id);
    std::uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(proxies_.size());
        proxies_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Proxy& p = proxies_[slot];
    p = Proxy{};
    p.box = box;
    p.bounds = boundsOf(box);
    p.fat = fattened(box, p.bounds);
    p.user = options.user;
    p.id = id;
    p.trigger = options.trigger;
    p.body = options.body;
    p.enabled = options.enabled;
    p.alive = true;
    slotById_.emplace(id, slot);
    if (p.body) bodies_.push_back(slot);
    if (p.enabled) file(slot);
}

void CollisionSpace::remove(std::uint32_t id) {
    const std::uint32_t slot = slotOf(id, "remove");
    Proxy& p = proxies_[slot];
    if (p.filed) unfile(slot);
    // Pairs hold slots, not ids. One left behind would name whichever proxy takes this slot next.
    dropPairsOf(slot);
    if (p.body) std::erase(bodies_, slot);
    p.alive = false;
    p.user = nullptr;
    slotById_.erase(id);
    freeSlots_.push_back(slot);
}

void CollisionSpace::setBox(std::uint32_t id, const OrientedBox& box) {
    const std::uint32_t slot = slotOf(id, "setBox");
    checkBox(box, "setBox", id);
    ++boxesSet_;
    Proxy& p = proxies_[slot];
    p.box = box;
    // A box that stays well inside its fattened box (a spinning, bobbing pickup) is not filed again,
    // and its bounds are worked out only when a body comes near enough to need them.
    // A body's bounds are needed at every step, so it takes the exact way at once.
    if (p.filed && !p.body && surelyWithin(p.fat, box)) {
        p.boundsStale = true;
        return;
    }
    p.bounds = boundsOf(box);
    p.boundsStale = false;
    // Inside its fattened box it stays where it is filed.
    if (!p.filed || holds(p.fat, p.bounds)) return;
    p.fat = fattened(box, p.bounds);
    const CellRange cells = grid_.rangeOf(p.fat);
    const bool oversize = cells.cellCount() > kMaxCellsPerProxy;
    if (oversize != p.oversize || (!oversize && cells != p.cells)) {
        unfile(slot);
        file(slot);
    }
}

void CollisionSpace::setEnabled(std::uint32_t id, bool enabled) {
    const std::uint32_t slot = slotOf(id, "setEnabled");
    Proxy& p = proxies_[slot];
    // Without this return, enabling twice would file the slot twice and count it twice in
    // filedCount_.
    if (p.enabled == enabled) return;
    p.enabled = enabled;
    if (enabled) {
        file(slot);
    } else {
        unfile(slot);
        dropPairsOf(slot);
    }
}

void CollisionSpace::setTrigger(std::uint32_t id, bool trigger) {
    // Pairs are left alone here, so one that no longer counts is missing from the next search and
    // comes out as left.
    proxies_[slotOf(id, "setTrigger")].trigger = trigger;
}

void CollisionSpace::setBody(std::uint32_t id, bool body) {
    const std::uint32_t slot = slotOf(id, "setBody");
    Proxy& p = proxies_[slot];
    if (p.body == body) return;
    p.body = body;
    if (body) {
        currentBounds(p);
        bodies_.push_back(slot);
    } else {
        std::erase(bodies_, slot);
    }
}

void CollisionSpace::setUser(std::uint32_t id, void* user) {
    proxies_[slotOf(id, "setUser")].user = user;
}

OrientedBox CollisionSpace::box(std::uint32_t id) const {
    return proxies_[slotOf(id, "box")].box;
}

bool CollisionSpace::isEnabled(std::uint32_t id) const {
    return proxies_[slotOf(id, "isEnabled")].enabled;
}

void* CollisionSpace::user(std::uint32_t id) const {
    return proxies_[slotOf(id, "user")].user;
}

Bounds CollisionSpace::filedBounds(std::uint32_t id) const {
    return proxies_[slotOf(id, "filedBounds")].fat;
}

bool CollisionSpace::overlapping(std::uint32_t a, std::uint32_t b) const {
    // Ordering the ids makes the arguments interchangeable. The binary search relies on current_
    // staying sorted by key.
    const std::uint64_t key = pairKey(std::min(a, b), std::max(a, b));
    auto it = std::lower_bound(current_.begin(), current_.end(), key,
                               [](const Pair& p, std::uint64_t k) { return p.key < k; });
    return it != current_.end() && it->key == key;
}

void CollisionSpace::file(std::uint32_t slot) {
    Proxy& p = proxies_[slot];
    currentBounds(p);
    if (!holds(p.fat, p.bounds)) p.fat = fattened(p.box, p.bounds);
    p.cells = grid_.rangeOf(p.fat);
    p.oversize = p.cells.cellCount() > kMaxCellsPerProxy;
    if (p.oversize)
        oversize_.push_back(slot);
    else
        grid_.insert(slot, p.cells);
    p.filed = true;
    ++filedCount_;
    ++filings_;
}

// Reads p.oversize and p.cells as file() set them, so neither may change while the proxy is filed.
void CollisionSpace::unfile(std::uint32_t slot) {
    Proxy& p = proxies_[slot];
    if (p.oversize)
        std::erase(oversize_, slot);
    else
        grid_.erase(slot, p.cells);
    p.filed = false;
    p.oversize = false;
    --filedCount_;
}

void CollisionSpace::dropPairsOf(std::uint32_t slot) {
    // Erasing keeps the remaining pairs in order, which step() and overlapping() depend on.
    std::erase_if(current_, [slot](const Pair& p) { return p.slotA == slot || p.slotB == slot; });
}

void CollisionSpace::nextStamp() {
    // Stamp 0 is what a fresh proxy carries, so it is never used for a query. When the counter
    // wraps, old stamps are cleared, or a leftover one could match and hide a proxy.
    if (++stamp_ != 0) return;
    for (Proxy& p : proxies_) p.stamp = 0;
    stamp_ = 1;
}

void CollisionSpace::step(std::vector<Contact>& entered, std::vector<Contact>& left) {
    entered.clear();
    left.clear();
    next_.clear();
    for (std::uint32_t slot : bodies_)
        if (proxies_[slot].enabled) collect(slot);
    std::sort(next_.begin(), next_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });

    auto before = current_.begin();
    auto now = next_.begin();
    // Both lists are sorted by key, so one pass finds the differences. With (1,2), (1,3) before
    // and (1,3), (2,4) now, (1,2) has left, (1,3) is skipped as unchanged and (2,4) has entered.
    while (before != current_.end() || now != next_.end()) {
        if (now == next_.end() || (before != current_.end() && before->key < now->key)) {
            left.push_back(contactOf(*before++));
        } else if (before == current_.end() || now->key < before->key) {
            entered.push_back(contactOf(*now++));
        } else {
            ++before;
            ++now;
        }
    }
    // The swap keeps both buffers' capacity; the old pairs now in next_ are cleared by the next
    // step.
    std::swap(current_, next_);
}

void CollisionSpace::collect(std::uint32_t bodySlot) {
    nextStamp();
    Proxy& body = proxies_[bodySlot];
    // Marking the body as seen keeps the grid query from pairing it with itself.
    body.stamp = stamp_;
    if (body.oversize) {
        // A body too large for the grid checks everything; there should be few such.
        for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot)
            if (slot != bodySlot && proxies_[slot].alive && proxies_[slot].enabled) consider(bodySlot, slot);
        return;
    }
    grid_.forEachIn(body.cells, [&](std::uint32_t slot) {
        Proxy& other = proxies_[slot];
        if (other.stamp == stamp_) return;
        other.stamp = stamp_;
        consider(bodySlot, slot);
    });
    // Oversize proxies are not in the grid, so the query above cannot have found them.
    for (std::uint32_t slot : oversize_)
        if (slot != bodySlot) consider(bodySlot, slot);
}

void CollisionSpace::consider(std::uint32_t bodySlot, std::uint32_t otherSlot) {
    const Proxy& body = proxies_[bodySlot];  // a body's bounds are never stale (setBox, setBody)
    Proxy& other = proxies_[otherSlot];
    if (other.body && other.id < body.id) return;  // the body with the lower id reports the pair
    if (!body.trigger && !other.trigger) return;
    if (!boundsOverlap(body.bounds, currentBounds(other)) || !boxesOverlap(body.box, other.box)) return;
    if (body.id < other.id)
        next_.push_back({pairKey(body.id, other.id), bodySlot, otherSlot});
    else
        next_.push_back({pairKey(other.id, body.id), otherSlot, bodySlot});
}

// Ids and user pointers are read when the contact is reported, so a pointer changed by setUser()
// shows up in later contacts, including those that end.
Contact CollisionSpace::contactOf(const Pair& pair) const {
    const Proxy& a = proxies_[pair.slotA];
    const Proxy& b = proxies_[pair.slotB];
    return {a.id, b.id, a.user, b.user};
}

std::optional<RayHit> CollisionSpace::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance) const {
    const glm::dvec3 o(origin);
    // Widened to double before measuring, so squaring large or tiny float components neither
    // overflows nor vanishes.
    glm::dvec3 d(direction);
    const double length = glm::length(d);
    if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z) || !std::isfinite(length) ||
        !(length > 0) || !(maxDistance > 0))
        return std::nullopt;
    d /= length;
    const double limit = maxDistance;
    // The origin is often a hit point rounded to float: the skin covers that rounding, so a ray cast
    // from a surface leaves it.
    const double skin = kTouchSlop + 1e-6 * std::max({std::abs(o.x), std::abs(o.y), std::abs(o.z)});

    std::optional<BoxEntry> best;
    std::uint32_t bestSlot = 0;
    auto test = [&](std::uint32_t slot) {
        const Proxy& p = proxies_[slot];
        const auto entry = rayEntry(p.box, o, d, skin);
        if (!entry || entry->distance > limit) return;
        if (!best || entry->distance < best->distance ||
            (entry->distance == best->distance && p.id < proxies_[bestSlot].id)) {
            best = entry;
            bestSlot = slot;
        }
    };

    // These are outside the grid and must be tested on their own. A hit here can also end the grid
    // walk early.
    for (std::uint32_t slot : oversize_) test(slot);
    // Walking the grid pays per cell crossed; past the number of proxies, testing them all is cheaper.
    const double cellsCrossed =
        (std::abs(d.x) + std::abs(d.y) + std::abs(d.z)) * limit / grid_.cellSize() + 1;
    // Along one axis, a limit of 10 with cells of 2 crosses about 6 cells: with 5 filed proxies
    // all are tested, with 100 the grid is walked. An infinite limit has no end to walk to, so it
    // takes the first way too.
    if (!std::isfinite(limit) || cellsCrossed > double(filedCount_)) {
        for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot) {
            const Proxy& p = proxies_[slot];
            if (p.alive && p.filed && !p.oversize) test(slot);
        }
    } else {
        grid_.forEachOnRay(o, d, limit, [&](std::span<const std::uint32_t> items, double exitDistance) {
            // A proxy in several cells may be tested again, which is harmless: an equal distance
            // with the same id does not replace the best.
            for (std::uint32_t slot : items) test(slot);
            // A hit inside this cell is found by now; one found further on may still be beaten.
            return !(best && best->distance < exitDistance);
        });
    }
    if (!best) return std::nullopt;
    const Proxy& p = proxies_[bestSlot];
    RayHit hit;
    hit.point = glm::vec3(o + d * best->distance);
    hit.normal = glm::vec3(glm::normalize(best->normal));
    hit.distance = static_cast<float>(best->distance);
    hit.id = p.id;
    hit.user = p.user;
    return hit;
}

}  // namespace gg
