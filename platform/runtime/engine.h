// The engine assembled for one run: a World with its resource store, preference store, data folders,
// device information and input source. Tests build one directly; the command line builds one from
// its options. Game code reaches the stores through the accessors at the bottom.
#pragma once
#include <memory>

#include "platform/core/world.h"
#include "platform/input/input_state.h"
#include "platform/runtime/engine_options.h"
#include "platform/store/data_folders.h"
#include "platform/store/folder_lock.h"
#include "platform/store/pref_store.h"
#include "platform/store/resource_store.h"

namespace gg {

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    World& world() { return *world_; }
    PrefStore& prefs() { return *prefs_; }
    ResourceStore& resources() { return *resources_; }
    DataFolders& folders() { return *folders_; }
    const EngineOptions& options() const { return options_; }

    // The run's input source; when recording, it is wrapped by the recorder.
    void setInput(std::unique_ptr<InputSource> source);
    // The input a caller hands over (the autoplay bot), else the script options.inputFile names.
    // False when there is neither, so the run may use its own (the window's mouse and keys).
    bool useGivenOrScriptedInput(std::unique_ptr<InputSource> given);
    // Loads the first scene (options.scene).
    void start();
    // One frame of `realStep` seconds: samples input, then steps the World. False once quit is asked.
    bool stepFrame(double realStep);
    int64_t framesRun() const { return framesRun_; }
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Marks where the run stopped in its recording, so a replay stops there too. Each run loop calls
    // it once its last frame has run.
    void endRecording();
    // Runs with the fixed step until options.frames or quit; returns the process exit code.
    int runHeadless();

private:
    EngineOptions options_;
    std::unique_ptr<ResourceStore> resources_;
    std::unique_ptr<AssetSource> assetAdapter_;
    std::unique_ptr<DataFolders> folders_;
    std::unique_ptr<FolderLock> folderLock_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<World> world_;
    std::unique_ptr<InputSource> input_;
    class InputRecorder* recorder_ = nullptr;
    std::string startClock_;  // the wall clock the run started at, as --clock takes it
    int64_t framesRun_ = 0;
    bool quit_ = false;
};

// Accessors for game code.
PrefStore& prefs();
ResourceStore& resources();
DataFolders& dataFolders();

}  // namespace gg
