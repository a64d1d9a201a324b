/*
 * Turns the frame's draw lists into OpenGL calls. beginFrame() prepares and clears the screen
 * framebuffer, drawScene() draws one camera's view into it or into a render target, drawUi() lays
 * the interface over the screen, and endFrame() resolves, presents, drops what is no longer needed
 * and publishes the statistics. A scene is first worked out on the CPU (lights, culling, sorting,
 * quads) and then submitted, with opaque meshes before blended things. The passes share the mesh
 * and texture caches, the glyph atlas and the counters in building_. Each pass sets the GL state
 * it depends on, and drawing into a target ends with the screen bound again.
 */
#include "platform/render/gl/gl_render_device.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_set>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/blend_shape_display.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_shader_sources.h"
#include "platform/render/gl/ground_probe.h"
#include "platform/render/gl/text_layout.h"
#include "platform/render/gl/utf8.h"
#include "platform/render/mesh_display.h"
#include "platform/render/render_error.h"
#include "platform/ui/ui_draw_list.h"

namespace gg {

namespace {

using Clock = std::chrono::steady_clock;

// Adds the time of one stretch of GL calls to the frame's driver share.
class SubmitTimer {
public:
    // Keeps a reference, so the total must outlive the timer; the time is added when the scope
    // ends, early returns included.
    explicit SubmitTimer(double& total) : total_(total), start_(Clock::now()) {}
    ~SubmitTimer() { total_ += std::chrono::duration<double>(Clock::now() - start_).count(); }

private:
    double& total_;
    Clock::time_point start_;
};

vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Blends linearly, alpha included: t = 0 gives a, t = 1 gives b, and t is not clamped.
Color mixColour(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A soft white disc, for particles.
std::shared_ptr<Texture> makeDisc() {
    constexpr int n = 32;
    auto t = std::make_shared<Texture>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Takes the middle of the pixel and maps it to -1..1, so column 0 lies at -0.96875 and
            // column 31 at 0.96875, and the disc is symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1,
                        dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Solid up to 0.6 of the radius, then fading evenly to nothing at the rim: r = 0.8
            // gives 1 - 0.2 / 0.4 = 0.5. The clamp keeps the corners, where r passes 1, at zero.
            const float a = std::clamp(1.0f - (r - 0.6f) / 0.4f, 0.0f, 1.0f);
            t->setPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))});
        }
    // Without clamping, filtering at one edge would mix in pixels of the opposite edge.
    t->setWrap(TextureWrap::Clamp);
    t->apply();
    return t;
}

// Picks the column of the nine-way alignment; whatever is neither left nor centre counts as right.
// alignY() does the same for the row, with bottom as the rest.
TextAlignX alignX(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft:
            return TextAlignX::Left;
        case TextAlign::UpperCenter:
        case TextAlign::MiddleCenter:
        case TextAlign::LowerCenter:
            return TextAlignX::Center;
        default:
            return TextAlignX::Right;
    }
}

TextAlignY alignY(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::UpperCenter:
        case TextAlign::UpperRight:
            return TextAlignY::Top;
        case TextAlign::MiddleLeft:
        case TextAlign::MiddleCenter:
        case TextAlign::MiddleRight:
            return TextAlignY::Middle;
        default:
            return TextAlignY::Bottom;
    }
}

}  // namespace

// A mesh that survived culling, with what the later steps need of it. `draw` points into the
// scene's own list, so it holds only while that drawScene() call runs.
struct GlRenderDevice::PreparedMesh {
    const MeshDraw* draw;
    glm::mat3 normalMatrix;
    WorldBox box;
    float depth;  // along the camera's forward, for sorting
};

GlRenderDevice::GlRenderDevice(GlRenderSettings settings, Present present)
    : settings_(std::move(settings)), present_(std::move(present)) {
    meshShader_ = std::make_unique<GlShader>("mesh", shaders::kMeshVertex, shaders::kMeshFragment);
    skyShader_ = std::make_unique<GlShader>("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    quadShader_ = std::make_unique<GlShader>("quad", shaders::kQuadVertex, shaders::kQuadFragment);
    // A core profile draws nothing without a bound vertex array; the sky pass has no vertex data
    // and binds this one.
    glGenVertexArrays(1, &emptyVertexArray_);
    try {
        // Missing fonts cost only the text: atlas_ stays null, and the text paths test it before
        // use. A shader that fails above is not caught here and ends construction.
        fonts_ = std::make_unique<FontSet>(settings_.fontPaths);
        atlas_ = std::make_unique<GlyphAtlas>(*fonts_);
    } catch (const RenderError& e) {
        Log::error(std::string("Text will not show: ") + e.what());
    }
    disc_ = makeDisc();
}

GlRenderDevice::~GlRenderDevice() {
    if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
}

void GlRenderDevice::beginFrame(int screenWidth, int screenHeight) {
    // A minimised window can report a size of 0; at least one pixel keeps the framebuffer valid.
    screenWidth_ = std::max(screenWidth, 1);
    screenHeight_ = std::max(screenHeight, 1);
    // The counters restart before the timer below takes a reference to one of them.
    building_ = {};
    if (atlas_) atlas_->beginFrame();
    SubmitTimer timer(building_.submitSeconds);
    // The framebuffer is kept from frame to frame and rebuilt only when the size or sample count
    // changes.
    if (!screen_ || !screen_->matches(screenWidth_, screenHeight_, 24, settings_.screenSamples))
        screen_ = std::make_unique<GlFramebuffer>(screenWidth_, screenHeight_, 24, settings_.screenSamples,
                                                  "screen");
    screen_->bindForDrawing();
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the depth mask and the scissor box, so both are opened up first; otherwise old
    // depth or part of the picture could survive.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderDevice::bindScreen() {
    if (screen_) screen_->bindForDrawing();
}

GlFramebuffer& GlRenderDevice::framebufferFor(RenderTarget& target) {
    // Entries are found by the target's address, which a new target may take over from a deleted
    // one. The weak pointer to the colour texture tells them apart: an expired or different one
    // means the framebuffer belongs to an earlier target and is rebuilt, as it is when size, depth
    // or samples change.
    TargetEntry& e = targets_[&target];
    const bool same = !e.colour.expired() && e.colour.lock() == target.colour();
    if (!same || !e.framebuffer ||
        !e.framebuffer->matches(target.width(), target.height(), target.depthBits(), target.samples())) {
        // The alias names the texture of the old framebuffer, which goes away on the next
        // statement, so it has to be dropped first.
        if (e.framebuffer) textures_.forgetAlias(e.framebuffer->colourTexture());
        e.framebuffer = std::make_unique<GlFramebuffer>(target.width(), target.height(), target.depthBits(),
                                                        target.samples(), "render target");
        e.colour = target.colour();
    }
    return *e.framebuffer;
}

// Draws one camera's view into `target`, or into the screen when it is null. beginFrame() must
// have run before, since the screen framebuffer is used in both cases.
void GlRenderDevice::drawScene(const SceneDraw& scene, RenderTarget* target) {
    const CameraView& cam = scene.camera;
    const glm::mat4 viewProjection = cam.projection * cam.view;

    // ---- the CPU side: lights, culling, sorting, quads
    vec3 ambient(0.0f);
    bool anyAmbient = false;
    std::vector<vec3> lightDirections, lightColours;
    for (const LightDraw& l : scene.lights) {
        if (l.kind == LightKind::Ambient) {
            ambient += rgb(l.colour);
            anyAmbient = true;
        } else if (static_cast<int>(lightDirections.size()) < shaders::kMaxLights) {
            // A direction of length zero becomes straight down rather than NaN from a division by
            // zero. Lights past kMaxLights are left out, in list order; ambient lights take no
            // place and simply add up.
            const float len = glm::length(l.direction);
            lightDirections.push_back(len > 0 ? l.direction / len : vec3(0, -1, 0));
            lightColours.push_back(rgb(l.colour));
        }
    }
    // The environment's ambient stands in only when the scene has no ambient light at all; a black
    // ambient light still counts as one.
    if (!anyAmbient) ambient = rgb(settings_.environmentAmbient);

    const Frustum frustum(viewProjection);
    std::vector<PreparedMesh> opaque, transparent;
    opaque.reserve(scene.meshes.size());
    for (const MeshDraw& d : scene.meshes) {
        // Culling needs only the bounds, so a mesh that never comes into view is not uploaded.
        const WorldBox box = transformBounds(meshes_.bounds(d.mesh), d.model);
        if (!frustum.intersects(box)) {
            ++building_.meshesCulled;
            continue;
        }
        // The inverse transpose keeps normals perpendicular under uneven scale: where the model
        // doubles x, the normal's x is halved. The shader has to normalise the result, as its
        // length changes.
        PreparedMesh p{&d, glm::inverseTranspose(glm::mat3(d.model)), box,
                       glm::dot(box.center() - cam.position, cam.forward)};
        (d.colour.a < 0.999f ? transparent : opaque).push_back(p);
    }
    // Putting single-sided meshes first means culling is switched once at most, and ordering by
    // mesh address brings equal meshes together so they can be instanced. Depth testing makes the
    // order among opaque meshes free to choose.
    std::sort(opaque.begin(), opaque.end(), [](const PreparedMesh& a, const PreparedMesh& b) {
        if (a.draw->doubleSided != b.draw->doubleSided) return a.draw->doubleSided < b.draw->doubleSided;
        return a.draw->mesh.get() < b.draw->mesh.get();
    });
    // Blending needs the farthest first. The depth is that of the box centre, so order is per mesh
    // and not per triangle.
    std::sort(transparent.begin(), transparent.end(),
              [](const PreparedMesh& a, const PreparedMesh& b) { return a.depth > b.depth; });

    shadowQuads_.clear();
    worldQuads_.clear();
    // Comes after culling and sorting, as the opaque list serves as the ground; a floor outside
    // the view receives no blob.
    if (settings_.blobShadows) addShadows(scene, opaque);
    addParticles(scene);
    addLines(scene);
    addTexts(scene);

    // ---- the GL side
    SubmitTimer timer(building_.submitSeconds);
    GlFramebuffer& fb = target ? framebufferFor(*target) : *screen_;
    fb.bindForDrawing();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Color& clear = cam.clearColour;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A see-through clear colour leaves out the sky, which would otherwise cover the empty
    // background of a target meant to be laid over something else.
    if (clear.a >= 0.999f) drawSky(scene, viewProjection);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // see camera.h: front faces appear clockwise through a camera
    glDisable(GL_BLEND);
    GlShader& s = *meshShader_;
    s.use();
    s.set("uViewProjection", viewProjection);
    s.set("uAmbient", ambient);
    s.set("uLightCount", static_cast<int>(lightDirections.size()));
    if (!lightDirections.empty()) {
        glUniform3fv(s.uniform("uLightDirection[0]"), static_cast<GLsizei>(lightDirections.size()),
                     &lightDirections[0].x);
        glUniform3fv(s.uniform("uLightColour[0]"), static_cast<GLsizei>(lightColours.size()),
                     &lightColours[0].x);
    }
    s.set("uCameraPosition", cam.position);
    // The same mix that drawSky() uses for its horizon, so distant meshes fade into the sky
    // without an edge. A clear colour of (0.2, 0.4, 0.6) gives (0.56, 0.67, 0.78).
    s.set("uFogColour", rgb(mixColour(clear, Color::white(), 0.45f)));
    s.set("uFogRange", vec2(settings_.fogStart, settings_.fogEnd));
    const GLint locLit = s.uniform("uLit");
    // Both remember the last state sent, to skip repeats; -1 matches neither wanted value, so the
    // first run sets them.
    int lit = -1;
    int cull = -1;
    // Every mesh's instance data in drawing order, in one upload; then each run of the same mesh with
    // the same state is one instanced draw, in the order the draws were sorted into.
    instances_.clear();
    // Opaque instances take the places from 0 and transparent ones follow from opaque.size();
    // drawMeshes() gets these offsets and counts on both lists keeping their order from here on.
    for (const auto* list : {&opaque, &transparent})
        for (const PreparedMesh& p : *list) instances_.add(p.draw->model, p.normalMatrix, p.draw->colour);
    instances_.upload();
    auto sameRun = [](const MeshDraw& a, const MeshDraw& b) {
        return a.mesh == b.mesh && a.doubleSided == b.doubleSided &&
               (a.shading == Shading::Unlit) == (b.shading == Shading::Unlit);
    };
    auto drawMeshes = [&](const std::vector<PreparedMesh>& list, size_t firstInstance) {
        // Each turn takes the longest stretch of equal draws. For meshes A, A, A, B the first turn
        // covers 0 to 2 with three instances and the second starts at instance 3.
        for (size_t i = 0, end = 0; i < list.size(); i = end) {
            const MeshDraw& d = *list[i].draw;
            end = i + 1;
            while (end < list.size() && sameRun(d, *list[end].draw)) ++end;
            const GlMeshBuffers* bp = nullptr;
            try {
                bp = &meshes_.get(d.mesh, "Mesh drawn by the renderer");
            } catch (const RenderError& e) {
                // Logged once per mesh: a broken mesh stays broken every frame.
                if (badMeshes_.insert(d.mesh.get()).second) Log::error(e.what());
                // Skips the whole run. Its instances stay in the buffer, so the places of the
                // later runs still match.
                continue;
            }
            const int wantCull = d.doubleSided ? 0 : 1;
            if (wantCull != cull) {
                if (wantCull)
                    glEnable(GL_CULL_FACE);
                else
                    glDisable(GL_CULL_FACE);
                cull = wantCull;
            }
            const int wantLit = d.shading == Shading::Unlit ? 0 : 1;
            if (wantLit != lit) glUniform1i(locLit, lit = wantLit);
            glBindVertexArray(bp->vertexArray);
            // Instance attributes are part of the vertex array, so they are pointed anew after
            // binding it, at the first instance of this run.
            instances_.bindFrom(firstInstance + i);
            glDrawElementsInstanced(GL_TRIANGLES, bp->indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(end - i));
            ++building_.drawCalls;
            building_.meshesDrawn += static_cast<int>(end - i);
        }
    };
    drawMeshes(opaque, 0);

    // Blended things: shadows on the ground first, then see-through meshes back to front, then
    // particles, lines and text.
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up correctly in a target: alpha 0.5 over
    // an empty 0 leaves 0.5, where the colour factors would give 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended things are still tested against the opaque depth but write none, so they do not hide
    // one another.
    glDepthMask(GL_FALSE);
    if (!shadowQuads_.empty()) {
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls the blobs towards the camera in depth, so they do not flicker against the ground
        // they lie on.
        glPolygonOffset(-1.0f, -4.0f);
        quadShader_->use();
        quadShader_->set("uViewProjection", viewProjection);
        building_.drawCalls += shadowQuads_.draw(*quadShader_, textures_);
        glDisable(GL_POLYGON_OFFSET_FILL);
        s.use();
        // The shadow pass switched culling off behind the cached value, so it is forgotten. `lit`
        // stays valid, because a uniform keeps its value in its program while another program is
        // in use.
        cull = -1;
    }
    drawMeshes(transparent, opaque.size());
    glBindVertexArray(0);
    // addTexts() may have added glyphs to the atlas, which must reach its texture before the quads
    // below sample it.
    if (atlas_) atlas_->applyChanges();
    if (!worldQuads_.empty()) {
        glDisable(GL_CULL_FACE);
        quadShader_->use();
        quadShader_->set("uViewProjection", viewProjection);
        building_.drawCalls += worldQuads_.draw(*quadShader_, textures_);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);

    if (target) {
        fb.resolve();
        // From here on, drawing with the target's colour texture samples the framebuffer's texture
        // instead of a copy made from the CPU pixels.
        textures_.alias(target->colour(), fb.colourTexture());
        screen_->bindForDrawing();
    }
}

// Paints the background straight after the clear. It writes no depth, so everything drawn later
// lands in front, and it leaves the depth test off for drawScene() to switch on.
void GlRenderDevice::drawSky(const SceneDraw& scene, const glm::mat4& viewProjection) {
    const Color& top = scene.camera.clearColour;
    const Color horizon = mixColour(top, Color::white(), 0.45f);
    // A channel of 0.2 at the top becomes 0.56 at the horizon and 0.56 - 0.36 * 0.25 = 0.47 below
    // it.
    const Color ground = mixColour(horizon, top, 0.25f);  // below eye level: haze, no ground of its own
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    skyShader_->use();
    skyShader_->set("uInverseViewProjection", glm::inverse(viewProjection));
    skyShader_->set("uCameraPosition", scene.camera.position);
    skyShader_->set("uZenith", rgb(top));
    skyShader_->set("uHorizon", rgb(horizon));
    skyShader_->set("uGround", rgb(ground));
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++building_.drawCalls;
}

// Lays a soft dark disc on the ground under each tagged object. A caster gets none when it shows
// no mesh, has no width, finds no ground within reach or stands too high above it.
void GlRenderDevice::addShadows(const SceneDraw& scene, const std::vector<PreparedMesh>& opaque) {
    if (!scene.camera.camera || settings_.shadowTag.empty()) return;
    World& world = scene.camera.camera->object().world();
    const auto casters = world.findAllByTag(settings_.shadowTag);
    if (casters.empty()) return;
    for (SceneObject* caster : casters) {
        // The character's box from its shown displays; their meshes are not ground.
        std::unordered_set<const Mesh*> own;
        bool any = false;
        WorldBox box;
        auto addMesh = [&](const std::shared_ptr<const Mesh>& m, const SceneObject& o) {
            if (!m || m->positions.empty()) return;
            own.insert(m.get());
            const WorldBox b = transformBounds(meshes_.bounds(m), o.localToWorld());
            // The first mesh starts the box and later ones widen it; merging with the untouched
            // box would draw in whatever it held.
            box = any ? WorldBox{glm::min(box.min, b.min), glm::max(box.max, b.max)} : b;
            any = true;
        };
        for (MeshDisplay* d : caster->getComponentsInChildren<MeshDisplay>())
            if (d->enabled()) addMesh(d->drawnMesh(), d->object());
        for (BlendShapeDisplay* d : caster->getComponentsInChildren<BlendShapeDisplay>())
            if (d->enabled()) addMesh(d->drawnMesh(), d->object());
        if (!any) continue;
        std::vector<ProbeMesh> ground;
        for (const PreparedMesh& p : opaque)
            if (!own.count(p.draw->mesh.get())) ground.push_back({p.draw->mesh.get(), p.draw->model, p.box});
        const vec3 centre = box.center();
        // Slightly more than half the wider side, so the blob shows around the feet: a box 1 wide
        // gives 0.55.
        const float radius = 0.55f * std::max(box.size().x, box.size().z);
        if (radius <= 0) continue;
        // Starts at half the height of the box rather than at its bottom, so ground that the feet
        // touch or sink into is still found.
        const vec3 from(centre.x, box.min.y + 0.5f * box.size().y, centre.z);
        const auto hit = probeGround(ground, from, 50.0f);
        if (!hit) continue;
        // Feet below the hit count as standing on it. The strength falls to zero at six radii:
        // with radius 0.5 and height 1.5 it is 1 - 1.5 / 3 = 0.5 of the setting, and the blob
        // widens to 0.59.
        const float height = std::max(box.min.y - hit->point.y, 0.0f);
        const float strength =
            settings_.shadowStrength * std::clamp(1.0f - height / (6.0f * radius), 0.0f, 1.0f);
        if (strength <= 0) continue;
        const float r = radius + 0.06f * height;  // a higher character spreads a fainter, wider blob
        const vec3 n = hit->normal;
        // Two directions along the ground, each as long as the blob's radius. The cross product
        // vanishes when the normal runs along z, and the x axis then takes its place, so
        // normalize() never gets a zero vector.
        vec3 t = glm::cross(n, vec3(0, 0, 1));
        if (glm::length(t) < 1e-4f) t = glm::cross(n, vec3(1, 0, 0));
        t = glm::normalize(t) * r;
        const vec3 b = glm::normalize(glm::cross(t, n)) * r;
        // A small lift off the surface, which adds to the polygon offset against flicker.
        const vec3 c = hit->point + n * 0.01f;
        const vec3 corners[4] = {c - t - b, c + t - b, c + t + b, c - t + b};
        shadowQuads_.use(nullptr, shaders::kQuadSoftDisc);
        shadowQuads_.quad(corners, Color{0, 0, 0, strength}, {0, 0}, {1, 1});
        ++building_.shadows;
    }
}

void GlRenderDevice::addParticles(const SceneDraw& scene) {
    if (scene.particles.empty()) return;
    // The camera's right and up in world space, from the rows of the view matrix.
    const glm::mat4& v = scene.camera.view;
    const vec3 right(v[0][0], v[1][0], v[2][0]);
    const vec3 up(v[0][1], v[1][1], v[2][1]);
    worldQuads_.use(disc_, shaders::kQuadTextured);
    for (const ParticleDraw& pd : scene.particles) {
        // Takes the scale from the model's x axis alone, since a billboard has one size: a size of
        // 0.2 under a scale of 2 gives half an edge of 0.2.
        const float scale = glm::length(vec3(pd.model[0]));
        for (const Particle& p : pd.particles) {
            const vec3 c = vec3(pd.model * vec4(p.position, 1.0f));
            const float h = 0.5f * p.size * scale;
            const vec3 rx = right * h, uy = up * h;
            const vec3 corners[4] = {c - rx - uy, c + rx - uy, c + rx + uy, c - rx + uy};
            worldQuads_.quad(corners, p.colour, {0, 0}, {1, 1});
        }
    }
}

void GlRenderDevice::addLines(const SceneDraw& scene) {
    if (scene.lines.empty()) return;
    worldQuads_.use(nullptr, shaders::kQuadTextured);
    const vec3 eye = scene.camera.position;
    for (const LineDraw& l : scene.lines) {
        const size_t n = l.points.size();
        // A closed line of 4 points has 4 segments, the last from point 3 back to point 0 through
        // the modulo below; an open one has 3.
        const size_t segments = l.closed ? n : n - 1;
        const float h = 0.5f * l.width;
        for (size_t i = 0; i < segments; ++i) {
            const vec3 a = l.points[i], b = l.points[(i + 1) % n];
            const vec3 along = b - a;
            // Broad side to the camera: across the segment and across the line of sight.
            vec3 side = glm::cross(along, 0.5f * (a + b) - eye);
            const float len = glm::length(side);
            // The cross product is zero for a segment without length or one seen exactly end on;
            // neither has a broad side, and dividing by it would give NaN.
            if (len < 1e-8f) continue;
            side *= h / len;
            const vec3 corners[4] = {a - side, b - side, b + side, a + side};
            worldQuads_.quad(corners, l.colour, {0, 0}, {1, 1});
        }
    }
}

namespace {

// An outline is the glyphs drawn eight times around their place in the outline colour, then once on
// top in their own: `pass` gets the shift and whether it draws the glyphs themselves.
constexpr float kOutlineFraction = 0.06f;  // of the line's pixel size

template <typename Pass>
void forOutlinePass(bool outlined, float ring, const Pass& pass) {
    if (outlined) {
        // Half the square root of two, so the diagonal shifts are as long as the straight ones and
        // the ring is equally wide all round.
        constexpr float d = 0.7071f;
        const vec2 shifts[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (const vec2& s : shifts) pass(s * ring, false);
    }
    pass(vec2(0.0f), true);
}

// The factor (at most 1) that brings a laid-out label within `fraction` of the picture's width, as the
// camera sees it; 1 when its ends are not both in front of the camera.
float fitOnScreen(const CameraView& camera, const glm::mat4& model, const TextBlock& block, float unit,
                  float fraction) {
    // Needs a block with at least one glyph, which the caller checks; without a known picture
    // width the label keeps its size.
    if (camera.width <= 0) return 1;
    float left = block.glyphs.front().min.x, right = block.glyphs.front().max.x;
    for (const PlacedGlyph& g : block.glyphs)
        left = std::min(left, g.min.x), right = std::max(right, g.max.x);
    // Only the two ends of the baseline are projected, at y = 0, so the height of the label plays
    // no part.
    const glm::mat4 toClip = camera.projection * camera.view * model;
    const vec4 a = toClip * vec4(left * unit, 0, 0, 1), b = toClip * vec4(right * unit, 0, 0, 1);
    // At or behind the camera plane, the division by w would mirror the point or blow up.
    if (a.w <= 1e-4f || b.w <= 1e-4f) return 1;
    // Clip x runs -1..1 across the picture: the width on screen as a fraction of it.
    const float across = std::abs(a.x / a.w - b.x / b.w) * 0.5f;
    const float limit = std::clamp(fraction, 0.0f, 1.0f);
    // Ends at -0.75 and 0.75 in clip space span 0.75 of the picture; with a limit of 0.5 the
    // factor is about 0.67. Labels are never enlarged.
    return across > limit ? limit / across : 1.0f;
}

}  // namespace

void GlRenderDevice::addTexts(const SceneDraw& scene) {
    if (scene.texts.empty() || !atlas_) return;
    constexpr int kRaster = 64;  // pixels per line the glyphs are drawn at, then scaled to the label
    const LineMetrics m = atlas_->metrics(kRaster);
    for (const TextDraw& t : scene.texts) {
        TextLayoutStyle style;
        style.pixelSize = kRaster;
        style.alignX = t.alignment == TextAlignment::Left    ? TextAlignX::Left
                       : t.alignment == TextAlignment::Right ? TextAlignX::Right
                                                             : TextAlignX::Center;
        style.alignY = TextAlignY::Middle;
        // Layout is done in raster pixels; `unit` then turns them into the label's own units. A
        // size of 2 with a line height of 80 gives 0.025 per pixel.
        const TextBlock block = layoutText(*atlas_, decodeUtf8(t.text), style, vec2(0.0f));
        // The box has no size: lines align about the origin, so the label stands centred on its object.
        float unit = t.size / std::max(m.lineHeight, 1.0f);
        if (t.fitWidth > 0 && !block.glyphs.empty())
            unit *= fitOnScreen(scene.camera, t.model, block, unit, t.fitWidth);
        const float aw = static_cast<float>(atlas_->width()), ah = static_cast<float>(atlas_->height());
        worldQuads_.use(atlas_->texture(), shaders::kQuadTextured);
        // In label units: 64 * 0.06 = 3.84 raster pixels times `unit`, so the outline shrinks
        // along with a label fitted to the screen.
        const float ring = static_cast<float>(kRaster) * kOutlineFraction * unit;
        forOutlinePass(t.outline.a > 0, ring, [&](vec2 shift, bool glyphs) {
            for (const PlacedGlyph& g : block.glyphs) {
                const vec2 lo = g.min * unit + shift, hi = g.max * unit + shift;
                const vec3 corners[4] = {
                    vec3(t.model * vec4(lo.x, lo.y, 0, 1)), vec3(t.model * vec4(hi.x, lo.y, 0, 1)),
                    vec3(t.model * vec4(hi.x, hi.y, 0, 1)), vec3(t.model * vec4(lo.x, hi.y, 0, 1))};
                worldQuads_.quad(corners, glyphs ? t.colour : t.outline, {g.atlasX / aw, g.atlasY / ah},
                                 {(g.atlasX + g.atlasWidth) / aw, (g.atlasY + g.atlasHeight) / ah});
            }
        });
    }
}

void GlRenderDevice::drawUi(const UiDrawList& list) {
    // Before the first beginFrame() there is nothing to draw onto.
    if (!screen_) return;
    for (const UiCanvasDraw& canvas : list.canvases) {
        // Without a camera, one unit is one pixel with the origin at the lower left. The deep z
        // range keeps items moved along z from being clipped.
        glm::mat4 viewProjection = glm::ortho(0.0f, static_cast<float>(screenWidth_), 0.0f,
                                              static_cast<float>(screenHeight_), -100000.0f, 100000.0f);
        const auto* camera = dynamic_cast<const Camera*>(canvas.camera);
        // A canvas in the world without a camera of its own is seen through the camera that shows.
        if (!camera && canvas.renderMode == CanvasRenderMode::WorldSpace && canvas.object)
            camera = Camera::showing(canvas.object->world());
        if (camera) viewProjection = camera->projectionMatrix() * camera->viewMatrix();
        // Canvases differ in their matrix, so each is gathered and drawn by itself, in list order,
        // with later ones on top.
        uiQuads_.clear();
        for (const UiDrawItem& item : canvas.items) {
            ++building_.uiItems;
            if (item.alpha <= 0) continue;
            if (item.mesh && !item.mesh->indices.empty()) {
                uiQuads_.use(item.texture, shaders::kQuadTextured);
                // Maps the item's own vertex numbers to those of the batch, which already holds
                // earlier items.
                std::vector<std::uint32_t> remap(item.mesh->vertices.size());
                for (size_t i = 0; i < item.mesh->vertices.size(); ++i) {
                    const UiVertex& v = item.mesh->vertices[i];
                    Color c = v.color;
                    c.a *= item.alpha;
                    const vec3 world = vec3(item.localToWorld * vec4(v.position, 1.0f));
                    // Plain vertices leave the shape fields at zero; the others carry what the
                    // shader needs to work out the edge and border at each pixel.
                    if (v.shape.kind == UiShapeKind::None) {
                        remap[i] = uiQuads_.vertex(world, c, v.uv);
                        continue;
                    }
                    const UiShapeVertex& s = v.shape;
                    Color border = s.borderColor;
                    border.a *= item.alpha;
                    remap[i] = uiQuads_.shapedVertex(
                        world, c, v.uv, vec4(static_cast<float>(s.kind), s.corner, s.border, s.softness),
                        vec4(s.local, s.halfSize), border);
                }
                const auto& idx = item.mesh->indices;
                // Leftover indices that make no whole triangle are ignored, and so is a triangle
                // that names a vertex the mesh does not have.
                for (size_t i = 0; i + 2 < idx.size(); i += 3)
                    if (idx[i] < remap.size() && idx[i + 1] < remap.size() && idx[i + 2] < remap.size())
                        uiQuads_.triangle(remap[idx[i]], remap[idx[i + 1]], remap[idx[i + 2]]);
            }
            if (item.text && !item.text->text.empty() && atlas_) {
                // Pixels per local unit, so glyphs are drawn at the size they show at.
                float scale = glm::length(vec3(item.localToWorld[0]));
                if (camera) {
                    const vec3 o = vec3(item.localToWorld * vec4(0, 0, 0, 1));
                    const vec3 x = vec3(item.localToWorld * vec4(1, 0, 0, 1));
                    // Measures one local unit along x on the screen, so perspective and distance
                    // are included.
                    scale = glm::length(vec2(camera->worldToScreen(x) - camera->worldToScreen(o)));
                }
                // The lower bound keeps addUiText() from dividing by zero when the item is scaled
                // to nothing.
                addUiText(item, std::max(scale, 1e-4f));
            }
        }
        // Glyphs that this canvas's text added have to be in the atlas texture before the draw
        // below.
        if (atlas_) atlas_->applyChanges();
        SubmitTimer timer(building_.submitSeconds);
        screen_->bindForDrawing();
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        quadShader_->use();
        quadShader_->set("uViewProjection", viewProjection);
        building_.drawCalls += uiQuads_.draw(*quadShader_, textures_);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void GlRenderDevice::addUiText(const UiDrawItem& item, float pixelScale) {
    const UiTextDraw& td = *item.text;
    TextLayoutStyle style;
    // Glyphs are made at their size on screen and scaled back when placed: a font size of 20 at
    // 1.5 pixels per unit is rasterised at 30, and a tiny one at no less than 1.
    style.pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(td.fontSize) * pixelScale)));
    style.lineSpacing = td.lineSpacing;
    style.alignX = alignX(td.alignment);
    style.alignY = alignY(td.alignment);
    style.wrap = true;
    // The box goes into pixels as well, because wrapping and alignment compare it with glyph sizes
    // in pixels.
    const vec2 box = item.rect.size * pixelScale;
    const TextBlock block = layoutText(*atlas_, decodeUtf8(td.text), style, box);
    Color c = item.color;
    c.a *= item.alpha;
    const float aw = static_cast<float>(atlas_->width()), ah = static_cast<float>(atlas_->height());
    uiQuads_.use(atlas_->texture(), shaders::kQuadTextured);
    // Brings pixel positions back to local units, so that localToWorld can be applied to them.
    const float inv = 1.0f / pixelScale;
    Color outline = td.outline;
    outline.a *= item.alpha;
    // At least one screen pixel wide: text at 30 pixels gets a ring of 1.8, while text at 10 would
    // get 0.6 and is raised to 1.
    const float ring = std::max(1.0f, static_cast<float>(style.pixelSize) * kOutlineFraction) * inv;
    forOutlinePass(outline.a > 0, ring, [&](vec2 shift, bool glyphs) {
        for (const PlacedGlyph& g : block.glyphs) {
            const vec2 lo = item.rect.min + g.min * inv + shift, hi = item.rect.min + g.max * inv + shift;
            const glm::mat4& m = item.localToWorld;
            const vec3 corners[4] = {vec3(m * vec4(lo.x, lo.y, 0, 1)), vec3(m * vec4(hi.x, lo.y, 0, 1)),
                                     vec3(m * vec4(hi.x, hi.y, 0, 1)), vec3(m * vec4(lo.x, hi.y, 0, 1))};
            uiQuads_.quad(corners, glyphs ? c : outline, {g.atlasX / aw, g.atlasY / ah},
                          {(g.atlasX + g.atlasWidth) / aw, (g.atlasY + g.atlasHeight) / ah});
        }
    });
}

// Copies a block of the screen, or of `source` when given, into `into`. An empty block, or a
// screen that does not exist yet, leaves `into` unchanged.
void GlRenderDevice::readPixels(const RenderTarget* source, int x, int y, int width, int height,
                                Texture& into, int destX, int destY) {
    if (width <= 0 || height <= 0) return;
    SubmitTimer timer(building_.submitSeconds);
    GLuint fbo = 0;
    if (source) {
        auto it = targets_.find(source);
        // Checks the colour texture as framebufferFor() does, so that pixels of an earlier target
        // at the same address are not read.
        if (it == targets_.end() || !it->second.framebuffer || it->second.colour.lock() != source->colour()) {
            // Never drawn here: it holds what its colour texture holds.
            into.setPixels(destX, destY, width, height, source->colour()->pixels(x, y, width, height));
            return;
        }
        // Reading goes through the framebuffer that holds the texture, which has the newest
        // drawing only after a resolve.
        it->second.framebuffer->resolve();
        fbo = it->second.framebuffer->readFramebuffer();
    } else {
        if (!screen_) return;
        screen_->resolve();
        fbo = screen_->readFramebuffer();
    }
    std::vector<Rgba8> block(static_cast<size_t>(width) * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    // Four bytes per pixel make each row a multiple of 4, so rows follow one another without
    // padding and fill the vector exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Resolving and reading change the framebuffer bindings; later drawing expects the screen.
    if (screen_) screen_->bindForDrawing();
    into.setPixels(destX, destY, width, height, block);
}

void GlRenderDevice::endFrame() {
    {
        // The inner block ends this timer before building_ is copied into stats_, so resolving,
        // presenting and collecting count towards this frame.
        SubmitTimer timer(building_.submitSeconds);
        if (screen_) {
            screen_->resolve();
            if (present_) present_(*screen_);
        }
        textures_.collect();
        meshes_.collect();
    }
    // Must run before frame_ goes up: entries used in this frame carry its number, and would look
    // outdated afterwards.
    collectUnowned();
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.colour.expired()) {
            // As in framebufferFor(), the alias goes before the framebuffer that owns the texture.
            // erase() returns the next entry, which keeps the loop valid.
            if (it->second.framebuffer) textures_.forgetAlias(it->second.framebuffer->colourTexture());
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
    stats_ = building_;
}

// Gives the GL name of a texture the device holds only by reference, by wrapping it in a shared
// pointer that deletes nothing. The caller has to keep the texture alive while the entry lasts.
// The texture is also left bound to unit 0.
GLuint GlRenderDevice::textureFor(const Texture& texture) {
    auto& slot = unowned_[&texture];
    if (!slot.first || slot.first.get() != &texture)
        slot.first = std::shared_ptr<const Texture>(&texture, [](const Texture*) {});  // not ours to delete
    slot.second = frame_;
    return textures_.bind(slot.first, 0);
}

// Drops wrappers not asked for during the current frame: one last used in frame 7 survives the end
// of frame 7 and goes at the end of frame 8.
void GlRenderDevice::collectUnowned() {
    for (auto it = unowned_.begin(); it != unowned_.end();) {
        if (it->second.second < frame_)
            it = unowned_.erase(it);
        else
            ++it;
    }
}

}  // namespace gg
