/*
 * Plays the whole game in a headless engine and takes pictures of chosen frames for tests. The
 * constructor builds the engine, gives its render system a device that can be switched on and off,
 * and starts the game; idle steps then advance it with drawing off. Drawing a frame switches the
 * device on for one step and reads the pixels back afterwards. The free functions prepare input
 * scripts and reduce pictures to mean colours.
 */
#include "tests/render_gl/game_screen_run.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "game/capture/render_capture_manager.h"
#include "game/economy/add_gold_tween.h"
#include "game/economy/coin_manager.h"
#include "game/economy/gift_manager.h"
#include "game/economy/shop_manager.h"
#include "game/economy/text_extend.h"
#include "game/framework/game_entry_base.h"
#include "game/framework/game_timer.h"
#include "game/framework/l_manager.h"
#include "game/framework/string_class.h"
#include "game/framework/zub_kit.h"
#include "game/levels/level_manager.h"
#include "game/levels/ui_manager_new.h"
#include "game/services/android_taptic.h"
#include "game/services/audio_manager.h"
#include "game/services/bgm_manager.h"
#include "game/services/rate_manager.h"
#include "game/services/sfx_manager.h"
#include "game/services/vibrator_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/input/scripted_input.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "tests/render_gl/render_fixture.h"

using namespace gallop;

namespace gg::testing {

GameScreenRun::GameScreenRun(const ScreenRunOptions& options)
    : width_(options.screenWidth), height_(options.screenHeight) {
    // The GL device made below needs a context, so this comes first.
    sharedContext();
    EngineOptions o;
    o.headless = true;
    o.render = true;
    o.dataDir = data_.path().string();
    o.resourceRoots = {std::string(GG_SOURCE_DIR) + "/assets"};
    o.screenWidth = width_;
    o.screenHeight = height_;
    o.language = options.language;
    o.clock = options.clock;
    engine_ = std::make_unique<Engine>(o);
    auto device = std::make_unique<ChosenFramesDevice>(GlRenderSettings{});
    // The render system takes ownership in the move below; this plain pointer is good only while
    // engine_ lives.
    device_ = device.get();
    World& w = engine_->world();
    RenderSystem& rs = RenderSystem::of(w);
    rs.setDevice(std::move(device));
    // The pass reaches the GL device directly, past the checks in ChosenFramesDevice, so it has to
    // test the flag itself.
    rs.addInterfacePass(0, [this, &w](RenderDevice&) {
        if (device_->drawing) device_->gl().drawUi(UiSystem::of(w).drawList());
    });
    if (!options.script.empty())
        engine_->setInput(std::make_unique<ScriptedInput>(ScriptedInput::parse(options.script, "script")));
    // Starting comes last so that the game finds the device, the interface pass and the script in
    // place.
    engine_->start();
}

GameScreenRun::~GameScreenRun() {
    sharedContext();  // the device's GL objects go with the World, in the context that made them
    engine_.reset();
}

Texture GameScreenRun::readScreen() {
    Texture t(width_, height_);
    device_->gl().readPixels(nullptr, 0, 0, width_, height_, t, 0, 0);
    if (const char* dir = std::getenv("GG_GAME_SCREENS_DIR")) {  // to look at what a failing check saw
        static int n = 0;
        // framesRun() already counts the drawn frame, hence the minus one: after frame 100 it is
        // 101 and the name ends in f100. The static counter keeps names apart across runs in one
        // process.
        std::ofstream out(std::string(dir) + "/screen" + std::to_string(n++) + "_f" +
                              std::to_string(framesRun() - 1) + ".png",
                          std::ios::binary);
        t.apply();
        const auto png = t.encodePng();
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    return t;
}

// With framesRun() at 0, drawFrame(100) steps frames 0 to 99 idle and draws the next. Asking for
// 100 again throws, as the game cannot go back; redraw() serves that case.
Texture GameScreenRun::drawFrame(int64_t frame) {
    if (frame < framesRun()) throw std::logic_error("frame " + std::to_string(frame) + " has passed");
    while (framesRun() < frame) engine_->stepFrame(1.0 / 60);
    device_->drawing = true;
    engine_->stepFrame(1.0 / 60);
    device_->drawing = false;
    return readScreen();
}

// The condition is tested after a step, so one frame passes even if it already holds. A limit of 0
// returns false without testing it.
bool GameScreenRun::stepUntil(const std::function<bool()>& ready, int64_t limit) {
    for (int64_t i = 0; i < limit; ++i) {
        engine_->stepFrame(1.0 / 60);
        if (ready()) return true;
    }
    return false;
}

// No engine step is taken, so the frame count stays put.
Texture GameScreenRun::redraw() {
    RenderSystem& rs = RenderSystem::of(world());
    UiSystem::of(world()).buildDrawList();  // what the UI layout stage of a frame does before the draw
    device_->drawing = true;
    rs.drawFrame();
    rs.finishFrame();
    device_->drawing = false;
    return readScreen();
}

SceneObject& GameScreenRun::object(const std::string& path) {
    SceneObject* o = world().findPath(path);
    if (!o) throw std::runtime_error("no scene object at '" + path + "'");
    return *o;
}

Rect GameScreenRun::screenRect(const std::string& path) {
    UiRect* r = object(path).getComponent<UiRect>();
    if (!r) throw std::runtime_error("'" + path + "' has no UI rectangle");
    return r->screenRect(nullptr);
}

std::string ShiftScript(const std::string& text, int64_t by) {
    std::istringstream in(text);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        int64_t frame = 0;
        std::string rest;
        if (!(words >> frame)) continue;  // comments and blank lines
        // The rest keeps its leading space, which the click test relies on and which separates it
        // from the new number: "12 down" moved by 100 becomes "112 down".
        std::getline(words, rest);
        // The runs sign in on their own; the script's own sign-in would find the panel gone.
        if (rest.find("quit") != std::string::npos || rest.find(" click ") == 0) continue;
        out << frame + by << rest << '\n';
    }
    return out.str();
}

std::string ReadSourceFile(const std::string& pathInRepository) {
    std::ifstream in(std::string(GG_SOURCE_DIR) + "/" + pathInRepository, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + pathInRepository);
    return {std::istreambuf_iterator<char>(in), {}};
}

PixelStats MeanOver(const Texture& t, Rect area, const std::function<bool(Rgba8)>& take) {
    PixelStats s;
    // Edges are truncated and cut to the picture, the far ones exclusive: x from 10.6 to 20.9
    // covers columns 10 to 19. An area wholly outside leaves the count and means at 0.
    const int x0 = std::max(0, static_cast<int>(area.x)), y0 = std::max(0, static_cast<int>(area.y));
    const int x1 = std::min(t.width(), static_cast<int>(area.xMax()));
    const int y1 = std::min(t.height(), static_cast<int>(area.yMax()));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgba8 p = t.pixel(x, y);
            if (take && !take(p)) continue;
            ++s.count;
            s.r += p.r, s.g += p.g, s.b += p.b;
        }
    if (s.count) s.r /= s.count, s.g /= s.count, s.b /= s.count;
    return s;
}

PixelStats MeanWhereDiffers(const Texture& with, const Texture& without, int tolerance) {
    PixelStats s;
    const auto a = with.data();
    const auto b = without.data();
    // Pixels are paired by their place in the data, so both pictures need the same width. The
    // colours averaged are those of the first.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (near(a[i], b[i], tolerance)) continue;
        ++s.count;
        s.r += a[i].r, s.g += a[i].g, s.b += a[i].b;
    }
    if (s.count) s.r /= s.count, s.g /= s.count, s.b /= s.count;
    return s;
}

}  // namespace gg::testing
