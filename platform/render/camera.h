// Cameras: lens settings, an optional render target, the main-camera flag, projection and the
// conversions between world points and screen pixels.
// The camera rule: of the shown cameras that draw to the screen, the one that became shown most
// recently is the one that shows; a camera with a render target never competes and draws into its
// target, also in the frame it was switched on.
// A camera looks along its object's +z, with its +x to the right of the screen and +y up. Seen through
// it, triangles that wind counter-clockwise about their outward normal appear clockwise, so the
// renderer treats clockwise triangles as front faces.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/media/render_target.h"
#include "platform/render/render_error.h"

namespace gg {

class World;

// A query that needs a camera found none.
class CameraError : public RenderError {
public:
    using RenderError::RenderError;
};

class Camera : public Behaviour {
public:
    float viewAngle = 60;  // vertical, in degrees
    float nearPlane = 0.3f;
    float farPlane = 1000;
    Color clearColour{0.62f, 0.83f, 0.96f, 1.0f};
    bool mainCamera = false;  // the designated main camera (at most one should be shown)
    // Templates give a camera its own render target by size; 0 draws to the screen.
    int targetWidth = 0;
    int targetHeight = 0;
    int targetDepth = 24;

    // The shown, enabled main camera (the most recently shown one if there are several). Throws
    // CameraError when there is none. The one-argument form uses the current World.
    static Camera& main();
    static Camera& main(World& world);
    static Camera* findMain(World& world);
    // The screen camera that shows now under the camera rule, or none.
    static Camera* showing(World& world);

    // The render target, or none for the screen. A new target takes over from the next render.
    const std::shared_ptr<RenderTarget>& target() const { return target_; }
    void setTarget(std::shared_ptr<RenderTarget> target) { target_ = std::move(target); }
    bool drawsToScreen() const { return target_ == nullptr; }

    // The size of what it draws into: its target, or the World's screen.
    int imageWidth() const;
    int imageHeight() const;
    float imageAspect() const;

    // From the object's world position and rotation (its scale does not count).
    glm::mat4 cameraToWorld() const;
    glm::mat4 viewMatrix() const;
    // Perspective onto clip space with x right, y up and depth -1 (near) to 1 (far).
    glm::mat4 projectionMatrix() const;

    // Pixels from the bottom-left corner of what it draws into; z is the distance in front of the
    // camera along its forward axis (negative behind it).
    vec3 worldToScreen(const vec3& world) const;
    // The world point at pixel (x, y) and z units in front of the camera: the inverse of worldToScreen.
    vec3 screenToWorld(const vec3& screen) const;

    // When this camera last became shown (larger is more recent); 0 if it never was.
    uint64_t shownStamp() const { return shownStamp_; }

    void created() override;
    void switchedOn() override;

private:
    std::shared_ptr<RenderTarget> target_;
    uint64_t shownStamp_ = 0;
};

}  // namespace gg
