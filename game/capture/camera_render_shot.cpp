/*
 * Photographs a series of subjects through one render target. StartShot calls Ready, which sizes
 * the texture and sprite lists, and then starts one of two routines; each puts a subject in view,
 * waits, and has Shoot copy the target into the slot and the PNG file of the same index. The
 * routines rely on the lists Ready made, so they must not run before it.
 */
#include "game/capture/camera_render_shot.h"

#include <algorithm>

#include "game/capture/capture_error.h"
#include "game/capture/data_folder_names.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/runtime/engine.h"
#include "platform/store/file_system.h"

namespace gg {

GG_ENUM(ShotMode, {"Active", 0}, {"SkinMesh", 1});

GG_REGISTER(CameraRenderShot, Behaviour, "CameraRenderShot") {
    t.field("_camera", &CameraRenderShot::_camera)
        .field("shotMode", &CameraRenderShot::shotMode)
        .field("path", &CameraRenderShot::path)
        .field("skinmesh", &CameraRenderShot::skinmesh)
        .field("meshs", &CameraRenderShot::meshs)
        .method("StartShot", &CameraRenderShot::StartShot)
        .routine("IEActiveShot", &CameraRenderShot::IEActiveShot)
        .routine("IESkinMeshShot", &CameraRenderShot::IESkinMeshShot);
}

std::string CameraRenderShot::Folder() const {
    // The path comes from the scene; both separators split it, as the file layer reads "\\" as "/".
    // A ".." step would put the icons outside the captures folder.
    size_t start = 0;
    // Checks the path step by step: "a/../b" is refused, while "a/..b" passes because only a step
    // that is exactly ".." matches. The <= also visits the empty step after a closing separator,
    // where start equals the size and compare is still valid.
    while (start <= path.size()) {
        const size_t end = std::min(path.find_first_of("/\\", start), path.size());
        if (path.compare(start, end - start, "..") == 0)
            throw CaptureError("CameraRenderShot on '" + object().path() + "': path '" + path +
                               "' has a \"..\" step; the icons must stay inside the captures folder");
        start = end + 1;
    }
    return CapturesFolder(dataFolders().persistentDataPath()) + path;
}

void CameraRenderShot::StartShot() {
    // Ready runs first and outside the routine, so a faulty setup throws to the caller of
    // StartShot before a batch begins.
    Ready();
    startRoutine(shotMode == ShotMode::Active ? "IEActiveShot" : "IESkinMeshShot");
}

void CameraRenderShot::Ready() {
    const std::string where = "CameraRenderShot on '" + object().path() + "'";
    SceneObject* container = object().findChild("ActiveGos");
    if (!container) throw CaptureError(where + ": no child 'ActiveGos'");
    if (!renderTexture) {
        if (!_camera) throw CaptureError(where + ": neither renderTexture nor _camera is set");
        if (!_camera->target()) _camera->setTarget(std::make_shared<RenderTarget>(kIconSize, kIconSize));
        renderTexture = _camera->target();
    }
    objects.clear();
    for (SceneObject* o : container->subtree()) objects.emplace_back(o);
    // One slot per mesh as well, so that a mesh batch longer than the object list still has a texture
    // for each of its meshes.
    const size_t slots = std::max(objects.size(), meshs.size());
    // The lists are rebuilt on each run. With 4 objects and 6 meshes there are 6 slots, and a
    // sprite stays null until its index has been shot.
    renderTextures.clear();
    for (size_t i = 0; i < slots; ++i)
        renderTextures.push_back(std::make_shared<Texture>(kIconSize, kIconSize));
    sprites.assign(slots, nullptr);
    files::createFolder(Folder());
}

void CameraRenderShot::Shoot(size_t index) {
    if (index >= renderTextures.size())
        throw CaptureError("CameraRenderShot on '" + object().path() + "': index " + std::to_string(index) +
                           " has no texture (Ready made " + std::to_string(renderTextures.size()) + ")");
    const std::shared_ptr<Texture>& texture = renderTextures[index];
    RenderSystem& render = RenderSystem::of(world());
    // readPixels takes its pixels from the active target, so the icon target is made active just
    // for the read and released straight after.
    render.setActiveTarget(renderTexture);
    render.readPixels(0, 0, kIconSize, kIconSize, *texture);
    render.resetActiveTarget();
    texture->apply();
    files::writeAllBytes(Folder() + "\\" + std::to_string(index) + ".png", texture->encodePng());
    sprites[index] = std::make_shared<Sprite>(Sprite::fromTexture(texture));
}

Routine CameraRenderShot::IEActiveShot() {
    // Nothing is switched off beforehand: an object already active at the start also appears in
    // the icons before its own turn.
    for (size_t i = 1; i < objects.size(); ++i) {
        // The reference is tested again after the wait, since the object may be gone by then. The
        // shot is taken regardless, which keeps file numbers equal to list positions.
        if (objects[i]) objects[i]->setActive(true);
        // The pause lets the camera draw the new subject into the target before Shoot reads it.
        co_await seconds(kShotInterval);
        Shoot(i);
        if (objects[i]) objects[i]->setActive(false);
    }
}

Routine CameraRenderShot::IESkinMeshShot() {
    for (size_t i = 0; i < meshs.size(); ++i) {
        // Tested inside the loop, so an empty mesh list needs no skinmesh. Files count from 0
        // here, and the last mesh stays on the display when the batch ends.
        if (!skinmesh)
            throw CaptureError("CameraRenderShot on '" + object().path() + "': skinmesh is not set");
        skinmesh->setMesh(meshs[i]);
        co_await seconds(kShotInterval);
        Shoot(i);
    }
}

}  // namespace gg
