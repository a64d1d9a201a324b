// RenderCaptureDemo: an immediate-mode debug overlay with four buttons that drive the render capture
// manager (capture, capture and save into the captures folder of the persistent data folder, load that
// folder's PNG files, delete them), the loaded files as a row of thumbnails and the last capture in the
// screen's middle.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/capture/render_capture_camera.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/media/texture.h"
#include "platform/ui/overlay.h"

namespace gg {

class RenderCaptureDemo : public Behaviour {
public:
    static constexpr Rect kCapture{50, 50, 200, 80};
    static constexpr Rect kCaptureAndSave{300, 50, 200, 80};
    static constexpr Rect kLoadLocalTex{50, 150, 200, 80};
    static constexpr Rect kDeleteAllTex{300, 150, 200, 80};
    static constexpr float kThumbY = 500, kThumbSize = 100, kThumbStep = 110, kShotSize = 256;

    Ref<RenderCaptureCamera> rendercamera;
    std::shared_ptr<Texture> tex;                // the last capture
    std::vector<std::shared_ptr<Texture>> texs;  // loaded from the folder

    void overlayPass(Overlay& overlay) override;
    // "<persistent>/Captures": where the buttons save, load and delete.
    static std::string Folder();

private:
    RenderCaptureCamera& CaptureCamera() const;
    void Keep(const std::shared_ptr<Texture>& texture);
};

}  // namespace gg
