// The render system of a World: in the Render phase of each frame it has the device draw every shown
// camera with a render target, then the camera that shows on the screen (a camera switched on during
// the frame draws in that frame), then the interface passes. It keeps the active render target that
// pixel read-backs copy from, and writes full-screen captures as PNG files at the end of the frame,
// after the end-of-frame waits, before the device presents.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/render_target.h"
#include "platform/media/texture.h"
#include "platform/render/render_device.h"

namespace gg {

class World;

class RenderSystem {
public:
    explicit RenderSystem(World& world);
    static RenderSystem& of(World& world);

    // The device that draws this World: a NullRenderDevice until another is set. A device set during a
    // frame takes over once that frame has ended on the old one.
    void setDevice(std::unique_ptr<RenderDevice> device);
    RenderDevice& device() { return *device_; }

    // The target that read-backs copy from; none is the screen.
    void setActiveTarget(std::shared_ptr<RenderTarget> target) { activeTarget_ = std::move(target); }
    void resetActiveTarget() { activeTarget_.reset(); }
    const std::shared_ptr<RenderTarget>& activeTarget() const { return activeTarget_; }
    // Copies the block (x, y, width, height), bottom-left origin, of the active target into `into` at
    // (destX, destY); the caller applies the texture. Throws RenderError, naming the sizes, when either
    // block does not lie inside its image.
    void readPixels(int x, int y, int width, int height, Texture& into, int destX = 0, int destY = 0);

    // How a capture treats a file already at its path.
    enum class Existing { Replace, Keep };
    // What became of a capture: `problem` is empty when the file was written whole.
    using CaptureDone = std::function<void(const std::string& path, const std::string& problem)>;

    // Asks for a PNG of the whole screen at `path`, written at the end of this frame (or of the next one
    // when asked between frames), through a temporary file beside it, so a reader never sees half a file.
    // The folder must exist: if it does not, or the file cannot be written whole, an error line is logged
    // and nothing is left behind. With Existing::Keep a file already at `path` is never replaced (the
    // capture fails instead). `done`, if given, hears the outcome.
    void captureScreen(std::string path, CaptureDone done = {}, Existing existing = Existing::Replace);

    // A pass that draws over the scene each frame (UI canvases, the overlay); lower order first.
    // Returns an id for removeInterfacePass.
    int addInterfacePass(int order, std::function<void(RenderDevice&)> pass);
    void removeInterfacePass(int id);

    int64_t framesDrawn() const { return framesDrawn_; }

    // The two halves of a frame; the World's frame runs them (tools may too).
    void drawFrame();
    void finishFrame();

private:
    struct Pass {
        int id, order;
        std::function<void(RenderDevice&)> run;
    };
    struct Capture {
        std::string path;
        CaptureDone done;
        Existing existing;
    };
    // The problem that kept the capture from being written whole; empty when it was.
    std::string writeCapture(const Capture& capture);

    World& world_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<RenderDevice> nextDevice_;
    std::shared_ptr<RenderTarget> activeTarget_;
    std::vector<Capture> captures_;
    std::vector<Pass> passes_;
    int nextPassId_ = 1;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    bool inFrame_ = false;
    int64_t framesDrawn_ = 0;
};

}  // namespace gg
