/*
 * Builds a world holding displays and lights in shown, hidden, disabled and empty states, then
 * checks what collectScene gathers from it for one camera. The scene is collected directly,
 * without stepping a frame, so each result reflects the objects as they stand at the call. A
 * second collection after some are switched off shows that nothing is carried over from the first.
 */
#include "platform/render/scene_draw.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_display.h"
#include "platform/render/mesh_display.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_error.h"
#include "platform/render/text_3d.h"
#include "render_test_support.h"

namespace {

struct SceneDrawTest : ::testing::Test, gg::testing::RenderWorld {
    gg::Camera& cam = world.createObject("Cam").addComponent<gg::Camera>();
};

TEST_F(SceneDrawTest, OnlyShownEnabledDisplaysAndLightsAreDrawn) {
    auto& sun = world.createObject("Sun").addComponent<gg::Light>();
    sun.object().setEulerAngles({90, 0, 0});  // shining straight down
    // The expected red of 0.5 below shows that intensity is already multiplied into the collected
    // colour.
    sun.intensity = 0.5f;
    auto& moon = world.createObject("Moon").addComponent<gg::Light>();
    moon.kind = gg::LightKind::Ambient;

    auto& box = world.createObject("Box").addComponent<gg::MeshDisplay>();
    box.primitive = gg::PrimitiveShape::Box;
    box.object().setPosition({0, 0, 5});
    auto& hidden = world.createObject("Hidden").addComponent<gg::MeshDisplay>();
    hidden.primitive = gg::PrimitiveShape::Sphere;
    hidden.object().setActive(false);
    world.createObject("Empty").addComponent<gg::MeshDisplay>();  // no mesh: nothing to draw

    auto& ray = world.createObject("Ray").addComponent<gg::LineDisplay>();
    // Three points give the indices 0 to 2, so setting index 3 has to throw.
    ray.setPointCount(3);
    ray.setPoint(1, {0, 1, 0});
    ray.setPoint(2, {1, 1, 0});
    EXPECT_EQ(ray.point(2), gg::vec3(1, 1, 0));
    EXPECT_THROW(ray.setPoint(3, {}), gg::RenderError);
    auto& label = world.createObject("Level 7").addComponent<gg::Text3D>();
    label.setText("Level 7");
    auto& gas = world.createObject("Gas").addComponent<gg::ParticleSystem>();
    // Emits at once, so there are particles to collect although no time has passed.
    gas.emit(4);

    gg::SceneDraw d = gg::collectScene(world, cam);
    EXPECT_EQ(d.camera.camera, &cam);
    EXPECT_EQ(d.camera.width, 320);
    ASSERT_EQ(d.lights.size(), 2u);
    // The lights are expected in the order they were created: sun first, then moon.
    EXPECT_NEAR(d.lights[0].direction.y, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(d.lights[0].colour.r, 0.5f);
    EXPECT_EQ(d.lights[1].kind, gg::LightKind::Ambient);
    // Of the three mesh displays only the box is both shown and given a shape.
    ASSERT_EQ(d.meshes.size(), 1u);
    // The fourth column of the model matrix holds the translation, here the box's position.
    EXPECT_EQ(d.meshes[0].model[3], glm::vec4(0, 0, 5, 1));
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_EQ(d.lines[0].points.size(), 3u);
    ASSERT_EQ(d.texts.size(), 1u);
    EXPECT_EQ(d.texts[0].text, "Level 7");
    ASSERT_EQ(d.particles.size(), 1u);
    EXPECT_EQ(d.particles[0].particles.size(), 4u);

    // Swapping which light object is shown swaps the lighting at the next draw.
    sun.object().setActive(false);
    // Disabling the component must drop the box just as hiding the whole object drops the sun and
    // the ray.
    box.setEnabled(false);
    ray.object().setActive(false);
    d = gg::collectScene(world, cam);
    ASSERT_EQ(d.lights.size(), 1u);
    EXPECT_EQ(d.lights[0].kind, gg::LightKind::Ambient);
    EXPECT_TRUE(d.meshes.empty());
    EXPECT_TRUE(d.lines.empty());
    // The same filter is checked at its source: the hidden sun is left out of the list of lights.
    EXPECT_EQ(gg::Light::shown(world), (std::vector<gg::Light*>{&moon}));
}

}  // namespace
