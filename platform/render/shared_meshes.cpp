/*
 * Hands out shared meshes from one process-wide cache that holds only weak pointers, so the
 * callers alone keep a mesh alive. A request looks up its entry under the lock, builds the mesh
 * with the lock released when nothing live is found, then locks again to store it. Storing is also
 * when dead entries are swept out.
 */
#include "platform/render/shared_meshes.h"

#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <mutex>

namespace gg {
namespace {

// The recipe's numbers as bits: exact, and ordered even for odd floats.
using RecipeKey = std::array<std::uint32_t, 10>;

// Every field of the recipe must be in the key, or two different recipes would share one mesh.
RecipeKey keyOf(const PrimitiveRecipe& r) {
    return {static_cast<std::uint32_t>(r.shape),        std::bit_cast<std::uint32_t>(r.size.x),
            std::bit_cast<std::uint32_t>(r.size.y),     std::bit_cast<std::uint32_t>(r.size.z),
            std::bit_cast<std::uint32_t>(r.radius),     std::bit_cast<std::uint32_t>(r.height),
            std::bit_cast<std::uint32_t>(r.tubeRadius), static_cast<std::uint32_t>(r.segments),
            static_cast<std::uint32_t>(r.rings),        r.faceted ? 1u : 0u};
}

struct FacetedEntry {
    std::weak_ptr<const Mesh> source;  // tells the source from a new mesh at the same address
    std::weak_ptr<const Mesh> mesh;
};

struct Store {
    std::mutex mutex;
    std::map<RecipeKey, std::weak_ptr<const Mesh>> primitives;
    std::map<const Mesh*, FacetedEntry> faceted;
    std::size_t sweepAt = 64;

    // Drops the entries of meshes nobody holds any more, once the maps have grown enough to be worth it.
    void sweepIfDue() {
        // Takes no lock itself, so the caller must hold the mutex.
        if (primitives.size() + faceted.size() < sweepAt) return;
        std::erase_if(primitives, [](const auto& e) { return e.second.expired(); });
        std::erase_if(faceted,
                      [](const auto& e) { return e.second.mesh.expired() || e.second.source.expired(); });
        // With 64 entries of which 10 are live, the next sweep waits for 2 * 10 + 64 = 84 entries,
        // so few inserts pay for a walk.
        sweepAt = 2 * (primitives.size() + faceted.size()) + 64;
    }
};

Store& store() {
    static Store s;
    return s;
}

}  // namespace

std::shared_ptr<const Mesh> sharedPrimitive(const PrimitiveRecipe& r) {
    Store& s = store();
    const RecipeKey key = keyOf(r);
    {
        std::lock_guard lock(s.mutex);
        if (auto it = s.primitives.find(key); it != s.primitives.end())
            if (auto held = it->second.lock()) return held;
    }
    Mesh m = makePrimitive(r.shape, r.size, r.radius, r.height, r.tubeRadius, r.segments, r.rings);
    auto mesh = std::make_shared<const Mesh>(r.faceted ? flatShaded(m) : std::move(m));
    std::lock_guard lock(s.mutex);
    s.sweepIfDue();
    s.primitives[key] = mesh;
    return mesh;
}

// The source must not be null: a miss reads it to build the copy.
std::shared_ptr<const Mesh> sharedFaceted(const std::shared_ptr<const Mesh>& source) {
    Store& s = store();
    {
        std::lock_guard lock(s.mutex);
        // A dead source locks to null, which cannot equal the live one passed in, so a stale entry
        // at a reused address misses and is overwritten below.
        if (auto it = s.faceted.find(source.get()); it != s.faceted.end())
            if (it->second.source.lock() == source)
                if (auto held = it->second.mesh.lock()) return held;
    }
    auto mesh = std::make_shared<const Mesh>(flatShaded(*source));
    std::lock_guard lock(s.mutex);
    s.sweepIfDue();
    s.faceted[source.get()] = {source, mesh};
    return mesh;
}

std::size_t sharedMeshCount() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    std::size_t n = 0;
    for (const auto& e : s.primitives) n += e.second.expired() ? 0 : 1;
    for (const auto& e : s.faceted) n += e.second.mesh.expired() ? 0 : 1;
    return n;
}

}  // namespace gg
