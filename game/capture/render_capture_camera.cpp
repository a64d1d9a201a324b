/*
 * Runs a capture as a routine spread over several frames. Capture checks the setup and starts it;
 * the routine attaches a new target to the camera, waits for a draw, copies the pixels into a
 * texture and calls the handler. The members texture and rendertex hold the latest results, while
 * each running capture works on its own copy of the target pointer.
 */
#include "game/capture/render_capture_camera.h"

#include <string>

#include "game/capture/capture_error.h"
#include "game/framework/game_namespace.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace gallop {

GG_REGISTER(RenderCaptureCamera, Behaviour, "RenderCaptureCamera") {
    t.field("rendercamera", &RenderCaptureCamera::rendercamera)
        .field("size", &RenderCaptureCamera::size)
        .field("depth", &RenderCaptureCamera::depth)
        .field("antialiasingLevel", &RenderCaptureCamera::antialiasingLevel)
        .routine("IECapture",
                 static_cast<Routine (RenderCaptureCamera::*)()>(&RenderCaptureCamera::IECapture));
}

void RenderCaptureCamera::Capture(CaptureHandler onCaptured) {
    const std::string where = "RenderCaptureCamera on '" + object().path() + "'";
    if (!rendercamera) throw CaptureError(where + ": rendercamera is not set; nothing captured");
    // Must come before startRoutine, which refuses an object that is not shown; switching it on
    // does not help while a parent is off.
    object().setActive(true);
    if (!startRoutine("IECapture", IECapture(std::move(onCaptured))))
        throw CaptureError(where + ": the object is not shown (a parent is off); nothing captured");
}

void RenderCaptureCamera::UpdateRenderTex() {
    if (size.x < 1 || size.y < 1 || size.x > Texture::kMaxSize || size.y > Texture::kMaxSize)
        throw CaptureError("RenderCaptureCamera on '" + object().path() + "': size " +
                           std::to_string(size.x) + "x" + std::to_string(size.y) +
                           " is not a render target size (1 to " + std::to_string(Texture::kMaxSize) +
                           " a side)");
    // Checked here as well as in Capture, because IECapture can be started by name without going
    // through Capture.
    if (!rendercamera)
        throw CaptureError("RenderCaptureCamera on '" + object().path() + "': rendercamera is not set");
    rendertex = std::make_shared<RenderTarget>(size.x, size.y, depth, antialiasingLevel);
    rendercamera->setTarget(rendertex);
}

// The empty handler is skipped at the end, so a capture started by name leaves its result only in
// texture.
Routine RenderCaptureCamera::IECapture() {
    return IECapture(CaptureHandler{});
}

Routine RenderCaptureCamera::IECapture(CaptureHandler onCaptured) {
    UpdateRenderTex();
    // This capture's own target: a second capture started meanwhile replaces rendertex.
    const std::shared_ptr<RenderTarget> target = rendertex;
    co_await endOfFrame();
    // A revision of 0 means nothing has been drawn into the target yet. With the wait above, that
    // makes at most 1 + 3 = 4 frame ends, after which the read goes ahead either way.
    for (int i = 0; target->revision() == 0 && i < kFramesToWaitForDraw; ++i) co_await endOfFrame();

    RenderSystem& render = RenderSystem::of(world());
    // readPixels is given no target and takes the active one, so this has to be set before the
    // read and reset after it.
    render.setActiveTarget(target);
    auto captured = std::make_shared<Texture>(target->width(), target->height());
    render.readPixels(0, 0, target->width(), target->height(), *captured);
    captured->apply();
    texture = captured;
    auto picture = std::make_shared<Sprite>(Sprite::fromTexture(captured));
    render.resetActiveTarget();
    object().setActive(false);
    // Called last, so a handler that throws, for example on a failed save, finds the active target
    // already reset and the object already off.
    if (onCaptured) onCaptured(captured, picture);
}

}  // namespace gallop
