// RenderCaptureCamera: sits on the capture camera's object and turns one render of `rendercamera` into
// a texture and a picture. Each capture gives the camera a fresh render target of `size`, waits for the
// end of the frame in which the camera drew into it, reads the pixels back, then switches its object
// off again and hands the result to the caller.
#pragma once
#include <functional>
#include <memory>

#include "game/capture/int_vector_codec.h"
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/media/render_target.h"
#include "platform/media/sprite.h"
#include "platform/media/texture.h"
#include "platform/render/camera.h"

namespace gallop {

// Receives a capture: the texture and the picture cut from all of it (pivot bottom-left).
using CaptureHandler = std::function<void(const std::shared_ptr<Texture>&, const std::shared_ptr<Sprite>&)>;

class RenderCaptureCamera : public Behaviour {
public:
    Ref<Camera> rendercamera;
    glm::ivec2 size{256, 256};
    int32_t depth = 5;                 // depth-buffer bits asked for (the target takes the nearest it has)
    int32_t antialiasingLevel = 8;     // samples asked for
    std::shared_ptr<Texture> texture;  // the last capture
    std::shared_ptr<RenderTarget> rendertex;  // the target of the last capture

    // Switches this object on and starts IECapture. Throws CaptureError when `rendercamera` is not set
    // or the object cannot be shown (a hidden parent), since nothing would ever be captured.
    void Capture(CaptureHandler onCaptured = {});
    // A new render target of `size` for `rendercamera`; the previous one is dropped. Throws
    // CaptureError for a size no target can have.
    void UpdateRenderTex();

    Routine IECapture();  // by name, without a handler
    Routine IECapture(CaptureHandler onCaptured);

    // A capture started after the cameras drew (from an overlay button) is drawn in the next frame;
    // the routine waits at most this many further frames for a camera that does not draw.
    static constexpr int kFramesToWaitForDraw = 3;
};

}  // namespace gallop
