/*
 * Steps a small world through the null render device and checks what the render system leaves
 * behind: pixels read back from the screen or a target, capture files on disk, and the order of
 * the interface passes. Each test sets up cameras, requests or passes first, steps the world, and
 * only then inspects the outcome. The fixture supplies a 40x30 screen, a scratch folder and the
 * render system that belongs to its world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/render_error.h"
#include "render_test_support.h"

namespace {

namespace fs = std::filesystem;
using gg::Rgba8;

struct RenderSystemTest : ::testing::Test, gg::testing::RenderWorld {
    // Members are initialised after the bases, so the world already exists and has its device when
    // this reference is bound.
    gg::RenderSystem& rs = gg::RenderSystem::of(world);
    // The process id keeps test processes running side by side out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("gg_render_test_" + std::to_string(::getpid()));
    RenderSystemTest() : RenderWorld(40, 30) { fs::create_directories(folder); }
    ~RenderSystemTest() override { fs::remove_all(folder); }

    gg::Camera& camera(const char* name, gg::Color clear) {
        auto& c = world.createObject(name).addComponent<gg::Camera>();
        c.clearColour = clear;
        return c;
    }
    // A file that cannot be opened gives an empty vector, not an exception.
    static std::vector<unsigned char> readFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(RenderSystemTest, ReadBackGivesTheDrawnSizeAndClearColour) {
    camera("Screen", {1, 0, 0, 1});
    auto& shot = camera("Shot", {0, 0.5f, 1, 1});
    shot.setTarget(std::make_shared<gg::RenderTarget>(16, 8));
    step();

    // The screen, bottom-left block, into a bigger texture at an offset.
    gg::Texture tex(20, 20);
    // The 10x5 block lands on x 2 to 11 and y 3 to 7, so (11, 7) is its last pixel and (12, 7) the
    // first one past it.
    rs.readPixels(0, 0, 10, 5, tex, 2, 3);
    EXPECT_EQ(tex.pixel(2, 3), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(tex.pixel(11, 7), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(tex.pixel(12, 7), Rgba8{});  // outside the copied block

    // The active target, whole.
    rs.setActiveTarget(shot.target());
    gg::Texture fromTarget(16, 8);
    rs.readPixels(0, 0, 16, 8, fromTarget);
    fromTarget.apply();
    // Green 0.5 * 255 = 127.5 is expected as 128, so the channel is rounded, not cut off.
    EXPECT_EQ(fromTarget.pixel(15, 7), (Rgba8{0, 128, 255, 255}));

    // What the target holds stays until it draws again.
    shot.object().setActive(false);
    // The new colour would show up as green if the hidden camera still drew.
    shot.clearColour = {0, 1, 0, 1};
    step();
    rs.readPixels(0, 0, 16, 8, fromTarget);
    EXPECT_EQ(fromTarget.pixel(0, 0), (Rgba8{0, 128, 255, 255}));

    // Blocks outside either image are refused, naming the sizes.
    const std::pair<std::function<void()>, const char*> bad[] = {
        {[&] { rs.readPixels(0, 0, 17, 8, fromTarget); }, "is not inside the render target 16x8"},
        {[&] { rs.readPixels(8, 0, 16, 8, fromTarget); }, "is not inside the render target 16x8"},
        {[&] { rs.readPixels(0, 0, 8, 8, fromTarget, 9, 0); }, "is not inside the 16x8 texture"},
    };
    // The overruns are 0 + 17 and 8 + 16 against a source width of 16, then 9 + 8 = 17 against the
    // texture's width of 16.
    for (const auto& [call, message] : bad) {
        try {
            call();
            ADD_FAILURE() << "no error for " << message;
        } catch (const gg::RenderError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    // Reads go back to the screen from here on.
    rs.resetActiveTarget();
    EXPECT_THROW(rs.readPixels(0, 0, 41, 30, tex), gg::RenderError);  // the 40x30 screen

    // With no camera showing, the screen is black.
    world.findByName("Screen")->setActive(false);
    // The step is needed because the screen still holds the red of the last drawn frame.
    step();
    rs.readPixels(0, 0, 1, 1, tex);
    EXPECT_EQ(tex.pixel(0, 0), (Rgba8{0, 0, 0, 255}));
}

// Asks for a capture in its per-frame hook and notes whether the file is there before the frame ends.
class CaptureAsker : public gg::Behaviour {
public:
    std::string path;
    // Starts as true so that the test fails if the hook never runs.
    bool existedDuringFrame = true;
    // Overwrites the hook's answer with a later one, taken when the end-of-frame wait resumes.
    gg::Routine watch() {
        co_await gg::endOfFrame();
        existedDuringFrame = fs::exists(path);
    }
    void everyFrame() override {
        if (path.empty()) return;
        gg::RenderSystem::of(world()).captureScreen(path);
        existedDuringFrame = fs::exists(path);
        startRoutine("watch", watch());
        // One request is enough; the test steps again later and must not ask for the same shot
        // twice.
        setEnabled(false);
    }
};
GG_REGISTER(CaptureAsker, gg::Behaviour, "RenderTestCaptureAsker") {}

TEST_F(RenderSystemTest, CaptureIsWrittenAtTheEndOfTheFrame) {
    camera("Screen", {0, 1, 0, 1});
    auto& asker = world.createObject("Asker").addComponent<CaptureAsker>();
    asker.path = (folder / "shot.png").string();
    step();
    EXPECT_FALSE(asker.existedDuringFrame);  // not in the hooks, not even at the end-of-frame waits
    // The file must be there as soon as the step that asked for it returns.
    ASSERT_TRUE(fs::exists(asker.path));
    gg::Texture png;
    ASSERT_TRUE(png.loadImage(readFile(asker.path)));
    EXPECT_EQ(png.width(), 40);
    EXPECT_EQ(png.height(), 30);
    EXPECT_EQ(png.pixel(39, 29), (Rgba8{0, 255, 0, 255}));
    // The temporary name must be gone once the capture is complete.
    EXPECT_FALSE(fs::exists(asker.path + ".partial"));

    // A missing folder: an error line, no file, and the frame goes on.
    gg::LogCapture log;
    const fs::path missing = folder / "no_such_folder" / "shot.png";
    // The log capture is already open, so an error raised by the request or by the step is caught
    // alike.
    rs.captureScreen(missing.string());
    step();
    EXPECT_FALSE(fs::exists(missing));
    ASSERT_EQ(log.texts(gg::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.texts(gg::LogLevel::Error)[0].find("Screen capture: folder '" +
                                                     missing.parent_path().string() + "' does not exist"),
              std::string::npos);
    // Both steps count, including the one whose capture failed.
    EXPECT_EQ(rs.framesDrawn(), 2);
}

TEST_F(RenderSystemTest, InterfacePassesRunInOrderAfterTheScene) {
    camera("Screen", {0, 0, 1, 1});
    std::vector<std::string> order;
    // Passes are added as 10, 0, 5 so that the expected order can come only from the numbers, not
    // from the order of adding.
    rs.addInterfacePass(10, [&](gg::RenderDevice&) { order.push_back("overlay"); });
    const int ui = rs.addInterfacePass(0, [&](gg::RenderDevice&) {
        order.push_back("ui after " + std::to_string(device->draws().size()) + " scene draws");
    });
    // Sits between the other two: the overlay entry appears only if a throwing pass does not stop
    // those after it.
    rs.addInterfacePass(5, [](gg::RenderDevice&) { throw std::runtime_error("broken pass"); });
    gg::LogCapture log;
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"ui after 1 scene draws", "overlay"}));
    EXPECT_TRUE(log.contains("interface pass: broken pass"));
    rs.removeInterfacePass(ui);
    order.clear();
    // The broken pass is still registered and the overlay must run again; only the removed one
    // drops out.
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"overlay"}));
}

}  // namespace
