/*
 * Puts captures, PNG saving and folder loading behind one shared component that is found through a
 * static reference. Saving is a capture whose handler writes the file first and then calls the
 * caller's handler, so both run in a later frame than the request. Loading and deleting work at
 * once on the files a folder listing returns.
 */
#include "game/capture/render_capture_manager.h"

#include <filesystem>

#include "game/capture/new_file.h"
#include "game/capture/plain_file_name.h"
#include "platform/core/asset_limits.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/store/file_system.h"

namespace gg {

GG_REGISTER(RenderCaptureManager, Behaviour, "RenderCaptureManager") {}

Ref<RenderCaptureManager> RenderCaptureManager::_instance;

void RenderCaptureManager::ResetStatics() {
    // Only the reference is dropped; the object holding the manager is not destroyed here, and the
    // next Instance() call makes another.
    _instance.reset();
}

RenderCaptureManager& RenderCaptureManager::Instance() {
    if (!_instance) {
        SceneObject& holder = World::current().createObject("RenderCaptureManager");
        _instance = Ref<RenderCaptureManager>(&holder.addComponent<RenderCaptureManager>());
    }
    return *_instance;
}

void RenderCaptureManager::Capture(RenderCaptureCamera& rendercamera, CaptureHandler onCaptured) {
    rendercamera.object().setActive(true);
    rendercamera.Capture([onCaptured = std::move(onCaptured)](const std::shared_ptr<Texture>& texture,
                                                              const std::shared_ptr<Sprite>& picture) {
        // Calling an empty std::function throws, so the test is made inside the wrapper that is
        // passed on.
        if (onCaptured) onCaptured(texture, picture);
    });
}

void RenderCaptureManager::CaptureAndSave(const std::string& filename, const std::string& path,
                                          RenderCaptureCamera& rendercamera, CaptureHandler onCaptured,
                                          bool /*showDirectory*/) {
    // Comes first so that a refused name neither makes a folder nor starts a capture.
    RequirePlainFileName(filename, "CaptureAndSave into '" + path + "'");
    if (!files::isFolder(path)) files::createFolder(path);
    const std::string file = path + "/" + filename + ".png";
    // The file name and handler are held by value because the lambda runs after this call has
    // returned and its reference parameters may be gone.
    Capture(rendercamera, [file, onCaptured = std::move(onCaptured)](const std::shared_ptr<Texture>& texture,
                                                                     const std::shared_ptr<Sprite>& picture) {
        // A name already in use makes this throw: the existing file is kept and onCaptured is not
        // called.
        WriteNewFile(file, texture->encodePng());
        if (onCaptured) onCaptured(texture, picture);
    });
}

std::vector<std::shared_ptr<Texture>> RenderCaptureManager::GetTexsFromDirectory(const std::string& path) {
    std::vector<std::shared_ptr<Texture>> texs;
    // An exception from one file, such as one over the size bound, ends the whole load, and the
    // textures read so far are dropped.
    for (const auto& file : files::listFiles(path, "*.png")) texs.push_back(GetTexByFilePath(file.string()));
    return texs;
}

std::shared_ptr<Texture> RenderCaptureManager::GetTexByFilePath(const std::string& filepath) {
    // Checked before the read: a huge file in the folder costs a stat, not its size in memory.
    std::error_code ec;
    // When the size cannot be found, ec skips the bound and the read below deals with the file.
    if (const std::uintmax_t size = std::filesystem::file_size(filepath, ec); !ec)
        RequireAssetSize(filepath, ".png", size);
    const std::vector<unsigned char> bytes = files::readAllBytes(filepath);
    auto texture = std::make_shared<Texture>();
    texture->loadImage(bytes);  // not an image: the texture stays as it was made, as the tools expect
    return texture;
}

void RenderCaptureManager::DeleteTexFromDirectory(const std::string& path) {
    for (const auto& file : files::listFiles(path, "*.png")) files::deleteFile(file);
}

void RenderCaptureManager::DeleteTex(const std::string& filepath) {
    if (files::exists(filepath)) files::deleteFile(filepath);
}

}  // namespace gg
