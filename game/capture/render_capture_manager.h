// RenderCaptureManager: the single manager of the render captures, made on first use in the current
// scene. It captures a RenderCaptureCamera (optionally saving the PNG), and loads or deletes the PNG
// files directly in a folder.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/capture/render_capture_camera.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/media/texture.h"

namespace gg {

class RenderCaptureManager : public Behaviour {
public:
    // The manager; when there is none (first use, or its scene is gone) a new object
    // "RenderCaptureManager" is made at the root of the current scene to hold one.
    static RenderCaptureManager& Instance();

    // Switches the capture camera's object on and captures; onCaptured receives the result.
    void Capture(RenderCaptureCamera& rendercamera, CaptureHandler onCaptured = {});
    // As Capture, writing the PNG to path + "/" + filename + ".png" (replacing a file of that name)
    // before onCaptured. The folder is made when missing. `filename` comes from the caller and must be a
    // plain file name (CaptureError otherwise, before anything happens). `showDirectory` has no effect.
    void CaptureAndSave(const std::string& filename, const std::string& path,
                        RenderCaptureCamera& rendercamera, CaptureHandler onCaptured = {},
                        bool showDirectory = false);

    // Every "*.png" file directly in `path`, in the file system's order. FileError for a missing folder
    // or an unreadable file.
    std::vector<std::shared_ptr<Texture>> GetTexsFromDirectory(const std::string& path);
    // One image file as a texture of the image's size. Bytes that are not an image leave the texture
    // empty, without an error; a missing or unreadable file throws FileError, and one past the image
    // size bound std::length_error, before it is read.
    std::shared_ptr<Texture> GetTexByFilePath(const std::string& filepath);
    // Deletes every "*.png" file directly in `path`, whoever made it.
    void DeleteTexFromDirectory(const std::string& path);
    // Deletes the file if it exists.
    void DeleteTex(const std::string& filepath);

    static Ref<RenderCaptureManager> _instance;
    // For tests and tools: forgets the manager.
    static void ResetStatics();
};

}  // namespace gg
