#include "platform/runtime/engine.h"

#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "platform/audio/silent_audio_output.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/wall_clock.h"
#include "platform/input/input_recorder.h"
#include "platform/input/scripted_input.h"
#include "platform/media/audio_system.h"
#include "platform/render/null_render_device.h"
#include "platform/render/render_system.h"
#include "platform/store/pref_opening.h"
#include "platform/ui/overlay_system.h"
#include "platform/ui/scripted_overlay.h"
#include "platform/ui/ui_system.h"

namespace gg {

namespace {
// "YYYY-MM-DD HH:MM:SS", the form --clock reads.
std::string formatClock(const CivilTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

// Not owned. The constructor and each stepFrame set it, and the destructor clears it if it still
// names that engine.
Engine* currentEngine = nullptr;

// The World reads its assets from the resource store.
class ResourceAssets : public AssetSource {
public:
    explicit ResourceAssets(ResourceStore& store) : store_(store) {}
    std::optional<std::string> readText(std::string_view path) override { return store_.readText(path); }
    std::optional<std::vector<unsigned char>> readBytes(std::string_view path,
                                                        const std::vector<std::string>& extensions) override {
        std::vector<std::string_view> ext(extensions.begin(), extensions.end());
        return store_.readBytes(path, ext);
    }
    std::shared_ptr<const AssetFile> openBytes(std::string_view path,
                                               const std::vector<std::string>& extensions) override {
        std::vector<std::string_view> ext(extensions.begin(), extensions.end());
        return store_.openBytes(path, ext);
    }

private:
    ResourceStore& store_;
};
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    std::vector<std::filesystem::path> roots(options_.resourceRoots.begin(), options_.resourceRoots.end());
    roots.push_back(ResourceStore::installedAssetsRoot());
    resources_ = std::make_unique<ResourceStore>(roots);
    assetAdapter_ = std::make_unique<ResourceAssets>(*resources_);
    folders_ = std::make_unique<DataFolders>(options_.dataDir);
    // One game per data folder: a second one would overwrite the first one's saves with its own.
    folderLock_ = std::make_unique<FolderLock>(folders_->persistentDataPath());
    prefs_ = openPrefStoreForPlay(folders_->persistentDataPath());
    world_ = std::make_unique<World>();
    world_->makeCurrent();
    world_->setAssets(assetAdapter_.get());
    DeviceInfo& d = world_->device();
    d.screenWidth = options_.screenWidth;
    d.screenHeight = options_.screenHeight;
    d.language = options_.language.empty() ? desktopLanguage() : languageFromCode(options_.language);
    if (!options_.model.empty()) d.model = options_.model;
    if (!options_.operatingSystem.empty()) d.operatingSystem = options_.operatingSystem;
    if (!options_.clock.empty()) {
        auto c = WallClock::parse(options_.clock);
        if (!c)
            throw std::invalid_argument("--clock: expected \"YYYY-MM-DD HH:MM:SS\", got '" + options_.clock +
                                        "'");
        WallClock::set(*c, 0);
    } else {
        WallClock::useSystemClock();
    }
    WallClock::setRunTime(0);
    // A run on the system clock names the time it started at, so its recording replays on the same day.
    startClock_ = options_.clock.empty() ? formatClock(WallClock::now()) : options_.clock;
    Random::seed(options_.seed);
    // Headless runs draw nothing and play nothing, but captures still give images of the right size;
    // the windowed and offscreen loops put in the OpenGL device and the speaker.
    auto nullDevice = std::make_unique<NullRenderDevice>();
    nullDevice->setRecordContent(false);
    RenderSystem::of(*world_).setDevice(std::move(nullDevice));
    AudioSystem::of(*world_).setOutput(std::make_unique<SilentAudioOutput>());
    // The UI and the overlay exist from the start, so scripted clicks and overlay presses always land;
    // headless runs answer the overlay from the input script.
    UiSystem::of(*world_);
    OverlaySystem::of(*world_).setBackend(std::make_unique<ScriptedOverlay>(world_->service<InputState>()));
    currentEngine = this;
    if (!options_.recordFile.empty()) setInput(nullptr);
}

bool Engine::useGivenOrScriptedInput(std::unique_ptr<InputSource> given) {
    // A source handed over wins; the script file is then not even loaded.
    if (!given && !options_.inputFile.empty())
        given = std::make_unique<ScriptedInput>(ScriptedInput::load(options_.inputFile));
    if (!given) return false;
    setInput(std::move(given));
    return true;
}

void Engine::setInput(std::unique_ptr<InputSource> source) {
    if (options_.recordFile.empty()) {
        input_ = std::move(source);
        return;
    }
    // What a replay needs besides the input: the same clock, seed, screen and step. The screen is the
    // one the first frame runs on: a window's real size, not the option's.
    auto header = [this] {
        const DeviceInfo& d = world_->device();
        std::string h = "recorded input; replay with: --input <this file> --seed " +
                        std::to_string(options_.seed) + " --screen " + std::to_string(d.screenWidth) + "x" +
                        std::to_string(d.screenHeight);
        h += " --clock \"" + startClock_ + "\"";
        return h;
    };
    auto rec = std::make_unique<InputRecorder>(std::move(source), options_.recordFile, header);
    recorder_ = rec.get();
    input_ = std::move(rec);
}

Engine::~Engine() {
    world_.reset();  // objects and services go first, while the stores still exist
    // Another engine may have become current since, and its pointer must stay. Until this line the
    // pointer still names this engine, so game code torn down with the World can reach the stores.
    if (currentEngine == this) currentEngine = nullptr;
}

Engine& Engine::current() {
    if (!currentEngine) throw std::logic_error("no engine is running");
    return *currentEngine;
}
Engine* Engine::currentOrNull() {
    return currentEngine;
}

void Engine::start() {
    world_->loadScene(options_.scene);
}

bool Engine::stepFrame(double realStep) {
    currentEngine = this;
    world_->makeCurrent();
    InputState& in = world_->service<InputState>();
    if (input_)
        input_->sample(framesRun_, in);
    else
        in.beginFrame();
    if (in.quitRequested()) quit_ = true;
    if (quit_) return false;
    if (in.frameStep())
        realStep = *in.frameStep();  // a replay of a run with variable steps
    else if (recorder_)
        recorder_->recordStep(framesRun_, realStep, options_.fixedStep);
    WallClock::setRunTime(world_->time().unscaledTime + realStep);
    world_->step(realStep);
    ++framesRun_;
    return !quit_;
}

void Engine::endRecording() {
    if (recorder_) recorder_->finish(framesRun_);
}

int Engine::runHeadless() {
    try {
        start();
    } catch (const std::exception& e) {
        Log::error(e.what());
        return 1;
    }
    while (options_.frames < 0 || framesRun_ < options_.frames)
        if (!stepFrame(options_.fixedStep)) break;
    endRecording();
    if (options_.dumpPrefs) std::cout << "prefs: " << prefs_->dumpJson() << std::endl;
    return 0;
}

PrefStore& prefs() {
    return Engine::current().prefs();
}
ResourceStore& resources() {
    return Engine::current().resources();
}
DataFolders& dataFolders() {
    return Engine::current().folders();
}

}  // namespace gg
