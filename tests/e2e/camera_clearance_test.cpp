// The cameras that ride along never pass through the level's geometry: on every shipped level, played
// by the bot to a win and to a loss (a runner level to its first gate, a dress-up level to the muddy
// loss that passes under the finish banner at full speed), no shown camera is ever inside (or nearer
// than its near plane to) anything drawn that does not ride with it, but for the pickups the runner
// takes.
#include "game/levels/camera_clearance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "game/autoplay/autoplay_bot.h"
#include "game/levels/level_behaviour.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_order.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_display.h"
#include "tests/e2e/runner_run.h"

namespace {

std::vector<std::string> shippedOrder() {
    const std::string file = std::string(GG_SOURCE_DIR) + "/assets/Xml/LevelOrder1.xml";
    std::ifstream in(file);
    return gg::ParseLevelOrder(std::string(std::istreambuf_iterator<char>(in), {}), file);
}

// The first drawn mesh (not riding with the camera) that the camera stands in, grown by its near plane.
std::string meshAtCamera(gg::World& world, const gg::Camera& camera) {
    const gg::SceneObject& cam = camera.object();
    const gg::vec3 at = cam.position();
    for (gg::MeshDisplay* m : world.findComponents<gg::MeshDisplay>(false)) {
        const gg::SceneObject& o = m->object();
        if (cam.parent() && o.isDescendantOf(cam.parent())) continue;
        // The pickups are taken as the runner meets them, and fly off: no geometry to keep clear of.
        if (const auto* clear = cam.getComponent<gg::CameraClearance>();
            clear && gg::CameraClearance::taggedWithin(o, clear->passThrough))
            continue;
        const auto mesh = m->drawnMesh();
        if (!mesh || mesh->positions.empty()) continue;
        const gg::MeshBounds box = mesh->bounds();
        const glm::mat4 toWorld = o.localToWorld();
        const gg::vec3 local = gg::vec3(o.worldToLocal() * glm::vec4(at, 1.0f));
        bool inside = true;
        for (int i = 0; i < 3; ++i) {
            const float scale = glm::length(gg::vec3(toWorld[i]));
            const float grow = scale > 0 ? camera.nearPlane / scale : 0;
            inside = inside && local[i] > box.min[i] - grow && local[i] < box.max[i] + grow;
        }
        if (inside) return o.path();
    }
    return {};
}

struct LevelRun {
    int number;  // in the shipped level order, from 1
    std::string target;
};

void PrintTo(const LevelRun& run, std::ostream* os) {
    *os << "level " << run.number << ", " << run.target;
}

class CameraClearanceOnShippedLevels : public ::testing::TestWithParam<LevelRun> {};

TEST_P(CameraClearanceOnShippedLevels, NoShownCameraEverStandsInTheLevelsGeometry) {
    const int number = GetParam().number;
    auto bot =
        std::make_unique<gg::autoplay::AutoplayBot>(gg::autoplay::ParseAutoplayTarget(GetParam().target));
    gg::autoplay::AutoplayBot& b = *bot;
    gg::testing::MainRun run(number, std::move(bot));
    int faults = 0;
    int64_t endedAt = -1;
    while (run.framesRun() < 20000 && (endedAt < 0 || run.framesRun() < endedAt + 240)) {
        run.frame();
        if (endedAt < 0 && !b.outcomes().empty() && b.outcomes().front().endFrame >= 0)
            endedAt = run.framesRun();
        if (b.levelsStarted() > 1) break;  // on to the next level
        gg::LevelBehaviour* level = gg::LevelManager::Instance()->CurrentLevel();
        if (!level) continue;
        for (gg::Camera* c : level->object().getComponentsInChildren<gg::Camera>(false)) {
            if (!c->object().isShown()) continue;
            if (const std::string hit = meshAtCamera(run.world(), *c); !hit.empty() && faults++ < 5)
                ADD_FAILURE() << "frame " << run.framesRun() << ": " << c->object().path() << " is in "
                              << hit;
        }
    }
    EXPECT_GE(endedAt, 0) << "the run did not end";
    EXPECT_EQ(faults, 0);
}

std::string runName(const ::testing::TestParamInfo<LevelRun>& info) {
    std::string target = info.param.target;
    std::replace(target.begin(), target.end(), '-', '_');
    return std::to_string(info.param.number) + "_" + shippedOrder().at(info.param.number - 1) + "_" + target;
}

std::vector<LevelRun> levelRuns() {
    std::vector<LevelRun> runs;
    const std::vector<std::string> order = shippedOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        runs.push_back({number, "win"});
        runs.push_back({number, order[i].rfind("Dress", 0) == 0 ? "lose-mud" : "lose-step2"});
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, CameraClearanceOnShippedLevels, ::testing::ValuesIn(levelRuns()),
                         runName);

}  // namespace
