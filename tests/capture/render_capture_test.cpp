// Render capture with the null render device (images of the right size holding the camera's clear
// colour): the capture camera's routine and size, the manager's save, load and delete of a folder's PNG
// files, the demo's four overlay buttons, and the icon batch's numbered files.
#include <gtest/gtest.h>

#include <fstream>

#include "capture_fixture.h"
#include "game/capture/camera_render_shot.h"
#include "game/capture/capture_error.h"
#include "game/capture/render_capture_camera.h"
#include "game/capture/render_capture_demo.h"
#include "game/capture/render_capture_manager.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/render_system.h"
#include "platform/ui/overlay_system.h"
#include "platform/ui/scripted_overlay.h"

namespace {

using gg::testing::CaptureTest;
using gg::testing::isGuid;

// The scene's 0.2, 0.4 and 0.8 scaled to bytes: 0.2 * 255 = 51, 0.4 * 255 = 102, 0.8 * 255 = 204.
// Change it together with the clearColour in captureScene.
const gg::Rgba8 kClear{51, 102, 204, 255};  // the capture camera's clear colour below

// A capture camera (switched off until it captures) and a demo driving it.
std::string captureScene(const std::string& size = "[256, 256]") {
    // The size is pasted in as raw JSON, so it must be a two-number array. The camera component
    // refers to its own object, which is why the tests can watch a capture through that object's
    // active flag.
    return R"({"name": "CaptureCam", "active": false, "components": [
                {"type": "Camera", "fields": {"clearColour": [0.2, 0.4, 0.8, 1]}},
                {"type": "RenderCaptureCamera", "fields": {"rendercamera": {"ref": "CaptureCam"}, "size": )" +
           size + R"(}}]},
              {"name": "Demo", "components": [{"type": "RenderCaptureDemo",
                "fields": {"rendercamera": {"ref": "CaptureCam"}}}]})";
}

// Components are looked up by path at the time of the call, so the helpers still work after a test
// has loaded another scene.
class RenderCaptureTest : public CaptureTest {
protected:
    gg::RenderCaptureCamera& camera() { return comp<gg::RenderCaptureCamera>("CaptureCam"); }
    // The cast is to a reference, so a backend of another type throws std::bad_cast here instead
    // of giving a null to follow.
    const gg::ScriptedOverlay& overlay() {
        return dynamic_cast<const gg::ScriptedOverlay&>(gg::OverlaySystem::of(world()).backend());
    }
    // Keeps drawing order, which the tests index by. The result holds pointers to the overlay's
    // records, not copies, so the tests read it before they step another frame.
    std::vector<const gg::OverlayRecord*> drawnTextures() {
        std::vector<const gg::OverlayRecord*> out;
        for (const auto& r : overlay().drawn())
            if (r.kind == gg::OverlayRecord::Kind::Texture) out.push_back(&r);
        return out;
    }
};

TEST_F(RenderCaptureTest, ACaptureHasTheCameraSizeAndPixelsAndSwitchesTheCameraBackOff) {
    // The second size is not square, so a swapped width and height would show up.
    for (const std::string size : {"[256, 256]", "[512, 256]"}) {
        SCOPED_TRACE(size);
        loadScene(captureScene(size));
        frames();
        std::shared_ptr<gg::Texture> got;
        std::shared_ptr<gg::Sprite> picture;
        int calls = 0;
        // Capture returns before the picture exists and the handler runs during the next frame.
        // The locals it holds by reference must therefore outlive frames() below.
        gg::RenderCaptureManager::Instance().Capture(camera(), [&](auto& t, auto& s) {
            got = t, picture = s;
            ++calls;
        });
        EXPECT_TRUE(at("CaptureCam").activeSelf());  // on while the capture runs
        EXPECT_EQ(calls, 0);
        frames();
        ASSERT_EQ(calls, 1);
        const int w = size == "[256, 256]" ? 256 : 512;
        ASSERT_TRUE(got);
        EXPECT_EQ(got->width(), w);
        EXPECT_EQ(got->height(), 256);
        // The far corner, (511, 255) for the wide size, shows that the image is filled right to
        // its last row and column.
        EXPECT_EQ(got->pixel(w - 1, 255), kClear);
        EXPECT_EQ(picture->rect(), (gg::SpriteRect{0, 0, static_cast<float>(w), 256}));
        EXPECT_EQ(picture->pivot(), gg::vec2(0.0f));
        // Compares the pointers: the camera keeps the very texture the handler was given, not a
        // copy.
        EXPECT_EQ(camera().texture, got);
        EXPECT_EQ(camera().rendertex->width(), w);
        EXPECT_EQ(camera().rendercamera->target(), camera().rendertex);
        EXPECT_FALSE(at("CaptureCam").activeSelf());
        // A target still set here would mean that the capture had not put the render state back.
        EXPECT_EQ(gg::RenderSystem::of(world()).activeTarget(), nullptr);
    }
    EXPECT_FALSE(loggedError());
}

// The overlay pass comes after the cameras have drawn, so a button press there is too late for
// that frame's picture. The second frame gives the camera its chance to draw.
TEST_F(RenderCaptureTest, ACaptureStartedFromTheOverlayAfterTheCamerasDrewWaitsForTheDrawing) {
    loadScene(captureScene());
    frames();
    pressOverlay("Capture");
    frames(2);
    auto& demo = comp<gg::RenderCaptureDemo>("Demo");
    ASSERT_TRUE(demo.tex);
    EXPECT_EQ(demo.tex->pixel(128, 128), kClear);  // not the blank target it was given in the overlay pass
    // The last capture is shown at 256 x 256 in the middle of the 120 x 200 screen.
    frames();
    const auto textures = drawnTextures();
    ASSERT_EQ(textures.size(), 1u);
    // The middle of the screen is (60, 100) and half the picture is 128, so the corner lies at
    // (-68, -28) and the picture runs off the screen on all four sides.
    EXPECT_EQ(textures[0]->rect, (gg::Rect{60 - 128, 100 - 128, 256, 256}));
    EXPECT_EQ(textures[0]->texture, demo.tex.get());
}

// The demo works in the captures folder: its deletes never reach the data folder's own files.
TEST_F(RenderCaptureTest, DemoSavesTwoCapturesLoadsThemAsThumbnailsAndDeletesEveryPngOfTheCapturesFolder) {
    const std::filesystem::path captures = data / "Captures";
    loadScene(captureScene());
    frames();
    // A press lasts one frame, so the second save needs its own, and the frames in between let the
    // first capture finish.
    for (int i = 0; i < 2; ++i) {
        pressOverlay("Capture&Save");
        frames(3);
    }
    std::vector<std::string> pngs = fileNames(captures, "*.png");
    ASSERT_EQ(pngs.size(), 2u);
    for (const std::string& name : pngs) {
        // Dropping the 4 characters of ".png" must leave the 36 of a GUID.
        EXPECT_TRUE(isGuid(name.substr(0, name.size() - 4))) << name;
        gg::Texture t;
        EXPECT_TRUE(t.loadImage(gg::files::readAllBytes(captures / name)));
        EXPECT_EQ(t.width(), 256);
    }

    pressOverlay("LoadLocalTex");
    frames(2);
    auto& demo = comp<gg::RenderCaptureDemo>("Demo");
    ASSERT_EQ(demo.texs.size(), 2u);
    const auto textures = drawnTextures();
    // The thumbnails come first in drawing order, so indices 0 and 1 below are the loaded files.
    ASSERT_EQ(textures.size(), 3u);  // two thumbnails and the last capture
    EXPECT_EQ(textures[0]->rect, (gg::Rect{0, 500, 100, 100}));
    // The second thumbnail starts at 110: the first one's width of 100 and a gap of 10.
    EXPECT_EQ(textures[1]->rect, (gg::Rect{110, 500, 100, 100}));
    // The loaded texture keeps its full size; the 100 x 100 rect alone makes it a thumbnail.
    EXPECT_EQ(textures[0]->texture->width(), 256);

    // Neither a GUID name nor a readable image, yet it must go too: the delete picks files by
    // extension. The unnamed streams close at the end of their statements, so the files are
    // complete before the button is pressed.
    std::ofstream(captures / "foreign.png") << "not made by the tool";
    std::ofstream(captures / "notes.txt") << "kept";
    std::ofstream(data / "outside.png") << "not among the captures";
    pressOverlay("DeleteAllTex");
    frames();
    EXPECT_TRUE(fileNames(captures, "*.png").empty());
    EXPECT_TRUE(gg::files::exists(captures / "notes.txt"));
    EXPECT_TRUE(gg::files::exists(data / "outside.png"));
    EXPECT_FALSE(loggedError());
}

TEST_F(RenderCaptureTest, CaptureAndSaveWritesTheNamedFileAndRefusesNamesThatLeaveTheFolder) {
    loadScene(captureScene("[64, 32]"));
    frames();
    gg::RenderCaptureManager& manager = gg::RenderCaptureManager::Instance();
    const std::filesystem::path folder = data / "shots" / "deep";
    // Without this flag a handler that was not called would skip the checks inside it and the test
    // would still pass.
    bool called = false;
    manager.CaptureAndSave("icon", folder.string(), camera(), [&](auto& t, auto&) {
        called = true;
        EXPECT_TRUE(gg::files::exists(folder / "icon.png"));  // written before the handler runs
        EXPECT_EQ(t->width(), 64);
    });
    // Checked before any frame has run: the folder, with its missing parent, is made by the call
    // itself and not when the picture is written.
    EXPECT_TRUE(gg::files::isFolder(folder));
    frames();
    EXPECT_TRUE(called);

    // A step upwards, both kinds of slash, the bare parent folder and an empty name.
    for (const std::string bad : {"../escape", "sub/name", "sub\\name", "..", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(manager.CaptureAndSave(bad, folder.string(), camera()), gg::CaptureError);
        EXPECT_FALSE(at("CaptureCam").activeSelf());  // refused before anything started
    }
    frames();
    EXPECT_EQ(fileNames(folder), std::vector<std::string>{"icon.png"});
    // From "shots/deep" the name "../escape" would land in "shots", so the parent folder is
    // checked as well.
    EXPECT_EQ(fileNames(data.path() / "shots", "*.png"), std::vector<std::string>{});

    // A second capture of the same name keeps the first file and says so.
    const std::string first = gg::files::readAllText(folder / "icon.png");
    manager.CaptureAndSave("icon", folder.string(), camera());
    // The clash shows up while the frames run, as a logged error and not as an exception from
    // CaptureAndSave.
    frames(2);
    EXPECT_EQ(gg::files::readAllText(folder / "icon.png"), first);
    EXPECT_TRUE(loggedError());
    EXPECT_EQ(fileNames(folder), std::vector<std::string>{"icon.png"});
}

TEST_F(RenderCaptureTest, TheManagerIsMadeOnceAPerSceneAndItsFileHelpersHandleBadFiles) {
    loadScene(captureScene());
    gg::RenderCaptureManager& first = gg::RenderCaptureManager::Instance();
    EXPECT_EQ(&gg::RenderCaptureManager::Instance(), &first);
    EXPECT_EQ(first.object().name(), "RenderCaptureManager");
    EXPECT_EQ(first.object().parent(), nullptr);
    loadScene(captureScene());
    gg::RenderCaptureManager& second = gg::RenderCaptureManager::Instance();
    // The new scene has one manager, not the old one beside a new one. As the manager is not
    // persistent, a reference such as first must not be used past a scene load.
    EXPECT_EQ(world().findComponents<gg::RenderCaptureManager>().size(), 1u);
    EXPECT_FALSE(second.object().isPersistent());

    std::ofstream(data / "text.png") << "plain text";
    // A file that is there but cannot be decoded gives an empty texture, while a missing one
    // throws.
    const auto notImage = second.GetTexByFilePath((data / "text.png").string());
    EXPECT_TRUE(notImage->empty());
    EXPECT_THROW(second.GetTexByFilePath((data / "missing.png").string()), gg::FileError);
    std::ofstream(data / "huge.png");
    // 1 << 31 is 2147483648 bytes, one more than a 32-bit int can hold; the uintmax_t keeps the
    // shift itself from overflowing.
    std::filesystem::resize_file(data / "huge.png", std::uintmax_t{1} << 31);  // sparse: nothing on the disk
    EXPECT_THROW(second.GetTexByFilePath((data / "huge.png").string()), std::length_error);
    second.DeleteTex((data / "huge.png").string());
    EXPECT_THROW(second.GetTexsFromDirectory((data / "nowhere").string()), gg::FileError);
    // Deleting a missing file is quietly accepted, unlike loading one.
    EXPECT_NO_THROW(second.DeleteTex((data / "missing.png").string()));
    second.DeleteTex((data / "text.png").string());
    EXPECT_FALSE(gg::files::exists(data / "text.png"));
}

TEST_F(RenderCaptureTest, CapturingWithoutACameraOrUnderAHiddenParentIsRefusedAloud) {
    loadScene(R"({"name": "Off", "active": false, "children": [
                   {"name": "Cam", "components": [{"type": "Camera"},
                     {"type": "RenderCaptureCamera", "fields": {"rendercamera": {"ref": "Off/Cam"}}}]}]},
                 {"name": "NoCam", "components": [{"type": "RenderCaptureCamera"}]})");
    // Cam is switched on itself but its parent is off, so switching the camera on cannot make it
    // active in the scene. NoCam below leaves its rendercamera field unset.
    EXPECT_THROW(comp<gg::RenderCaptureCamera>("Off/Cam").Capture(), gg::CaptureError);
    EXPECT_THROW(comp<gg::RenderCaptureCamera>("NoCam").Capture(), gg::CaptureError);
}

// The icon batch: a capturing camera with its own 256 x 256 target and objects under "ActiveGos".
class CameraRenderShotTest : public CaptureTest {
protected:
    gg::CameraRenderShot& shot() { return comp<gg::CameraRenderShot>("Shot"); }
    // loadShot sets no output folder, so this path comes from the component itself.
    std::filesystem::path folder() const { return data / "Captures" / "_Texture" / "UI" / "RenderShot"; }
    // Items are numbered from 1 to match their icon files, and start switched off so that a test
    // can see the batch switch them on. With no objects, "ActiveGos" gets an empty list of
    // children.
    void loadShot(const std::string& mode, int objects) {
        std::string children;
        for (int i = 1; i <= objects; ++i)
            children += std::string(i > 1 ? "," : "") + R"({"name": "Item)" + std::to_string(i) +
                        R"(", "active": false})";
        loadScene(R"({"name": "Shot", "components": [{"type": "CameraRenderShot", "fields": {
                       "_camera": {"ref": "Shot/Cam"}, "shotMode": ")" +
                  mode + R"(", "skinmesh": {"ref": "Shot/Model"}}}],
                     "children": [
                       {"name": "Cam", "components": [{"type": "Camera", "fields": {"targetWidth": 256,
                         "targetHeight": 256, "clearColour": [0.2, 0.4, 0.8, 1]}}]},
                       {"name": "Model", "components": [{"type": "MeshDisplay"}]},
                       {"name": "ActiveGos", "children": [)" +
                  children + "]}]}");
        frames();
    }
};

TEST_F(CameraRenderShotTest, ActiveBatchShowsEachObjectInTurnAndWritesItsNumberedIconButNeverTheContainer) {
    loadShot("Active", 4);
    shot().StartShot();
    // The container takes index 0 and the four items 1 to 4, which is why the icons are numbered
    // from 1.
    ASSERT_EQ(shot().objects.size(), 5u);
    EXPECT_EQ(shot().objects[0]->name(), "ActiveGos");
    EXPECT_TRUE(at("Shot/ActiveGos/Item1").activeSelf());
    EXPECT_FALSE(at("Shot/ActiveGos/Item2").activeSelf());
    frames(30);  // 0.5 s: the first icon
    EXPECT_EQ(fileNames(folder()), std::vector<std::string>{"1.png"});
    EXPECT_FALSE(at("Shot/ActiveGos/Item1").activeSelf());
    EXPECT_TRUE(at("Shot/ActiveGos/Item2").activeSelf());
    // 125 frames in all, about 2.08 s: four icons at half a second apiece need 120 frames, and 5
    // are left over.
    frames(95);
    EXPECT_EQ(fileNames(folder()), (std::vector<std::string>{"1.png", "2.png", "3.png", "4.png"}));
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(at("Shot/ActiveGos/Item" + std::to_string(i)).activeSelf());
    // The sprites share the indices of objects, with an empty slot for the container, so
    // sprites[4] belongs to Item4.
    ASSERT_EQ(shot().sprites.size(), 5u);
    EXPECT_EQ(shot().sprites[0], nullptr);
    ASSERT_TRUE(shot().sprites[4]);
    EXPECT_EQ(shot().sprites[4]->size(), gg::vec2(256.0f));
    EXPECT_EQ(shot().renderTextures[4]->pixel(10, 10), (gg::Rgba8{51, 102, 204, 255}));
    EXPECT_FALSE(loggedError());
}

TEST_F(CameraRenderShotTest, SkinMeshBatchSwapsEachMeshInAndNumbersFromZeroEvenPastTheObjectCount) {
    loadShot("SkinMesh", 0);  // one entry in objects: "ActiveGos" alone
    auto& s = shot();
    // Three meshes against one object: a batch that counted objects here would stop after the
    // first icon.
    for (float r : {0.5f, 0.7f, 0.9f}) s.meshs.push_back(std::make_shared<gg::Mesh>(gg::makeSphere(r)));
    s.StartShot();
    EXPECT_EQ(comp<gg::MeshDisplay>("Shot/Model").mesh, s.meshs[0]);
    // Three icons at half a second need 90 frames; the other 10 are slack.
    frames(100);
    EXPECT_EQ(fileNames(folder()), (std::vector<std::string>{"0.png", "1.png", "2.png"}));
    // The last mesh stays on the model after the batch; the one it had before is not put back.
    EXPECT_EQ(comp<gg::MeshDisplay>("Shot/Model").mesh, s.meshs[2]);
    EXPECT_FALSE(loggedError());
}

TEST_F(CameraRenderShotTest, WithoutActiveGosReadyFailsAndNoBatchStarts) {
    loadScene(
        R"({"name": "Shot", "components": [{"type": "CameraRenderShot", "fields": {"_camera": {"ref": "Shot/Cam"}}}],
                  "children": [{"name": "Cam", "components": [{"type": "Camera"}]}]})");
    frames();
    EXPECT_THROW(shot().StartShot(), gg::CaptureError);
    // The exception alone would not show that nothing was left running, so the routine count and
    // the output folder are checked too.
    EXPECT_EQ(shot().runningRoutines("IEActiveShot"), 0);
    EXPECT_FALSE(gg::files::exists(folder()));
}

}  // namespace
