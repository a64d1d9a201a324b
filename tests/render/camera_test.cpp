#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/type_registry.h"
#include "platform/render/mesh_primitives.h"
#include "render_test_support.h"

namespace {

using gg::Camera;
using gg::vec3;

struct CameraTest : ::testing::Test, gg::testing::RenderWorld {
    Camera& camera(const std::string& name, bool on = true, gg::SceneObject* parent = nullptr) {
        auto& o = world.createObject(name, parent);
        o.setActive(false);
        auto& c = o.addComponent<Camera>();
        if (on) o.setActive(true);
        return c;
    }
    std::vector<const Camera*> drawnCameras() const {
        std::vector<const Camera*> out;
        for (auto& d : device->draws()) out.push_back(d.camera);
        return out;
    }
};

TEST_F(CameraTest, MostRecentlyShownScreenCameraShows) {
    EXPECT_EQ(Camera::showing(world), nullptr);
    Camera& a = camera("A");
    Camera& b = camera("B");
    Camera& c = camera("C");
    EXPECT_EQ(Camera::showing(world), &c);

    c.object().setActive(false);  // the most recent of the others that are still shown
    EXPECT_EQ(Camera::showing(world), &b);
    a.object().setActive(false);
    a.object().setActive(true);  // shown again: now the most recent
    EXPECT_EQ(Camera::showing(world), &a);
    a.setEnabled(false);  // a disabled camera does not compete
    EXPECT_EQ(Camera::showing(world), &b);
    a.setEnabled(true);
    EXPECT_EQ(Camera::showing(world), &a);

    // Hidden through a parent, and shown again through it.
    auto& rig = world.createObject("Rig");
    Camera& d = camera("D", true, &rig);
    EXPECT_EQ(Camera::showing(world), &d);
    rig.setActive(false);
    EXPECT_EQ(Camera::showing(world), &a);
    rig.setActive(true);
    EXPECT_EQ(Camera::showing(world), &d);

    // A camera with a render target never competes, however recently it was shown.
    Camera& shot = camera("Shot", false);
    shot.setTarget(std::make_shared<gg::RenderTarget>(64, 32));
    shot.object().setActive(true);
    EXPECT_EQ(Camera::showing(world), &d);

    step();
    EXPECT_EQ(drawnCameras(), (std::vector<const Camera*>{&shot, &d}));  // targets first, then the screen
    EXPECT_EQ(device->draws()[0].target, shot.target().get());
    EXPECT_EQ(device->draws()[1].target, nullptr);
    EXPECT_EQ(shot.target()->revision(), 1u);
}

// Switches a camera on in its per-frame hook, as a capture does before waiting for the end of frame.
class SwitchOnLater : public gg::Behaviour {
public:
    gg::Ref<gg::SceneObject> target;
    void everyFrame() override {
        if (target) target->setActive(true);
    }
};
GG_REGISTER(SwitchOnLater, gg::Behaviour, "RenderTestSwitchOnLater") {}

TEST_F(CameraTest, CameraSwitchedOnDuringAFrameDrawsInThatFrame) {
    Camera& main = camera("Main");
    Camera& capture = camera("Capture", false);
    capture.setTarget(std::make_shared<gg::RenderTarget>(16, 16));
    Camera& follow = camera("Follow", false);
    step();
    EXPECT_EQ(drawnCameras(), (std::vector<const Camera*>{&main}));

    auto& driver = world.createObject("Driver").addComponent<SwitchOnLater>();
    driver.target = &capture.object();
    step();
    EXPECT_EQ(drawnCameras(), (std::vector<const Camera*>{&capture, &main}));
    driver.target = &follow.object();
    step();
    EXPECT_EQ(drawnCameras(), (std::vector<const Camera*>{&capture, &follow}));

    // A new target takes over from the next render.
    auto next = std::make_shared<gg::RenderTarget>(8, 8);
    capture.setTarget(next);
    step();
    EXPECT_EQ(device->draws()[0].target, next.get());
}

TEST_F(CameraTest, MainCameraIsTheShownOneWithTheFlag) {
    Camera& plain = camera("Plain");
    EXPECT_THROW(Camera::main(world), gg::CameraError);
    EXPECT_EQ(Camera::findMain(world), nullptr);
    Camera& main = camera("Main", false);
    main.mainCamera = true;
    EXPECT_THROW(Camera::main(world), gg::CameraError);  // not shown yet
    main.object().setActive(true);
    EXPECT_EQ(&Camera::main(world), &main);
    EXPECT_EQ(&Camera::main(), &main);  // through the current World
    plain.object().setActive(false);
    main.object().setActive(false);
    EXPECT_THROW(Camera::main(), gg::CameraError);
}

TEST_F(CameraTest, WorldToScreenAndBack) {
    Camera& c = camera("Eye");
    c.object().setPosition({1, 2, -10});
    // From a camera looking straight down +z, x is to the right of the screen and y up.
    EXPECT_NEAR(glm::distance(c.worldToScreen({1, 2, 0}), vec3(160, 240, 10)), 0.0f, 1e-3f);
    const vec3 right = c.worldToScreen({2, 2, 0});
    const vec3 up = c.worldToScreen({1, 3, 0});
    EXPECT_GT(right.x, 160.0f);
    EXPECT_NEAR(right.y, 240.0f, 1e-3f);
    EXPECT_GT(up.y, 240.0f);
    // A point on the top edge at the vertical field of view.
    c.viewAngle = 90;
    EXPECT_NEAR(c.worldToScreen({1, 12, 0}).y, 480.0f, 1e-2f);
    // A point at the bottom-left corner of the screen.
    EXPECT_NEAR(glm::distance(c.screenToWorld({0, 0, 10}), vec3(1 - 10 * c.imageAspect(), 2 - 10, 0)), 0.0f,
                1e-3f);

    c.object().setEulerAngles({20, -35, 10});
    c.object().setLocalScale({3, 3, 3});  // scale does not change what the camera sees
    const glm::mat4 viewProj = c.projectionMatrix() * c.viewMatrix();
    const vec3 points[] = {{0, 0, 0}, {4, -1, 3}, {-6, 5, 2}, {1, 2, 30}};
    for (const vec3& p : points) {
        const vec3 s = c.worldToScreen(p);
        EXPECT_NEAR(glm::distance(c.screenToWorld(s), p), 0.0f, 1e-3f);
        // The same pixel as through the projection matrix, and z is the depth along the forward axis.
        const glm::vec4 clip = viewProj * glm::vec4(p, 1);
        EXPECT_NEAR(s.x, (clip.x / clip.w + 1) * 160, 1e-2f);
        EXPECT_NEAR(s.y, (clip.y / clip.w + 1) * 240, 1e-2f);
        EXPECT_NEAR(s.z, glm::dot(p - c.object().position(), c.object().forward()), 1e-3f);
    }

    // A camera with a target projects onto the target's size.
    c.setTarget(std::make_shared<gg::RenderTarget>(100, 50));
    EXPECT_FLOAT_EQ(c.imageAspect(), 2.0f);
    const vec3 centre = c.screenToWorld({50, 25, 7});
    EXPECT_NEAR(glm::distance(centre, c.object().position() + 7.0f * c.object().forward()), 0.0f, 1e-3f);
}

TEST_F(CameraTest, FacesTowardTheCameraWindClockwiseOnScreen) {
    Camera& c = camera("Eye");
    c.object().setPosition({1.2f, 0.8f, -6});
    c.object().lookAt({0, 0, 0});
    const gg::Mesh box = gg::makeBox({1, 1, 1});
    int towards = 0;
    for (size_t t = 0; t < box.indices.size(); t += 3) {
        const vec3 a = box.positions[box.indices[t]], b = box.positions[box.indices[t + 1]],
                   d = box.positions[box.indices[t + 2]];
        const bool facing = glm::dot(glm::cross(b - a, d - a), c.object().position() - a) > 0;
        const vec3 sa = c.worldToScreen(a), sb = c.worldToScreen(b), sd = c.worldToScreen(d);
        const float area = (sb.x - sa.x) * (sd.y - sa.y) - (sd.x - sa.x) * (sb.y - sa.y);
        EXPECT_EQ(area < 0, facing) << "triangle " << t / 3;
        towards += facing;
    }
    EXPECT_EQ(towards, 6);  // the triangles of the three faces in view
}

TEST_F(CameraTest, TemplateFieldsMakeATarget) {
    gg::testing::TextAssets assets;
    world.setAssets(&assets);
    assets.texts["Prefabs/ShotCam"] = R"({"name": "ShotCam", "components": [{"type": "Camera", "fields": {
        "viewAngle": 40, "clearColour": "#FF000080", "targetWidth": 256, "targetHeight": 128, "targetDepth": 5}}]})";
    auto& o = world.instantiate("Prefabs/ShotCam");
    auto* c = o.getComponent<Camera>();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->target());
    EXPECT_EQ(c->target()->width(), 256);
    EXPECT_EQ(c->target()->depthBits(), 16);
    EXPECT_FLOAT_EQ(c->viewAngle, 40.0f);
    EXPECT_EQ(Camera::showing(world), nullptr);
}

}  // namespace
