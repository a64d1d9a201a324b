// The offscreen run as the command line starts it, and the window's device input mapping.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"
#include "platform/input/input_state.h"
#include "platform/media/texture.h"
#include "platform/runtime/offscreen_context.h"
#include "platform/runtime/offscreen_run.h"
#include "platform/runtime/windowed_input.h"
#include "render_fixture.h"

namespace gg {
namespace {

TEST(OffscreenRun, ScreenshotOfAChosenFrameIsThePngOfTheScene) {
    try {
        testing::sharedContext();
    } catch (const GlUnavailable& e) {
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << e.what();
    }
    // The process id in the name keeps test processes running at the same time out of one
    // another's files.
    const auto dir = std::filesystem::temp_directory_path() / ("gg_offscreen_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    EngineOptions o;
    o.headless = true;
    o.render = true;
    o.scene = "RenderProbe";
    o.resourceRoots = {std::string(GG_SOURCE_DIR) + "/tests/render_gl/resources"};
    o.dataDir = (dir / "data").string();
    o.screenWidth = 180;
    o.screenHeight = 320;
    // The later frame is listed first, so the run must serve the requests by frame number and not
    // by their place in the list.
    o.screenshots = {{2, (dir / "f2.png").string()}, {0, (dir / "f0.png").string()}};
    // The capture has to exist before the run starts, or errors logged during the run would not be
    // in it.
    LogCapture log;
    EXPECT_EQ(runOffscreen(o), 0);
    EXPECT_TRUE(log.texts(LogLevel::Error).empty()) << log.texts(LogLevel::Error)[0];
    for (const char* name : {"f0.png", "f2.png"}) {
        std::ifstream in(dir / name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        // The stream-buffer iterator reads raw bytes without skipping whitespace, which would
        // corrupt a PNG. The extra parentheses keep the line from being parsed as a function
        // declaration.
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
        Texture t;
        ASSERT_TRUE(t.loadImage(bytes)) << name;
        EXPECT_EQ(t.width(), 180);
        EXPECT_EQ(t.height(), 320);
        // (90, 160) is the centre of the 180x320 image, where the scene is expected to show pure
        // red in both frames.
        EXPECT_EQ(t.pixel(90, 160), (Rgba8{255, 0, 0, 255})) << name;
    }
    std::filesystem::remove_all(dir);
}

// The input a caller hands over (the autoplay bot, on the command line) is the run's input.
TEST(OffscreenRun, AGivenInputSourcePlaysEveryFrame) {
    try {
        testing::sharedContext();
    } catch (const GlUnavailable& e) {
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << e.what();
    }
    // Records the frame numbers it is asked for. It leaves the input state without presses, and
    // calls beginFrame itself because the source is what fills the state for a frame.
    struct Counting : InputSource {
        std::vector<int64_t>* frames;
        void sample(int64_t frame, InputState& state) override {
            state.beginFrame();
            frames->push_back(frame);
        }
    };
    const auto dir =
        std::filesystem::temp_directory_path() / ("gg_offscreen_input_" + std::to_string(::getpid()));
    EngineOptions o;
    o.scene = "RenderProbe";
    o.resourceRoots = {std::string(GG_SOURCE_DIR) + "/tests/render_gl/resources"};
    o.dataDir = dir.string();
    o.screenWidth = 90;
    o.screenHeight = 160;
    o.frames = 3;
    // The run takes ownership of the input source, so the test reads the result through this
    // vector. It must stay alive until runOffscreen returns, as the source holds a plain pointer
    // to it.
    std::vector<int64_t> sampled;
    auto input = std::make_unique<Counting>();
    input->frames = &sampled;
    EXPECT_EQ(runOffscreen(o, std::move(input)), 0);
    // Three frames are numbered from 0, and the exact comparison also catches a frame sampled
    // twice or out of order.
    EXPECT_EQ(sampled, (std::vector<int64_t>{0, 1, 2}));
    std::filesystem::remove_all(dir);
}

TEST(OffscreenRun, MissingSceneIsAnErrorAndExitCodeOne) {
    try {
        testing::sharedContext();
    } catch (const GlUnavailable& e) {
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << e.what();
    }
    const auto dir =
        std::filesystem::temp_directory_path() / ("gg_offscreen_missing_" + std::to_string(::getpid()));
    EngineOptions o;
    o.scene = "NoSuchScene";
    o.dataDir = dir.string();
    o.frames = 1;
    LogCapture log;
    EXPECT_EQ(runOffscreen(o), 1);
    // An assertion and not an expectation, because the next line reads the first message and must
    // not run on an empty list.
    ASSERT_FALSE(log.texts(LogLevel::Error).empty());
    EXPECT_NE(log.texts(LogLevel::Error)[0].find("NoSuchScene"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// Feeds hand-made SDL events to the window's input and reads the outcome from an InputState.
// Events sent before a sample() call show up in that frame, so a test sends, samples and then
// checks, with the frame number going up by one each time.
class DeviceInput : public ::testing::Test {
protected:
    void SetUp() override {
        // The first pair is the size in pixels and the second the size in points, in which the
        // mouse events below are given.
        input_.setSizes(540, 960, 270, 480);
    }  // a high-density screen: 2 pixels per point
    void send(SDL_Event e) { input_.handle(e); }
    SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position has to go into the member that matches the event
        // type: `motion` for moves, `button` for presses and releases.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = button;
        }
        return e;
    }
    // SDL marks the key-down events produced by holding a key with a non-zero repeat field.
    SDL_Event key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    // Finger positions are fractions of the window from 0 to 1, with y measured from the top,
    // unlike the mouse positions in points.
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    WindowedInput input_;
    InputState state_;
};

TEST_F(DeviceInput, MouseButtonsMapToPointerButtonsAtPixelsFromTheBottomLeft) {
    send(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    send(mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT));
    send(mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_MIDDLE));
    input_.sample(0, state_);
    EXPECT_TRUE(state_.buttonWentDown(0));
    EXPECT_TRUE(state_.buttonWentDown(1));
    EXPECT_TRUE(state_.buttonWentDown(2));
    // Point (10, 20) from the top left is pixel (20, 40), and flipping y in a screen 960 high
    // gives (20, 920).
    EXPECT_EQ(state_.pointerPosition(), vec3(20, 960 - 40, 0));
    // Press and release within one frame both count; motion moves the pointer.
    send(mouse(SDL_MOUSEMOTION, 100, 200));
    send(mouse(SDL_MOUSEBUTTONUP, 100, 200));
    input_.sample(1, state_);
    EXPECT_TRUE(state_.buttonWentUp(0));
    EXPECT_FALSE(state_.buttonHeld(0));
    // The right button was pressed in the frame before and has had no release, so it stays held
    // while the left one goes up.
    EXPECT_TRUE(state_.buttonHeld(1));
    EXPECT_EQ(state_.pointerPosition(), vec3(200, 960 - 400, 0));
}

TEST_F(DeviceInput, KeysGoByNameAndRepeatsAreNotNewPresses) {
    const std::pair<SDL_Keycode, Key> table[] = {{SDLK_a, Key::A},          {SDLK_z, Key::Z},
                                                 {SDLK_7, Key::Num7},       {SDLK_F11, Key::F11},
                                                 {SDLK_SPACE, Key::Space},  {SDLK_LSHIFT, Key::LeftShift},
                                                 {SDLK_ESCAPE, Key::Escape}};
    for (auto [code, k] : table) EXPECT_EQ(WindowedInput::keyFor(code), k) << keyName(k);
    // A key without a mapping gives an empty result, which converts to false here.
    EXPECT_FALSE(WindowedInput::keyFor(SDLK_CAPSLOCK));
    send(key(SDL_KEYDOWN, SDLK_SPACE));
    input_.sample(0, state_);
    EXPECT_TRUE(state_.keyWentDown(Key::Space));
    // A repeat must not count as a new press, yet the key has to stay held until its key-up event
    // arrives.
    send(key(SDL_KEYDOWN, SDLK_SPACE, true));
    input_.sample(1, state_);
    EXPECT_FALSE(state_.keyWentDown(Key::Space));
    EXPECT_TRUE(state_.keyHeld(Key::Space));
    send(key(SDL_KEYUP, SDLK_SPACE));
    input_.sample(2, state_);
    EXPECT_TRUE(state_.keyWentUp(Key::Space));
}

TEST_F(DeviceInput, FingersAreTouchesAndTheFirstIsAlsoThePointer) {
    send(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    send(finger(SDL_FINGERDOWN, 78, 0.1f, 0.9f));
    input_.sample(0, state_);
    ASSERT_EQ(state_.touchCount(), 2);
    // SDL's finger id 77 becomes touch id 0, so game code sees small ids and not the system's own
    // numbers.
    EXPECT_EQ(state_.touches()[0].id, 0);
    EXPECT_EQ(state_.touches()[0].phase, TouchPhase::Began);
    // 0.5 of 540 is 270. A quarter down from the top leaves three quarters below it, and 0.75 *
    // 960 = 720.
    EXPECT_EQ(state_.touches()[0].position, vec2(270, 720));
    EXPECT_TRUE(state_.buttonWentDown(0));
    EXPECT_EQ(state_.pointerPosition(), vec3(270, 720, 0));

    send(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
    // The second finger lifts while the first one moves. It is still listed for this frame with
    // the phase Ended, so that game code can react to the lift.
    send(finger(SDL_FINGERUP, 78, 0.1f, 0.9f));
    input_.sample(1, state_);
    ASSERT_EQ(state_.touchCount(), 2);
    EXPECT_EQ(state_.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(state_.touches()[1].phase, TouchPhase::Ended);
    EXPECT_EQ(state_.pointerPosition(), vec3(270, 480, 0));
    EXPECT_FALSE(state_.buttonWentUp(0)) << "the second finger is not the pointer";

    input_.sample(2, state_);
    ASSERT_EQ(state_.touchCount(), 1) << "an ended touch is gone the frame after";
    // No event came for the first finger since the last sample, so it stays in the list but
    // changes from Moved to Stationary.
    EXPECT_EQ(state_.touches()[0].phase, TouchPhase::Stationary);
}

// Closing the window does not end anything by itself here: the request is passed on through the
// sampled state, where the caller can read it.
TEST_F(DeviceInput, WindowCloseAsksToQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    send(e);
    input_.sample(0, state_);
    EXPECT_TRUE(state_.quitRequested());
}

}  // namespace
}  // namespace gg
