/*
 * Runs each World frame in two halves: drawFrame opens the frame on the device and draws the
 * cameras and interface passes, and finishFrame writes the waiting captures and ends the frame.
 * inFrame_ ties the halves together: it turns a repeated call to either half into a no-op and
 * holds back a change of device until the frame is over. The screen size is taken once per frame
 * in drawFrame, so drawing, read-backs and captures within a frame agree on it.
 */
#include "platform/render/render_system.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/media/browser_download.h"
#include "platform/render/camera.h"
#include "platform/render/null_render_device.h"
#include "platform/render/render_error.h"
#include "platform/render/render_scene.h"

namespace gg {

namespace {
std::string block(int x, int y, int w, int h) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + ", " +
           std::to_string(h) + ")";
}
// A block of zero width or height passes, even right at the far edge; a negative value fails. In
// an image 64 wide, x = 60 with w = 4 ends at 64 and fits, while x = 61 ends at 65 and does not.
bool inside(int x, int y, int w, int h, int width, int height) {
    return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= width && y + h <= height;
}
}  // namespace

RenderSystem::RenderSystem(World& world) : world_(world), device_(std::make_unique<NullRenderDevice>()) {
    world.addSystem(FramePhase::Render, 0, [this] { drawFrame(); });
    // Last of the frame: captures read the finished screen, then the device presents it.
    world.addSystem(FramePhase::AfterEndOfFrameWaits, 900, [this] { finishFrame(); });
}

RenderSystem& RenderSystem::of(World& world) {
    return world.service<RenderSystem>();
}

void RenderSystem::setDevice(std::unique_ptr<RenderDevice> device) {
    // The rest of the class uses device_ without a null check, so null is turned into the null
    // device here.
    if (!device) device = std::make_unique<NullRenderDevice>();
    // The device that began a frame must also end it, so the new one waits in nextDevice_ for
    // finishFrame. A second change within the same frame replaces the one waiting.
    if (inFrame_)
        nextDevice_ = std::move(device);
    else
        device_ = std::move(device);
}

void RenderSystem::drawFrame() {
    if (inFrame_) return;
    screenWidth_ = world_.device().screenWidth;
    screenHeight_ = world_.device().screenHeight;
    device_->beginFrame(screenWidth_, screenHeight_);
    inFrame_ = true;
    RenderScene& scene = RenderScene::of(world_);
    for (auto& r : scene.cameras().items()) {
        Camera* c = r.get();
        if (c->drawsToScreen() || !c->isActiveAndEnabled()) continue;
        const std::shared_ptr<RenderTarget> target = c->target();  // kept alive through the draw
        World::guarded("drawScene", c, [&] {
            device_->drawScene(collectScene(world_, *c, device_->wantsSceneContent()), target.get());
            target->markRendered();
        });
    }
    // With no camera showing, nothing is drawn here and the interface passes go onto the black
    // screen that beginFrame left.
    if (Camera* c = Camera::showing(world_))
        World::guarded("drawScene", c, [&] {
            device_->drawScene(collectScene(world_, *c, device_->wantsSceneContent()), nullptr);
        });
    // Because the copy is walked, a pass added now first runs in the next frame, and one removed
    // now still runs in this frame if its turn has not come.
    const auto passes = passes_;  // a pass may add or remove passes
    for (const Pass& p : passes) World::guarded("interface pass", nullptr, [&] { p.run(*device_); });
}

void RenderSystem::finishFrame() {
    if (!inFrame_) return;
    // The list is taken out before any callback runs: a `done` that asks for another capture adds
    // to the emptied member, not to the list being walked, and that capture is written in the next
    // frame.
    auto captures = std::move(captures_);
    captures_.clear();
    for (const Capture& c : captures) {
        const std::string problem = writeCapture(c);
        if (c.done) c.done(c.path, problem);
    }
    device_->endFrame();
    inFrame_ = false;
    ++framesDrawn_;
    // Swapped only after endFrame, so the old device is destroyed with no frame open on it.
    if (nextDevice_) device_ = std::move(nextDevice_);
}

void RenderSystem::readPixels(int x, int y, int width, int height, Texture& into, int destX, int destY) {
    const RenderTarget* source = activeTarget_.get();
    // Once a frame has begun, the size it was drawn at counts, also between frames. After a frame
    // at 800x600, a resize to 1024x768 changes these bounds only at the next drawFrame. Before the
    // first frame the world's current size is used.
    const int sw =
        source ? source->width() : (inFrame_ || framesDrawn_ ? screenWidth_ : world_.device().screenWidth);
    const int sh =
        source ? source->height() : (inFrame_ || framesDrawn_ ? screenHeight_ : world_.device().screenHeight);
    const std::string what = source ? "render target " + std::to_string(sw) + "x" + std::to_string(sh)
                                    : "screen " + std::to_string(sw) + "x" + std::to_string(sh);
    if (!inside(x, y, width, height, sw, sh))
        throw RenderError("Read-back: block " + block(x, y, width, height) + " is not inside the " + what);
    if (!inside(destX, destY, width, height, into.width(), into.height()))
        throw RenderError("Read-back: block " + block(destX, destY, width, height) + " is not inside the " +
                          std::to_string(into.width()) + "x" + std::to_string(into.height()) + " texture");
    device_->readPixels(source, x, y, width, height, into, destX, destY);
}

void RenderSystem::captureScreen(std::string path, CaptureDone done, Existing existing) {
    captures_.push_back({std::move(path), std::move(done), existing});
}

std::string RenderSystem::writeCapture(const Capture& capture) {
    const std::string& path = capture.path;
    const std::filesystem::path file(path);
    const std::filesystem::path folder = file.parent_path();
    std::error_code ec;
    // The error_code form returns false instead of throwing, so a folder that cannot be examined
    // is reported as missing. A bare file name has an empty parent path and skips the check.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        const std::string problem =
            "folder '" + folder.string() + "' does not exist; '" + path + "' was not written";
        Log::error("Screen capture: " + problem);
        return problem;
    }
    // Written beside the file and moved into place, so a failed write leaves an earlier file whole; the
    // temporary goes on every failure.
    std::filesystem::path partial = file;
    // "shot.png" is written as "shot.png.partial" in the same folder, since neither a hard link
    // nor a rename can cross file systems.
    partial += ".partial";
    try {
        Texture image(screenWidth_, screenHeight_);
        device_->readPixels(nullptr, 0, 0, screenWidth_, screenHeight_, image, 0, 0);
        image.apply();
        const std::vector<unsigned char> png = image.encodePng();
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        out.close();
        // Tested after close because buffered bytes may reach the file only then; a failed open,
        // write or close all show up here.
        if (!out) throw std::runtime_error("the file could not be written (disk full or file too large)");
        if (capture.existing == Existing::Keep) {
            // A hard link fails on an existing name, where a rename would replace it.
            if (::link(partial.c_str(), file.c_str()) == 0) {
                // The data now has its final name as well, so only the temporary name goes. A
                // failure to remove it goes into ec and does not turn a written capture into a
                // failed one.
                std::filesystem::remove(partial, ec);
            } else if (errno == EEXIST) {
                throw std::runtime_error("a file of that name exists and is kept");
            } else if (errno == EPERM || errno == ENOSYS || errno == EOPNOTSUPP || errno == EMLINK) {
                // A file system without hard links (a browser's in-memory one, FAT): checked, then
                // renamed; only this process writes its data folder (the folder lock).
                if (std::filesystem::exists(file, ec))
                    throw std::runtime_error("a file of that name exists and is kept");
                std::filesystem::rename(partial, file);
            } else {
                throw std::runtime_error(std::string("the file could not be made: ") + std::strerror(errno));
            }
        } else {
            // The throwing form is used so that a failed move reaches the handler below, which
            // removes the temporary and reports the problem.
            std::filesystem::rename(partial, file);
        }
        offerAsDownload(path);  // in a browser the player keeps it by downloading it
        return {};
    } catch (const std::exception& e) {
        std::filesystem::remove(partial, ec);
        Log::error("Screen capture: '" + path + "': " + e.what());
        return e.what();
    }
}

int RenderSystem::addInterfacePass(int order, std::function<void(RenderDevice&)> pass) {
    const int id = nextPassId_++;
    passes_.push_back({id, order, std::move(pass)});
    // Passes of equal order keep the order they were added in: the first three passes, added with
    // orders 10, 0 and 10, run as ids 2, 1, 3.
    std::stable_sort(passes_.begin(), passes_.end(),
                     [](const Pass& a, const Pass& b) { return a.order < b.order; });
    return id;
}

void RenderSystem::removeInterfacePass(int id) {
    // Ids are not reused, so a stale id matches no later pass and removes nothing.
    std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

}  // namespace gg
