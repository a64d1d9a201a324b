// The render device interface: what the engine asks of a renderer in each frame. The render system
// calls, in this order: beginFrame; drawScene for every camera with a render target, then for the
// camera that shows on the screen; the interface passes (RenderSystem::addInterfacePass), through which
// the UI module's draw list and the overlay reach the device that can draw them; read-backs from
// end-of-frame routines and screen captures; endFrame, which presents the frame. The OpenGL renderer
// and the null device implement it.
#pragma once
#include "platform/media/render_target.h"
#include "platform/media/texture.h"
#include "platform/render/scene_draw.h"

namespace gg {

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // A new frame on a screen of this size in pixels; the screen starts cleared to opaque black.
    virtual void beginFrame(int screenWidth, int screenHeight) = 0;
    // Clears to the camera's clear colour and draws the scene into `target`, or into the screen when it
    // is none. What a target holds stays there until it is drawn into again.
    virtual void drawScene(const SceneDraw& scene, RenderTarget* target) = 0;
    // False for a device that only needs the camera of each draw, so gathering meshes is skipped.
    virtual bool wantsSceneContent() const { return true; }
    // Copies the block (x, y, width, height), bottom-left origin, of `source` (none: the screen as drawn
    // so far this frame) into `into` at (destX, destY). The caller checks that both blocks lie inside;
    // the caller applies the texture.
    virtual void readPixels(const RenderTarget* source, int x, int y, int width, int height, Texture& into,
                            int destX, int destY) = 0;
    // Presents the frame.
    virtual void endFrame() = 0;
};

}  // namespace gg
