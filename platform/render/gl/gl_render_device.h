// The OpenGL render device: lit and shaded meshes under the shown lights with fog, a sky gradient
// behind them, blob shadows under characters, particles as camera-facing billboards, line displays
// as camera-facing ribbons, 3D text, render targets with depth and multisampling, the UI draw list
// over the scene, pixel read-back and the frame's presentation. The screen is drawn into a
// framebuffer of the screen's size; presenting hands it to the window (or to nothing, offscreen).
// Needs a current OpenGL 3.3 core context for its whole life.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/gl/gl_framebuffer.h"
#include "platform/render/gl/gl_instance_buffer.h"
#include "platform/render/gl/gl_mesh_cache.h"
#include "platform/render/gl/gl_quad_batch.h"
#include "platform/render/gl/gl_shader.h"
#include "platform/render/gl/gl_texture_cache.h"
#include "platform/render/gl/glyph_atlas.h"
#include "platform/render/gl/world_bounds.h"
#include "platform/render/render_device.h"

namespace gg {

struct UiDrawList;
struct UiDrawItem;
class World;

struct GlRenderSettings {
    int screenSamples = 1;   // multisampling of the screen (render targets bring their own)
    float fogStart = 80.0f;  // metres from the camera where fog begins
    float fogEnd = 320.0f;   // and where it hides everything
    Color environmentAmbient{0.42f, 0.42f, 0.46f, 1.0f};  // when no ambient light is shown
    bool blobShadows = true;
    float shadowStrength = 0.38f;
    std::string shadowTag = "Player";  // objects with this tag are the characters that cast blob shadows
    std::vector<std::string> fontPaths = FontSet::defaultPaths();
};

struct GlFrameStats {
    int drawCalls = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int shadows = 0;
    int uiItems = 0;
    double submitSeconds = 0;  // spent issuing GL calls (the driver's share of the frame on the CPU)
};

class GlRenderDevice : public RenderDevice {
public:
    // Called by endFrame with the finished screen: blit it to the window and swap, or nothing.
    using Present = std::function<void(const GlFramebuffer& screen)>;

    explicit GlRenderDevice(GlRenderSettings settings = {}, Present present = {});
    ~GlRenderDevice() override;

    void beginFrame(int screenWidth, int screenHeight) override;
    void drawScene(const SceneDraw& scene, RenderTarget* target) override;
    void readPixels(const RenderTarget* source, int x, int y, int width, int height, Texture& into, int destX,
                    int destY) override;
    void endFrame() override;

    // Draws the UI canvases over what the screen holds, back to front.
    void drawUi(const UiDrawList& list);
    // Binds the screen framebuffer for drawing (for the overlay backend).
    void bindScreen();

    // A GL name for a texture owned elsewhere (the overlay's pictures); kept while it is asked for in
    // consecutive frames.
    GLuint textureFor(const Texture& texture);
    GlTextureCache& textures() { return textures_; }
    const GlMeshCache& meshes() const { return meshes_; }
    GlyphAtlas* glyphs() { return atlas_.get(); }  // none when no font opened
    const GlFramebuffer* screen() const { return screen_.get(); }
    const GlFrameStats& stats() const { return stats_; }  // of the last finished frame
    const GlRenderSettings& settings() const { return settings_; }

private:
    struct PreparedMesh;
    struct TargetEntry {
        std::weak_ptr<Texture> colour;  // tells a target from a new one at the same address
        std::unique_ptr<GlFramebuffer> framebuffer;
    };
    GlFramebuffer& framebufferFor(RenderTarget& target);
    void drawSky(const SceneDraw& scene, const glm::mat4& viewProjection);
    void addShadows(const SceneDraw& scene, const std::vector<PreparedMesh>& opaque);
    void addParticles(const SceneDraw& scene);
    void addLines(const SceneDraw& scene);
    void addTexts(const SceneDraw& scene);
    void addUiText(const UiDrawItem& item, float pixelScale);
    void collectUnowned();

    GlRenderSettings settings_;
    Present present_;
    std::unique_ptr<GlShader> meshShader_, skyShader_, quadShader_;
    GLuint emptyVertexArray_ = 0;  // the sky's triangle has no attributes
    GlTextureCache textures_;
    GlMeshCache meshes_;
    GlInstanceBuffer instances_;
    GlQuadBatch shadowQuads_;
    GlQuadBatch worldQuads_;
    GlQuadBatch uiQuads_;
    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<GlFramebuffer> screen_;
    std::unordered_map<const RenderTarget*, TargetEntry> targets_;
    std::unordered_map<const Texture*, std::pair<std::shared_ptr<const Texture>, std::int64_t>> unowned_;
    std::unordered_set<const Mesh*> badMeshes_;
    std::shared_ptr<Texture> disc_;  // soft round particle
    int screenWidth_ = 0, screenHeight_ = 0;
    std::int64_t frame_ = 0;
    GlFrameStats stats_, building_;
};

}  // namespace gg
