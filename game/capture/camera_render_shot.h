// CameraRenderShot: a content tool that renders a batch of icons, 256 x 256 each, one every 0.5 s of
// game time, and saves them as numbered PNG files in a folder below the captures folder of the data folder:
// either the objects under its child "ActiveGos" switched on one at a time (ShotMode::Active, from 1:
// entry 0 is the container), or a list of meshes swapped into one mesh display (ShotMode::SkinMesh).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/media/render_target.h"
#include "platform/media/sprite.h"
#include "platform/media/texture.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_display.h"

namespace gg {

enum class ShotMode { Active = 0, SkinMesh = 1 };

class CameraRenderShot : public Behaviour {
public:
    static constexpr int kIconSize = 256;
    static constexpr float kShotInterval = 0.5f;

    std::vector<std::shared_ptr<Sprite>> sprites;          // one per captured index
    std::vector<std::shared_ptr<Texture>> renderTextures;  // one 256 x 256 texture per index
    Ref<Camera> _camera;
    // What _camera draws into. Left unset, Ready takes _camera's target, giving it a 256 x 256 one when
    // it has none.
    std::shared_ptr<RenderTarget> renderTexture;
    ShotMode shotMode = ShotMode::Active;
    std::string path = "\\_Texture\\UI\\RenderShot";  // below the captures folder of the data folder
    std::vector<Ref<SceneObject>> objects;
    Ref<MeshDisplay> skinmesh;
    std::vector<std::shared_ptr<const Mesh>> meshs;

    // Ready, then the batch of shotMode.
    void StartShot();
    // Collects "ActiveGos" and its whole subtree (hidden objects too) into objects, makes the textures
    // and the picture slots, and the output folder. Throws CaptureError without "ActiveGos" or a target.
    void Ready();
    Routine IEActiveShot();
    Routine IESkinMeshShot();

    // The output folder: "<persistent>/Captures" + path. The batch regenerates its numbered icons, so a
    // second run replaces the first run's files there.
    std::string Folder() const;

private:
    void Shoot(size_t index);
};

}  // namespace gg
