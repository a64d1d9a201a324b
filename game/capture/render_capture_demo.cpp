#include "game/capture/render_capture_demo.h"

#include "game/capture/capture_error.h"
#include "game/capture/data_folder_names.h"
#include "game/capture/render_capture_manager.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/runtime/engine.h"

namespace gg {

GG_REGISTER(RenderCaptureDemo, Behaviour, "RenderCaptureDemo") {
    t.field("rendercamera", &RenderCaptureDemo::rendercamera);
}

RenderCaptureCamera& RenderCaptureDemo::CaptureCamera() const {
    // Called only when a capture button is pressed, so an unset camera does not disturb loading,
    // deleting or drawing.
    if (!rendercamera)
        throw CaptureError("RenderCaptureDemo on '" + object().path() + "': rendercamera is not set");
    return *rendercamera;
}

// The captures folder of the data folder: the tool's saves, loads and deletes stay among captures and
// never reach a file the game keeps at the top of the data folder.
std::string RenderCaptureDemo::Folder() {
    return CapturesFolder(dataFolders().persistentDataPath());
}

void RenderCaptureDemo::Keep(const std::shared_ptr<Texture>& texture) {
    tex = texture;
}

void RenderCaptureDemo::overlayPass(Overlay& overlay) {
    // The handlers run in a later frame; a reference to this demo may be gone by then.
    const Ref<RenderCaptureDemo> self(this);
    auto keep = [self](const std::shared_ptr<Texture>& texture, const std::shared_ptr<Sprite>&) {
        if (self) self->Keep(texture);
    };
    if (overlay.button(kCapture, "Capture")) RenderCaptureManager::Instance().Capture(CaptureCamera(), keep);
    if (overlay.button(kCaptureAndSave, "Capture&Save"))
        RenderCaptureManager::Instance().CaptureAndSave(newGuid(), Folder(), CaptureCamera(), keep, false);
    if (overlay.button(kLoadLocalTex, "LoadLocalTex"))
        texs = RenderCaptureManager::Instance().GetTexsFromDirectory(Folder());
    if (overlay.button(kDeleteAllTex, "DeleteAllTex"))
        RenderCaptureManager::Instance().DeleteTexFromDirectory(Folder());

    float x = 0;
    for (const auto& t : texs) {
        overlay.texture({x, kThumbY, kThumbSize, kThumbSize}, *t);
        x += kThumbStep;
    }
    if (tex) {
        const float left = static_cast<float>(overlay.screenWidth() / 2) - kShotSize / 2;
        const float top = static_cast<float>(overlay.screenHeight() / 2) - kShotSize / 2;
        overlay.texture({left, top, kShotSize, kShotSize}, *tex);
    }
}

}  // namespace gg
