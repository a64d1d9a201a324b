// The collision space: oriented boxes ("proxies") filed by id, the overlaps that begin and end between
// triggers and bodies from one step to the next, and ray casts. The collider components drive it; it
// knows nothing of scene objects beyond an opaque user pointer per proxy.
#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/physics/oriented_box.h"
#include "platform/physics/spatial_grid.h"

namespace gg {

struct ProxyOptions {
    bool trigger = false;  // reports overlaps, blocks nothing
    bool body = false;     // a moving object: only overlaps involving a body are looked for
    bool enabled = true;
    void* user = nullptr;
};

// One overlapping pair, the lower id first.
struct Contact {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    void* userA = nullptr;
    void* userB = nullptr;
    bool operator==(const Contact&) const = default;
};

struct RayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit, facing the ray
    float distance = 0;
    std::uint32_t id = 0;
    void* user = nullptr;
};

// Rules of overlap: a pair counts when at least one of the two is a trigger and at least one is a body,
// both are enabled, and the boxes overlap by more than kTouchSlop (touching is not overlapping).
// Disabling or removing a proxy ends its overlaps silently; enabling one that overlaps begins them again.
// Proxies are filed in a grid by a fattened box (their bounds grown by a margin), so that a small move
// or a turn inside it files nothing; each step queries the grid around the bodies only, so a step costs
// what lies near the bodies, not the number of proxies. Overlaps are decided on the exact boxes. Proxies
// whose bounds span more than kMaxCellsPerProxy cells (a ground, a long wall) are kept in a short list
// that every body checks. One thread only.
class CollisionSpace {
public:
    static constexpr double kDefaultCellSize = 2.0;
    static constexpr double kMaxCellsPerProxy = 64;
    // The filed box is the bounds grown by kFatMargin plus kTurnShare of the box's half diagonal (a box
    // spinning about its centre stays inside), but by no more than kMaxFatMargin on a side.
    static constexpr float kFatMargin = 0.1f;
    static constexpr float kTurnShare = 0.5f;
    static constexpr float kMaxFatMargin = 1.0f;

    // The cell size suits boxes of about half its size; larger ones are filed in several cells.
    explicit CollisionSpace(double cellSize = kDefaultCellSize);

    // Throws PhysicsError if the id is in use or the box unusable (see boxProblem).
    void add(std::uint32_t id, const OrientedBox& box, const ProxyOptions& options = {});
    // These throw PhysicsError for an id that is not in the space; nothing changes then.
    void remove(std::uint32_t id);
    void setBox(std::uint32_t id, const OrientedBox& box);
    void setEnabled(std::uint32_t id, bool enabled);
    // A pair that stops counting after a flag change is reported as left by the next step.
    void setTrigger(std::uint32_t id, bool trigger);
    void setBody(std::uint32_t id, bool body);
    void setUser(std::uint32_t id, void* user);

    bool contains(std::uint32_t id) const { return slotById_.contains(id); }
    std::size_t size() const { return slotById_.size(); }
    OrientedBox box(std::uint32_t id) const;
    bool isEnabled(std::uint32_t id) const;
    // The fattened box the proxy is filed by in the grid (for tests and tools).
    Bounds filedBounds(std::uint32_t id) const;
    // How many times proxies were filed in the grid (added, enabled, or moved out of their fattened box).
    std::uint64_t filings() const { return filings_; }
    // How many times setBox was called.
    std::uint64_t boxesSet() const { return boxesSet_; }
    void* user(std::uint32_t id) const;
    // Whether the pair overlapped at the last step (and still counts: neither was disabled or removed since).
    bool overlapping(std::uint32_t a, std::uint32_t b) const;

    // Finds this step's overlaps and fills `entered` with those that began and `left` with those that
    // ended since the last step, each sorted by (a, b). Both vectors are cleared first.
    void step(std::vector<Contact>& entered, std::vector<Contact>& left);

    // The nearest box that the ray enters within maxDistance, over every enabled proxy, triggers
    // included; ties go to the lower id. The direction need not be unit; distances are in world units.
    // Boxes that hold the origin or have it within 1e-5 m + 1e-6 x |origin| of their surface (the rounding
    // of a hit point to float) are not hit, so a ray cast again from a hit point leaves that surface. Returns
    // nothing for a zero or non-finite direction or a distance that is not positive.
    std::optional<RayHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance) const;

private:
    struct Proxy {
        OrientedBox box;
        Bounds bounds;  // of the box as it is, unless boundsStale
        Bounds fat;     // what it is filed by: holds bounds
        CellRange cells;
        void* user = nullptr;
        std::uint32_t id = 0;
        std::uint32_t stamp = 0;  // last body query that saw it, so a proxy in several cells is tested once
        bool trigger = false;
        bool body = false;
        bool enabled = false;
        bool alive = false;
        bool filed = false;        // in the grid or in the oversize list
        bool oversize = false;     // in the oversize list
        bool boundsStale = false;  // the box moved within `fat` since `bounds` was worked out
    };
    struct Pair {
        std::uint64_t key;  // lower id in the high half, so keys sort by (a, b)
        std::uint32_t slotA;
        std::uint32_t slotB;
    };

    std::uint32_t slotOf(std::uint32_t id, const char* operation) const;
    static const Bounds& currentBounds(Proxy& p) {
        if (p.boundsStale) {
            p.bounds = boundsOf(p.box);
            p.boundsStale = false;
        }
        return p.bounds;
    }
    void file(std::uint32_t slot);
    void unfile(std::uint32_t slot);
    void dropPairsOf(std::uint32_t slot);
    void collect(std::uint32_t bodySlot);
    void consider(std::uint32_t bodySlot, std::uint32_t otherSlot);
    Contact contactOf(const Pair& pair) const;
    void nextStamp();

    SpatialGrid grid_;
    std::vector<Proxy> proxies_;
    std::vector<std::uint32_t> freeSlots_;
    std::unordered_map<std::uint32_t, std::uint32_t> slotById_;
    std::vector<std::uint32_t> bodies_;    // slots of body proxies, enabled or not
    std::vector<std::uint32_t> oversize_;  // slots of enabled proxies too large for the grid
    std::size_t filedCount_ = 0;
    std::vector<Pair> current_;  // overlaps as of the last step, sorted by key
    std::vector<Pair> next_;
    std::uint32_t stamp_ = 0;
    std::uint64_t filings_ = 0;
    std::uint64_t boxesSet_ = 0;
};

}  // namespace gg
