// The order of one frame, written once: World::step walks these stages top to bottom. Stages marked
// as the World's own run the World's work (hooks, routines, calls, destructions); every stage then
// runs the systems that engine modules attached to it (World::addSystem), in the order they attached.
// Each engine module attaches at its own stage, so the order never depends on which service exists
// first.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace gg {

enum class FrameStage {
    Input,            // UI pointer presses and scripted clicks, overlay input (input was sampled before)
    DeviceEvents,     // finished web requests, the desktop rumble's waveform steps
    StartHooks,       // before-first-frame hooks of behaviours shown since the last frame
    FrameHooks,       // per-frame hooks, in the order behaviours first got them
    Tweens,           // tweens and sequences advance
    Routines,         // timed routines whose wait is over
    DelayedCalls,     // delayed calls that are due
    Physics,          // trigger contacts (enter and leave)
    Animation,        // animation controllers and their clip events
    Particles,        // particle systems, after followers and animation placed the emitters
    CameraPlacement,  // cameras that keep clear of the scene take their place, once everything moved
    UiLayout,         // canvases laid out, graphics rebuilt, the UI draw list gathered
    Draw,             // cameras draw the scene, then the interface passes draw the UI
    Overlay,          // the immediate-mode overlay, above the UI
    EndOfFrame,       // routines waiting for the end of the frame
    Destroy,          // deferred destructions; finished routines leave
    Audio,            // every play, stop and volume change of the frame goes to the speaker
    Present,          // screen captures read the finished frame, then the device shows it
};

struct FrameStageInfo {
    FrameStage stage;
    std::string_view name;
    bool worldsOwn;  // the World does work of its own at this stage
};

inline constexpr std::array kFrameSchedule{
    FrameStageInfo{FrameStage::Input, "input", false},
    FrameStageInfo{FrameStage::DeviceEvents, "device events", false},
    FrameStageInfo{FrameStage::StartHooks, "start hooks", true},
    FrameStageInfo{FrameStage::FrameHooks, "frame hooks", true},
    FrameStageInfo{FrameStage::Tweens, "tweens", false},
    FrameStageInfo{FrameStage::Routines, "routines", true},
    FrameStageInfo{FrameStage::DelayedCalls, "delayed calls", true},
    FrameStageInfo{FrameStage::Physics, "physics", false},
    FrameStageInfo{FrameStage::Animation, "animation", false},
    FrameStageInfo{FrameStage::Particles, "particles", false},
    FrameStageInfo{FrameStage::CameraPlacement, "camera placement", false},
    FrameStageInfo{FrameStage::UiLayout, "UI layout", false},
    FrameStageInfo{FrameStage::Draw, "draw", false},
    FrameStageInfo{FrameStage::Overlay, "overlay", false},
    FrameStageInfo{FrameStage::EndOfFrame, "end of frame", true},
    FrameStageInfo{FrameStage::Destroy, "destroy", true},
    FrameStageInfo{FrameStage::Audio, "audio", false},
    FrameStageInfo{FrameStage::Present, "present", false},
};

inline constexpr size_t kFrameStageCount = kFrameSchedule.size();

// The table lists every stage once, in the enum's order, so a stage indexes its own row.
constexpr bool frameScheduleIsInOrder() {
    for (size_t i = 0; i < kFrameSchedule.size(); ++i)
        if (static_cast<size_t>(kFrameSchedule[i].stage) != i) return false;
    return true;
}
static_assert(frameScheduleIsInOrder(), "kFrameSchedule lists the stages in the order of FrameStage");
static_assert(kFrameStageCount == static_cast<size_t>(FrameStage::Present) + 1);

constexpr std::string_view stageName(FrameStage s) {
    return kFrameSchedule[static_cast<size_t>(s)].name;
}

}  // namespace gg
