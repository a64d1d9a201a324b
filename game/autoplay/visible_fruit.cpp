#include "game/autoplay/visible_fruit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/framework/game_namespace.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/path/track.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"

namespace gallop::autoplay {

namespace {

bool OnScreen(const Camera& camera, const vec3& at) {
    const vec3 s = camera.worldToScreen(at);
    return s.z > 0 && s.x >= 0 && s.y >= 0 && s.x <= static_cast<float>(camera.imageWidth()) &&
           s.y <= static_cast<float>(camera.imageHeight());
}

}  // namespace

float VisibleFruitLateral(World& world, SceneObject& levelRoot, float runnerDistance, float runnerX,
                          float laneWidth, VisibleFruitSight sight) {
    const Camera* camera = Camera::showing(world);
    if (!camera) return runnerX;
    // Where the runner may go: the lanes and the half lanes between them.
    constexpr float kCandidates[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
    constexpr int kCount = 5;
    float value[kCount] = {};
    for (TrackPlaced* placed : levelRoot.getComponentsInChildren<TrackPlaced>(false)) {
        SceneObject& o = placed->object();
        const std::string& tag = o.tag();
        const bool fruit = tag == "Fruit";
        if (!fruit && tag != "Mushroom" && tag != "Slit") continue;
        const float ahead = placed->distance - runnerDistance;
        // A hazard alongside can still be touched by steering into it; a fruit there is left behind.
        if (ahead < (fruit ? 0.3f : -sight.alongside) || ahead > sight.ahead) continue;
        if (auto* box = o.getComponent<BoxCollider>(); box && !box->enabled()) continue;  // eaten
        if (!OnScreen(*camera, o.position())) continue;
        const float nearness = 1.0f / (1.0f + 0.25f * ahead);
        // A player aims at a fruit's middle, and gives a hazard a wide berth.
        const float reach = (fruit ? 0.5f : 0.9f) * laneWidth;
        // Nor does a player cut across a hazard just ahead to reach a lane beyond it.
        const bool inTheWay = !fruit && ahead < sight.crossing;
        const float from = runnerX / laneWidth;
        for (int c = 0; c < kCount; ++c) {
            const float lo = std::min(from, kCandidates[c]), hi = std::max(from, kCandidates[c]);
            const bool crossed = inTheWay && placed->lane * laneWidth > lo * laneWidth - reach &&
                                 placed->lane * laneWidth < hi * laneWidth + reach;
            if (crossed || std::abs(kCandidates[c] - placed->lane) * laneWidth < reach)
                value[c] += (fruit ? 1.0f : -sight.hazardWeight) * nearness;
        }
    }
    // The best place; on a tie the one nearest to the runner, so it does not wander.
    float best = runnerX, bestValue = -1e9f;
    for (int c = 0; c < kCount; ++c) {
        const float x = kCandidates[c] * laneWidth;
        const float v = value[c] - 0.01f * std::abs(x - runnerX);
        if (v > bestValue) {
            bestValue = v;
            best = x;
        }
    }
    return best;
}

}  // namespace gallop::autoplay
