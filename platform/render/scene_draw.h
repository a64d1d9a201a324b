// What one camera sees, as plain data for a render device: the view, the shown lights and every shown
// display (meshes, particles, lines, 3D text) with its world placement. Built by the render system each
// time a camera draws; the pointers and views inside stay valid until the draw call returns.
#pragma once
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_display.h"
#include "platform/render/particle.h"
#include "platform/render/text_3d.h"

namespace gg {

class Camera;
class World;

struct CameraView {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    vec3 position{0.0f};
    vec3 forward{0, 0, 1};
    Color clearColour;
    int width = 0;  // pixels of what it draws into
    int height = 0;
};

struct LightDraw {
    LightKind kind = LightKind::Directional;
    vec3 direction{0, 0, 1};  // the way the light travels
    Color colour;             // colour times intensity
};

struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;  // already weighted (blend shapes) and faceted (Flat shading)
    glm::mat4 model{1.0f};
    Color colour;
    Shading shading = Shading::Lit;
    bool doubleSided = false;
};

struct ParticleDraw {
    std::span<const Particle> particles;
    glm::mat4 model{1.0f};  // simulation space to world: the object's placement, or identity
};

struct LineDraw {
    std::span<const vec3> points;  // world positions
    float width = 0.1f;
    Color colour;
    bool closed = false;
};

struct TextDraw {
    std::string_view text;
    glm::mat4 model{1.0f};
    Color colour;
    float size = 1;
    TextAlignment alignment = TextAlignment::Center;
    Color outline = Color::clear();
    float fitWidth = 0;
};

struct SceneDraw {
    CameraView camera;
    std::vector<LightDraw> lights;
    std::vector<MeshDraw> meshes;
    std::vector<ParticleDraw> particles;
    std::vector<LineDraw> lines;
    std::vector<TextDraw> texts;
};

// Gathers what `camera` sees: the enabled lights and displays on shown objects, in creation order.
// Without content, only the camera's view: for devices that draw nothing (headless runs).
SceneDraw collectScene(World& world, const Camera& camera, bool withContent = true);

}  // namespace gg
