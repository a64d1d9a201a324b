// Real pixels of scenes drawn offscreen: meshes, sky, lights, render targets, captures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_display.h"
#include "platform/render/render_system.h"
#include "render_fixture.h"

namespace gg::testing {
namespace {

// Builds small scenes in the fixture's World, draws them offscreen and compares chosen pixels with
// the colours the scene should give. A test sets up its camera, boxes and lights first and then
// calls frame(), which steps the World and reads the screen back, so a later change shows only in
// the next frame(). The default camera sits at the origin and looks along +z, which is why the
// boxes stand at positive z. Screen fractions count from the bottom left, so a height of 0.999 is
// the top edge.
class SceneRender : public RenderFixture {
protected:
    Camera& addCamera(const vec3& position = vec3(0.0f), Color clear = {0.2f, 0.4f, 0.8f, 1.0f}) {
        SceneObject& o = world_->createObject("Camera");
        o.setPosition(position);
        Camera& c = o.addComponent<Camera>();
        c.clearColour = clear;
        return c;
    }
    // Unlit by default, so a near box reaches the screen in its own colour and can be compared
    // with a tight tolerance; only the light test asks for Lit.
    MeshDisplay& addBox(const vec3& position, Color colour, Shading shading = Shading::Unlit) {
        SceneObject& o = world_->createObject("Box");
        o.setPosition(position);
        MeshDisplay& m = o.addComponent<MeshDisplay>();
        m.primitive = PrimitiveShape::Box;
        m.colour = colour;
        m.shading = shading;
        return m;
    }
};

TEST_F(SceneRender, BoxInFrontOfTheCameraFillsTheMiddleAndSkyShowsAroundIt) {
    addCamera();
    addBox({0, 0, 5}, {1, 0, 0, 1});
    const Texture t = frame();
    EXPECT_TRUE(near(pixelAt(t, 0.5f, 0.5f), {255, 0, 0, 255})) << str(pixelAt(t, 0.5f, 0.5f));
    // The wide tolerance of 40 makes this a check that the pixel is clearly not red, whatever
    // shade the sky has there.
    EXPECT_FALSE(near(pixelAt(t, 0.05f, 0.5f), {255, 0, 0, 255}, 40)) << str(pixelAt(t, 0.05f, 0.5f));
}

TEST_F(SceneRender, SkyGradesFromTheClearColourAtTheTopToALighterHorizon) {
    const Color clear{0.2f, 0.4f, 0.8f, 1.0f};
    addCamera(vec3(0.0f), clear);
    const Texture t = frame();
    const Rgba8 top = pixelAt(t, 0.5f, 0.999f);
    // The camera is level, so the horizon falls on the middle row of the screen.
    const Rgba8 horizon = pixelAt(t, 0.5f, 0.5f);
    EXPECT_TRUE(near(top, Rgba8::fromColor(clear), 3)) << str(top);
    // At eye level the sky is lighter than above, in every channel.
    EXPECT_GT(horizon.r, top.r + 40) << str(horizon);
    EXPECT_GT(horizon.g, top.g + 30) << str(horizon);
    EXPECT_GE(horizon.b, top.b) << str(horizon);
}

TEST_F(SceneRender, TransparentClearColourShowsNoSky) {
    addCamera(vec3(0.0f), {0.2f, 0.4f, 0.8f, 0.0f});
    const Texture t = frame();
    // With alpha 0 even the horizon row keeps the plain clear colour, alpha included: 0.2, 0.4 and
    // 0.8 times 255 give 51, 102 and 204.
    EXPECT_EQ(pixelAt(t, 0.5f, 0.5f), (Rgba8{51, 102, 204, 0}));
}

TEST_F(SceneRender, SwitchingTheLightOffDarkensLitFacesAndSwappingLightsSwapsTheirColour) {
    addCamera();
    addBox({0, 0, 3}, Color::white(), Shading::Lit);
    auto addLight = [&](const char* name, LightKind kind, Color colour) -> SceneObject& {
        SceneObject& o = world_->createObject(name);
        o.setRotation(quat(1, 0, 0, 0));  // shines along +z, straight at the face the camera sees
        Light& l = o.addComponent<Light>();
        l.kind = kind;
        l.colour = colour;
        return o;
    };
    addLight("Ambient", LightKind::Ambient, {0.1f, 0.1f, 0.1f, 1});
    SceneObject& red = addLight("Red", LightKind::Directional, {0.8f, 0.1f, 0.1f, 1});
    SceneObject& green = addLight("Green", LightKind::Directional, {0.1f, 0.8f, 0.1f, 1});
    // Off before the first frame, so that exactly one directional light shines in each of the
    // first two pictures.
    green.setActive(false);

    const Rgba8 redLit = pixelAt(frame(), 0.5f, 0.5f);
    red.setActive(false);
    green.setActive(true);
    const Rgba8 greenLit = pixelAt(frame(), 0.5f, 0.5f);
    green.setActive(false);
    const Rgba8 dark = pixelAt(frame(), 0.5f, 0.5f);

    // Ambient and directional light add up on the white face: red is (0.1 + 0.8) * 255, about 230,
    // and the other channels (0.1 + 0.1) * 255 = 51. With both directional lights off, the ambient
    // 0.1 alone leaves about 26.
    EXPECT_TRUE(near(redLit, {230, 51, 51, 255}, 4)) << str(redLit);
    EXPECT_TRUE(near(greenLit, {51, 230, 51, 255}, 4)) << str(greenLit);
    EXPECT_TRUE(near(dark, {26, 26, 26, 255}, 4)) << str(dark);
}

TEST_F(SceneRender, FogFadesFarMeshesTowardsTheHorizonColour) {
    addCamera();
    addBox({0, 0, 5}, {1, 0, 0, 1});
    SceneObject& far = addBox({0, 0, 400}, {1, 0, 0, 1}).object();
    far.setLocalScale(vec3(200.0f));
    far.setActive(false);
    const Rgba8 near5 = pixelAt(frame(), 0.5f, 0.5f);
    // Both boxes carry this name and the near one has to be switched off here: left on, it would
    // hide the far one and the green check below would fail.
    world_->findByName("Box")->setActive(false);
    far.setActive(true);
    const Rgba8 far400 = pixelAt(frame(), 0.5f, 0.5f);
    EXPECT_GT(near5.r, 250);
    // The box itself has no green, so a high green value can come only from the fog.
    EXPECT_GT(far400.g, 150) << "a box beyond the fog's end takes the horizon colour: " << str(far400);
}

// A camera drawing into its own target: read back from it with the target active.
struct TargetCase {
    int depth;
    int samples;
};
// Joins the scene helpers with the parameter, so the same test body runs once for each depth and
// sample setting.
class TargetReadBack : public SceneRender, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetReadBack, TargetHoldsWhatItsCameraSawBottomLeftFirst) {
    // Turned half round, this camera looks along -z while both boxes stand at positive z, so green
    // on the screen would mean that the target's picture leaked into it.
    addCamera().object().setRotation(fromEuler({0, 180, 0}));  // the screen's, looking away: only sky
    Camera& cam = addCamera({0, 0, 0}, {0, 0, 0, 1});
    auto target = std::make_shared<RenderTarget>(64, 32, GetParam().depth, GetParam().samples);
    cam.setTarget(target);
    // A green box filling the lower half of the target's view, a red one in front of it on the left.
    addBox({0, -0.75f, 2}, {0, 1, 0, 1}).object().setLocalScale({10, 1.5f, 1});
    // The green box spans y -1.5 to 0, so its top edge is at eye level, the middle of the 32 rows.
    // The red one spans x -2.5 to -1.5 and its front face is slightly nearer, at z 1.45 against
    // 1.5.
    addBox({-2, 0, 1.5f}, {1, 0, 0, 1}).object().setLocalScale({1, 10, 0.1f});
    const Texture screen = frame();

    RenderSystem& rs = RenderSystem::of(*world_);
    rs.setActiveTarget(target);
    Texture into(64, 32);
    rs.readPixels(0, 0, 64, 32, into);
    into.apply();
    // Rows count from the bottom: row 4 lies in the green half, while row 30, near the top, must
    // not be green. A picture read upside down would fail both checks.
    EXPECT_TRUE(near(into.pixel(32, 4), {0, 255, 0, 255})) << str(into.pixel(32, 4));
    EXPECT_TRUE(near(into.pixel(1, 16), {255, 0, 0, 255})) << str(into.pixel(1, 16));
    EXPECT_FALSE(near(into.pixel(32, 30), {0, 255, 0, 255}, 60)) << str(into.pixel(32, 30));
    // The screen camera saw none of it.
    EXPECT_FALSE(near(pixelAt(screen, 0.5f, 0.1f), {0, 255, 0, 255}, 60));
    // One frame was drawn, so the target counts one revision.
    EXPECT_EQ(target->revision(), 1u);
}

INSTANTIATE_TEST_SUITE_P(DepthAndSamples, TargetReadBack,
                         ::testing::Values(TargetCase{24, 1}, TargetCase{16, 4}, TargetCase{32, 2}));

TEST_F(SceneRender, CaptureWritesThePngOfTheFinishedScreen) {
    addCamera();
    addBox({0, 0, 5}, {1, 0, 0, 1});
    // The process id in the name keeps test programs running at the same time out of each other's
    // files.
    const auto dir = std::filesystem::temp_directory_path() / ("gg_capture_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "shot.png").string();
    // This only places the request; the file is written in the course of the next frame, so it
    // must come before frame().
    RenderSystem::of(*world_).captureScreen(file);
    frame();
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    Texture png;
    ASSERT_TRUE(png.loadImage(bytes));
    EXPECT_EQ(png.width(), kWidth);
    EXPECT_EQ(png.height(), kHeight);
    EXPECT_TRUE(near(pixelAt(png, 0.5f, 0.5f), {255, 0, 0, 255}));
    EXPECT_FALSE(near(pixelAt(png, 0.5f, 0.99f), {255, 0, 0, 255}, 40));
    std::filesystem::remove_all(dir);
}

TEST_F(SceneRender, BrokenMeshIsLoggedOnceAndTheRestDraws) {
    addCamera();
    auto bad = std::make_shared<Mesh>();
    bad->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Index 7 points past the three vertices, whose valid indices are 0 to 2.
    bad->indices = {0, 1, 7};
    SceneObject& o = world_->createObject("Bad");
    o.setPosition({0, 0, 5});
    o.addComponent<MeshDisplay>().setMesh(bad);
    addBox({0, 0, 5}, {1, 0, 0, 1});
    LogCapture log;
    // Two frames are drawn with the broken mesh in the scene, yet one error is expected below: the
    // report must not repeat every frame.
    frame();
    const Texture t = frame();
    EXPECT_TRUE(near(pixelAt(t, 0.5f, 0.5f), {255, 0, 0, 255}));
    ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.texts(LogLevel::Error)[0].find("index"), std::string::npos)
        << log.texts(LogLevel::Error)[0];
}

TEST_F(SceneRender, RepeatedMeshesDrawAsOneInstancedCallEachInTheirOwnPlaceAndColour) {
    // Twelve boxes of one recipe in three colours and two cull modes: one draw per mesh and state.
    addCamera();
    const Color colours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    std::vector<MeshDisplay*> boxes;
    for (int i = 0; i < 12; ++i) {
        // The x positions run evenly from -1.925 to 1.925 and the rows alternate between y -1.2
        // and 1.2, so no box covers another's centre.
        MeshDisplay& m = addBox({-1.925f + 0.35f * float(i), i % 2 ? 1.2f : -1.2f, 8}, colours[i % 3]);
        m.size = vec3(0.3f);
        // Boxes 0 to 5 are single-sided and 6 to 11 double-sided, which splits the twelve into two
        // batches; colour varies within a batch and must not split it further.
        m.doubleSided = i >= 6;
        boxes.push_back(&m);
    }
    const Texture t = frame();
    EXPECT_EQ(boxes[0]->drawnMesh(), boxes[11]->drawnMesh()) << "one mesh for one recipe";
    EXPECT_EQ(device_->stats().meshesDrawn, 12);
    EXPECT_EQ(device_->stats().drawCalls, 1 + 2) << "the sky, then one instanced draw per cull mode";
    for (int i = 0; i < 12; ++i) {
        // Projecting each box's centre gives the pixel where it belongs, so an instance drawn with
        // another's position or colour shows up. Box 4, for example, has to be green, since 4 % 3
        // is 1.
        const vec3 p = world_->findByName("Camera")->getComponent<Camera>()->worldToScreen(
            boxes[i]->object().position());
        const Rgba8 c = t.pixel(int(p.x), int(p.y));
        EXPECT_TRUE(near(c, Rgba8::fromColor(colours[i % 3]))) << "box " << i << ": " << str(c);
    }
}

}  // namespace
}  // namespace gg::testing
