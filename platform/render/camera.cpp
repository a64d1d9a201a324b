/*
 * Picks the camera in use and converts between world positions and image pixels. Among the cameras
 * that qualify, the one with the highest shown stamp wins, and a camera takes a new stamp each
 * time it is switched on. Image size comes from the camera's own target if it has one, otherwise
 * from the device screen, and is read at each call. The two point conversions work from view angle
 * and aspect instead of the projection matrix, so the near and far planes do not limit them.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"
#include "platform/render/render_system.h"

namespace gg {

GG_REGISTER(Camera, Behaviour, "Camera") {
    t.field("viewAngle", &Camera::viewAngle)
        .field("nearPlane", &Camera::nearPlane)
        .field("farPlane", &Camera::farPlane)
        .field("clearColour", &Camera::clearColour)
        .field("mainCamera", &Camera::mainCamera)
        .field("targetWidth", &Camera::targetWidth)
        .field("targetHeight", &Camera::targetHeight)
        .field("targetDepth", &Camera::targetDepth);
}

void Camera::created() {
    RenderScene::of(world()).cameras().add(*this);
    // A scene with a camera is drawn: the render system comes with the first one.
    world().service<RenderSystem>();
    // A target that is already set is kept; with either size at zero or below, none is made here.
    if (!target_ && targetWidth > 0 && targetHeight > 0)
        target_ = std::make_shared<RenderTarget>(targetWidth, targetHeight, targetDepth);
}

void Camera::switchedOn() {
    shownStamp_ = RenderScene::of(world()).nextShownStamp();
}

Camera& Camera::main() {
    return main(World::current());
}

Camera& Camera::main(World& world) {
    if (Camera* c = findMain(world)) return *c;
    throw CameraError("Camera: no main camera (no shown, enabled camera has the main-camera flag)");
}

Camera* Camera::findMain(World& world) {
    Camera* best = nullptr;
    for (auto& r : RenderScene::of(world).cameras().items()) {
        Camera* c = r.get();
        if (c->mainCamera && c->isActiveAndEnabled() && (!best || c->shownStamp_ > best->shownStamp_))
            best = c;
    }
    return best;
}

// Chooses as findMain does, but among cameras that draw to the screen, whatever their mainCamera
// flag, so the two can return different cameras.
Camera* Camera::showing(World& world) {
    Camera* best = nullptr;
    for (auto& r : RenderScene::of(world).cameras().items()) {
        Camera* c = r.get();
        if (c->drawsToScreen() && c->isActiveAndEnabled() && (!best || c->shownStamp_ > best->shownStamp_))
            best = c;
    }
    return best;
}

int Camera::imageWidth() const {
    return target_ ? target_->width() : world().device().screenWidth;
}
int Camera::imageHeight() const {
    return target_ ? target_->height() : world().device().screenHeight;
}

float Camera::imageAspect() const {
    const int h = imageHeight();
    // A zero height, which would divide by zero, gives a square aspect.
    return h > 0 ? static_cast<float>(imageWidth()) / static_cast<float>(h) : 1.0f;
}

glm::mat4 Camera::cameraToWorld() const {
    const SceneObject& o = object();
    // The object's scale is left out, so a scaled camera object does not stretch the picture.
    return glm::translate(glm::mat4(1.0f), o.position()) * glm::mat4_cast(glm::normalize(o.rotation()));
}

glm::mat4 Camera::viewMatrix() const {
    return glm::inverse(cameraToWorld());
}

// viewAngle is the vertical angle in degrees; the horizontal one follows from the aspect. Depth
// maps to -1..1.
glm::mat4 Camera::projectionMatrix() const {
    // Left-handed in camera space: the camera looks along +z, as its object faces.
    return glm::perspectiveLH_NO(glm::radians(viewAngle), imageAspect(), nearPlane, farPlane);
}

vec3 Camera::worldToScreen(const vec3& world) const {
    const vec4 view = viewMatrix() * vec4(world, 1.0f);
    const float tanHalf = std::tan(glm::radians(viewAngle) * 0.5f);
    // A point in the camera's own plane has no projection; the zero depth returned tells the
    // caller so.
    if (view.z == 0.0f) return {0.0f, 0.0f, 0.0f};
    // With a 90 degree angle and a 200 x 100 image, view point (2, 0, 2) gives ndcX = 2 / (2 * 1 *
    // 2) = 0.5, so x = 150 and y = 50. Behind the camera z is negative and the position comes out
    // mirrored, so callers must check z.
    const float ndcX = view.x / (view.z * tanHalf * imageAspect());
    const float ndcY = view.y / (view.z * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(imageWidth()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(imageHeight()), view.z};
}

vec3 Camera::screenToWorld(const vec3& screen) const {
    const float tanHalf = std::tan(glm::radians(viewAngle) * 0.5f);
    const float ndcX = 2.0f * screen.x / static_cast<float>(std::max(imageWidth(), 1)) - 1.0f;
    const float ndcY = 2.0f * screen.y / static_cast<float>(std::max(imageHeight(), 1)) - 1.0f;
    // screen.z is the depth along the camera's forward axis, not the distance to the point.
    // Reversing the example above, x = 150 at depth 2 gives 0.5 * 1 * 2 * 2 = 2 again.
    const vec4 view(ndcX * tanHalf * imageAspect() * screen.z, ndcY * tanHalf * screen.z, screen.z, 1.0f);
    return vec3(cameraToWorld() * view);
}

}  // namespace gg
