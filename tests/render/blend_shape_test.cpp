/*
 * Checks that BlendShapeDisplay mixes weighted vertex offsets into the mesh it draws. The fixture
 * gives each test a fresh world holding one object, Carpet, whose display has a two-shape square.
 * The tests set weights and read the outcome through drawnMesh or collectScene, covering the
 * weight range, bad indices, a mesh swapped between draws and weights loaded from a template.
 */
#include <gtest/gtest.h>

#include "platform/render/blend_shape_display.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/render_error.h"
#include "platform/render/render_scene.h"
#include "platform/render/scene_draw.h"
#include "render_test_support.h"

namespace {

using gg::Mesh;
using gg::vec3;

// A flat square with two shapes: one lifts every corner by 2, the other moves the first corner along x.
std::shared_ptr<const Mesh> carpet() {
    Mesh m = gg::makePlane({1, 1}, 1);
    // Offsets are per vertex, so the 4 has to match the corner count of a plane with one segment.
    m.blendShapes.push_back({"Lift", std::vector<vec3>(4, vec3(0, 2, 0)), {}});
    std::vector<vec3> slide(4, vec3(0));
    slide[0] = {1, 0, 0};
    m.blendShapes.push_back({"Slide", slide, {}});
    return std::make_shared<const Mesh>(std::move(m));
}

// The RenderWorld base is constructed before the members, so world already exists when display's
// initialiser adds the component to it.
struct BlendShapeTest : ::testing::Test, gg::testing::RenderWorld {
    gg::BlendShapeDisplay& display = world.createObject("Carpet").addComponent<gg::BlendShapeDisplay>();
    BlendShapeTest() { display.setMesh(carpet()); }
};

TEST_F(BlendShapeTest, WeightsByIndexShapeTheDrawnMesh) {
    EXPECT_EQ(display.shapeCount(), 2);
    EXPECT_EQ(display.weight(1), 0.0f);
    EXPECT_EQ(display.drawnMesh(), display.mesh);  // no weight: the shared mesh itself

    display.setWeight(0, 50);
    display.setWeight(1, 100);
    EXPECT_FLOAT_EQ(display.weight(0), 50.0f);
    auto drawn = display.drawnMesh();
    const Mesh& base = *display.mesh;
    // Weights are percentages and the shapes add up: corner 0 gets half of Lift's 2 in y plus all
    // of Slide's 1 in x, giving (1, 1, 0), and the other corners get (0, 1, 0).
    for (size_t i = 0; i < base.vertexCount(); ++i) {
        const vec3 expected = base.positions[i] + vec3(i == 0 ? 1.0f : 0.0f, 1.0f, 0.0f);
        EXPECT_NEAR(glm::distance(drawn->positions[i], expected), 0.0f, 1e-6f) << i;
    }
    EXPECT_TRUE(drawn->blendShapes.empty());
    EXPECT_EQ(display.drawnMesh(), drawn);  // unchanged weights: not rebuilt

    display.setWeight(0, 250);  // kept within 0..100
    EXPECT_FLOAT_EQ(display.weight(0), 100.0f);
    display.setWeight(0, -5);
    EXPECT_FLOAT_EQ(display.weight(0), 0.0f);
    EXPECT_NEAR(display.drawnMesh()->positions[1].y, 0.0f, 1e-6f);

    // Valid indices are 0 and 1, so these are the nearest values on either side.
    for (int bad : {-1, 2}) {
        try {
            display.setWeight(bad, 10);
            ADD_FAILURE() << "no error for shape " << bad;
        } catch (const gg::RenderError& e) {
            EXPECT_EQ(std::string(e.what()), "BlendShapeDisplay on 'Carpet': blend shape " +
                                                 std::to_string(bad) + " is outside the mesh's 2 shapes");
        }
    }
}

TEST_F(BlendShapeTest, SwappedSharedMeshIsWhatTheNextDrawUses) {
    auto& cam = world.createObject("Cam").addComponent<gg::Camera>();
    display.setWeight(0, 100);
    const gg::SceneDraw before = gg::collectScene(world, cam);
    ASSERT_EQ(before.meshes.size(), 1u);
    EXPECT_NEAR(before.meshes[0].mesh->positions[0].y, 2.0f, 1e-6f);

    auto box = std::make_shared<const Mesh>(gg::makeBox());
    display.setMesh(box);
    const gg::SceneDraw after = gg::collectScene(world, cam);
    ASSERT_EQ(after.meshes.size(), 1u);
    EXPECT_EQ(after.meshes[0].mesh, box);  // the box has no shapes, so the weight no longer applies
    // The index is checked against the mesh now set, and a box has no shape 0.
    EXPECT_THROW(display.weight(0), gg::RenderError);

    display.shading = gg::Shading::Flat;
    display.setMesh(carpet());
    display.setWeight(1, 100);
    auto flat = display.drawnMesh();
    // Flat shading gives both triangles corners of their own: 2 x 3 = 6 instead of 4 shared.
    EXPECT_EQ(flat->vertexCount(), 6u);
    for (const vec3& n : flat->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
}

TEST_F(BlendShapeTest, StartWeightsFromATemplate) {
    gg::testing::TextAssets assets;
    world.setAssets(&assets);
    assets.texts["Meshes/Carpet"] = R"({"positions": [[0,0,0],[1,0,0],[0,0,1]], "indices": [0,2,1],
        "blendShapes": [{"name": "Rolled", "positions": [[0,1,0],[0,1,0],[0,1,0]]}]})";
    assets.texts["Prefabs/Carpet"] = R"({"name": "Carpet1", "components": [{"type": "BlendShapeDisplay",
        "fields": {"mesh": {"asset": "Meshes/Carpet"}, "weights": [100]}}]})";
    auto* d = world.instantiate("Prefabs/Carpet").getComponent<gg::BlendShapeDisplay>();
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->weight(0), 100.0f);
    // Vertex 2 starts at y 0 and Rolled lifts it by 1 at full weight.
    EXPECT_NEAR(d->drawnMesh()->positions[2].y, 1.0f, 1e-6f);
}

}  // namespace
