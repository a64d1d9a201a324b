// What a level that is left no longer uses goes: the World's caches drop the assets and templates
// nothing else holds, and the renderer then frees its GL copies of them.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "game/levels/level_manager.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/media/texture.h"
#include "platform/render/mesh_display.h"
#include "platform/runtime/windowed_window.h"
#include "tests/render_gl/game_screen_run.h"
#include "tests/support/memory_assets.h"

namespace gg {
// Holds a picture from the resource store, as a level's decoration would.
class PictureHolder : public Behaviour {
public:
    std::shared_ptr<Texture> picture;
};
GG_REGISTER(PictureHolder, Behaviour, "ReleasePictureHolder") {
    t.field("picture", &PictureHolder::picture);
}
}  // namespace gg

namespace gg::testing {
namespace {

std::string onePixelPng() {
    Texture t(1, 1);
    const auto png = t.encodePng();
    return std::string(png.begin(), png.end());
}

TEST(AssetRelease, WhatOnlyADestroyedObjectUsedGoesAtTheEndOfTheFrameAndWhatOthersUseStays) {
    MemoryAssets assets;
    assets.setBytes("Pictures/OnlyA", onePixelPng());
    assets.setBytes("Pictures/Both", onePixelPng());
    assets.texts["Meshes/OnlyA"] = R"({"primitive": "Box"})";
    assets.texts["Meshes/Both"] = R"({"primitive": "Sphere"})";
    auto level = [](const char* own) {
        return std::string(R"({"name": "L", "children": [
            {"name": "Own", "components": [
              {"type": "MeshDisplay", "fields": {"mesh": {"asset": "Meshes/)") +
               own + R"("}}},
              {"type": "ReleasePictureHolder", "fields": {"picture": {"asset": "Pictures/)" +
               own + R"("}}}]},
            {"name": "Shared", "components": [
              {"type": "MeshDisplay", "fields": {"mesh": {"asset": "Meshes/Both"}}},
              {"type": "ReleasePictureHolder", "fields": {"picture": {"asset": "Pictures/Both"}}}]}]})";
    };
    assets.texts["Levels/A"] = level("OnlyA");
    assets.texts["Levels/B"] = R"({"name": "B", "components": [
        {"type": "MeshDisplay", "fields": {"mesh": {"asset": "Meshes/Both"}}},
        {"type": "ReleasePictureHolder", "fields": {"picture": {"asset": "Pictures/Both"}}}]})";
    World world;
    world.setAssets(&assets);
    SceneObject& a = world.instantiate("Levels/A");
    world.instantiate("Levels/B");
    std::weak_ptr<const Mesh> meshOnlyA = a.findPath("Own")->getComponent<MeshDisplay>()->mesh;
    std::weak_ptr<const Mesh> meshBoth = a.findPath("Shared")->getComponent<MeshDisplay>()->mesh;
    std::weak_ptr<Texture> pictureOnlyA = a.findPath("Own")->getComponent<PictureHolder>()->picture;
    std::weak_ptr<Texture> pictureBoth = a.findPath("Shared")->getComponent<PictureHolder>()->picture;
    std::weak_ptr<const TemplateData> templateA = world.loadTemplate("Levels/A");

    world.destroy(a);
    world.releaseUnusedAssetsAtEndOfFrame();
    EXPECT_FALSE(meshOnlyA.expired()) << "released before the object was gone";
    world.step(1.0 / 60);

    EXPECT_TRUE(meshOnlyA.expired());
    EXPECT_TRUE(pictureOnlyA.expired());
    EXPECT_TRUE(templateA.expired());
    EXPECT_FALSE(meshBoth.expired()) << "B still shows it";
    EXPECT_FALSE(pictureBoth.expired()) << "B still shows it";
    // Loading again reads the store afresh.
    const int reads = assets.reads;
    SceneObject& again = world.instantiate("Levels/A");
    EXPECT_GT(assets.reads, reads);
    EXPECT_EQ(again.findPath("Shared")->getComponent<MeshDisplay>()->mesh, meshBoth.lock())
        << "an asset still in use is shared, not loaded twice";
}

// The shipped game: level 1 drawn, then level 2 shown in its place. Level 1's meshes that level 2 does
// not draw are gone, from memory and from the renderer's cache, and so is level 1's template.
TEST(AssetRelease, LeavingShippedLevelOneFreesItsMeshesAndItsGlCopies) {
    std::unique_ptr<GameScreenRun> run;
    try {
        run = std::make_unique<GameScreenRun>(ScreenRunOptions{.screenWidth = 270, .screenHeight = 480});
    } catch (const GlUnavailable& e) {
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << e.what();
    }
    auto levelMeshes = [] {
        std::set<std::shared_ptr<const Mesh>> meshes;
        for (MeshDisplay* d :
             LevelManager::Instance()->CurrentLevel()->object().getComponentsInChildren<MeshDisplay>())
            if (auto m = d->drawnMesh()) meshes.insert(m);
        return meshes;
    };
    run->drawFrame(5);
    const std::string levelOne = "LevelPrefabs/" + LevelManager::Instance()->CurrentLevelTemplateName();
    std::vector<std::weak_ptr<const Mesh>> levelOneMeshes;
    for (const auto& m : levelMeshes()) levelOneMeshes.push_back(m);
    ASSERT_FALSE(levelOneMeshes.empty());
    std::weak_ptr<const TemplateData> levelOneTemplate = run->world().loadTemplate(levelOne);
    const size_t glMeshesOnLevelOne = run->gl().meshes().size();

    LevelManager::Instance()->LevelComplete();
    LevelManager::Instance()->ShowLevel(-1);
    ASSERT_NE("LevelPrefabs/" + LevelManager::Instance()->CurrentLevelTemplateName(), levelOne);
    run->drawFrame(run->framesRun() +
                   2);  // the old level goes at the end of the frame, GL copies at the next draw

    const auto levelTwo = levelMeshes();
    int gone = 0;
    for (const auto& w : levelOneMeshes) {
        auto m = w.lock();
        if (!m) {
            ++gone;
            continue;
        }
        EXPECT_TRUE(levelTwo.count(m)) << "a mesh of level 1 that level 2 does not show is still held";
    }
    EXPECT_GT(gone, 0);
    EXPECT_TRUE(levelOneTemplate.expired()) << levelOne << " is still cached";
    // The renderer's copies: level 1's gone ones freed, level 2's new ones added, the rest as it was.
    const size_t newOnLevelTwo = levelTwo.size() - (levelOneMeshes.size() - gone);
    EXPECT_LE(run->gl().meshes().size(), glMeshesOnLevelOne - gone + newOnLevelTwo)
        << "the renderer still holds copies of meshes that are gone";
}

}  // namespace
}  // namespace gg::testing
