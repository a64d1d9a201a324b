// A run of the shipped Main scene that draws with OpenGL only on the frames a test asks for. The
// frames between step with the renderer idle: under software GL a drawn frame costs milliseconds and
// a level lasts thousands of frames, while the game itself runs the same either way.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/media/texture.h"
#include "platform/render/gl/gl_render_device.h"
#include "platform/runtime/engine.h"
#include "platform/ui/rect.h"
#include "tests/support/temp_folder.h"

namespace gg::testing {

// The OpenGL device, switched on for the frames to draw; idle, it draws nothing and asks for no meshes.
class ChosenFramesDevice : public RenderDevice {
public:
    explicit ChosenFramesDevice(GlRenderSettings settings)
        : gl_(std::make_unique<GlRenderDevice>(std::move(settings))) {}
    bool drawing = false;
    GlRenderDevice& gl() { return *gl_; }

    void beginFrame(int w, int h) override {
        if (drawing) gl_->beginFrame(w, h);
    }
    void drawScene(const SceneDraw& scene, RenderTarget* target) override {
        if (drawing) gl_->drawScene(scene, target);
    }
    bool wantsSceneContent() const override { return drawing; }
    void readPixels(const RenderTarget* source, int x, int y, int width, int height, Texture& into, int destX,
                    int destY) override {
        gl_->readPixels(source, x, y, width, height, into, destX, destY);
    }
    void endFrame() override {
        if (drawing) gl_->endFrame();
    }

private:
    std::unique_ptr<GlRenderDevice> gl_;
};

struct ScreenRunOptions {
    std::string language = "en";
    std::string script;  // scripted input, frames from 0
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string clock = "2026-03-01 10:00:00";
};

class GameScreenRun {
public:
    // Starts Main on a fresh data folder (a first launch). Throws GlUnavailable without a GL context.
    explicit GameScreenRun(const ScreenRunOptions& options);
    ~GameScreenRun();
    GameScreenRun(const GameScreenRun&) = delete;
    GameScreenRun& operator=(const GameScreenRun&) = delete;

    World& world() { return engine_->world(); }
    GlRenderDevice& gl() { return device_->gl(); }
    int64_t framesRun() const { return engine_->framesRun(); }
    int width() const { return width_; }
    int height() const { return height_; }

    // Steps idle until `frame` is the next one, draws it and returns the screen.
    Texture drawFrame(int64_t frame);
    void steps(int64_t count) {
        for (int64_t i = 0; i < count; ++i) engine_->stepFrame(1.0 / 60);
    }
    // Steps idle until `ready` holds (checked after each frame), at most `limit` frames; false if not.
    bool stepUntil(const std::function<bool()>& ready, int64_t limit);
    // The last frame drawn once more, as the scene stands now (after a test hid something).
    Texture redraw();

    // The screen rectangle (pixels from the bottom-left) of the UI element at this scene path.
    Rect screenRect(const std::string& path);
    SceneObject& object(const std::string& path);

private:
    Texture readScreen();

    test::TempFolder data_;
    std::unique_ptr<Engine> engine_;
    ChosenFramesDevice* device_ = nullptr;
    int width_, height_;
};

// The whole game's statics back to a fresh process.
void ResetAllGameStatics();

// The script with its frames moved `by` frames later, comment lines dropped and any quit removed.
std::string ShiftScript(const std::string& text, int64_t by);
std::string ReadSourceFile(const std::string& pathInRepository);

// Pixel statistics over a rectangle of the screen (pixels from the bottom-left).
struct PixelStats {
    int count = 0;
    double r = 0, g = 0, b = 0;  // mean channels
};
PixelStats MeanOver(const Texture& t, Rect area, const std::function<bool(Rgba8)>& take = {});
// The pixels where two draws of the same frame differ: what the hidden part showed.
PixelStats MeanWhereDiffers(const Texture& with, const Texture& without, int tolerance = 12);

}  // namespace gg::testing
