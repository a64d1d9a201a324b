// One whole frame of a running engine, journaled: the stages in the order of the frame table, and
// the work of behaviours, tweens, routines, calls, the UI, the renderer and the overlay inside the
// stage that owns it.
#include "platform/core/frame_schedule.h"

#include <gtest/gtest.h>

#include "platform/core/type_registry.h"
#include "platform/render/render_system.h"
#include "platform/runtime/engine.h"
#include "platform/tween/scene_tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"
#include "tests/support/temp_folder.h"

namespace {

// Shared by the behaviours, the tween's callback, the interface pass and the stage listener, so
// the order of its entries is the order in which things ran.
std::vector<std::string> journal;

// One class plays three parts, told apart by label: the object labelled journal drives the
// scenario, while late and doomed only note their hooks.
class FrameJournal : public gg::Behaviour {
public:
    // For the two objects made during play it is set after addComponent returns; their start hooks
    // run a frame later and so read the new name.
    std::string label = "journal";
    void beforeFirstFrame() override {
        journal.push_back(label + " start hook");
        if (label == "journal") startRoutine("Waits", Waits());
    }
    void everyFrame() override {
        journal.push_back(label + " frame hook");
        // Without this return, each new object would create two more in its own first frame.
        if (label != "journal") return;
        ++frames_;
        if (frames_ == 1) {
            // Shown after this frame's start hooks: their own start hooks run next frame.
            gg::SceneObject& late = world().createObject("Late");
            late.addComponent<FrameJournal>().label = "late";
            gg::SceneObject& doomed = world().createObject("Doomed");
            doomed.addComponent<FrameJournal>().label = "doomed";
            // Lasts one and a half frames: after the first step 1/60 s of 1.5/60 s has passed,
            // after the second 2/60 s, so it completes in frame 2, the one that is compared.
            gg::play(gg::Tween::ofFloat(
                         gg::TweenTarget::of(*this), [this] { return value_; },
                         [this](float v) { value_ = v; }, 1.0f, 1.5f / 60)
                         .onComplete([] { journal.push_back("tween completed"); }));
        } else if (frames_ == 2) {
            // A delay of 0 still waits for the delayed calls stage, later in this same frame.
            callLater("Call", 0);
            // Destruction is only requested here: the doomed object still gets its frame hook
            // afterwards in this frame, and destroyed runs in the destroy stage.
            world().destroy(*world().findByName("Doomed"));
        }
    }
    void destroyed() override { journal.push_back(label + " destroyed"); }
    void overlayPass(gg::Overlay&) override {
        if (label == "journal") journal.push_back("overlay hook");
    }
    void Call() { journal.push_back("delayed call"); }
    gg::Routine Waits() {
        co_await gg::nextFrame();  // started in frame 1: resumes at frame 2's routine stage
        journal.push_back("routine");
        co_await gg::endOfFrame();
        journal.push_back("end-of-frame routine");
    }

private:
    int frames_ = 0;
    float value_ = 0;
};
// The registered names must match the strings given to callLater and startRoutine.
GG_REGISTER(FrameJournal, gg::Behaviour, "FrameScheduleJournal") {
    t.method("Call", &FrameJournal::Call).routine("Waits", &FrameJournal::Waits);
}

TEST(FrameSchedule, AWholeFrameRunsItsStagesInTableOrderWithEachPieceOfWorkInsideItsStage) {
    gg::test::TempFolder data;
    gg::EngineOptions o;
    o.headless = true;
    o.dataDir = data.path().string();
    gg::Engine engine(o);
    gg::World& w = engine.world();

    gg::SceneObject& ui = w.createObject("Canvas");
    ui.addComponent<gg::Canvas>();
    w.createObject("Image", &ui).addComponent<gg::UiImage>();
    gg::UiSystem& uiSystem = gg::UiSystem::of(w);
    // The renderer's interface pass draws the UI from the draw list of this frame's layout.
    gg::RenderSystem::of(w).addInterfacePass(0, [&](gg::RenderDevice&) {
        // A count of 1 shows that the layout has filled the draw list before this pass runs.
        journal.push_back("interface pass over " + std::to_string(uiSystem.drawList().canvases.size()) +
                          " laid-out canvas");
    });
    w.createObject("Journal").addComponent<FrameJournal>();
    w.setStageListener(
        [](gg::FrameStage s) { journal.push_back("[" + std::string(gg::stageName(s)) + "]"); });

    engine.stepFrame(1.0 / 60);
    // Frame 1 only sets up the tween, the routine and the new objects; dropping its entries leaves
    // just frame 2 to compare.
    journal.clear();
    // Compared as a difference, since the counter may already have moved in frame 1.
    const int64_t layoutsBefore = uiSystem.layoutCount();
    engine.stepFrame(1.0 / 60);

    const std::vector<std::string> expected = {
        "[input]",
        "[device events]",
        "[start hooks]",
        "late start hook",
        "doomed start hook",
        "[frame hooks]",
        "journal frame hook",
        "late frame hook",
        "doomed frame hook",
        "[tweens]",
        "tween completed",
        "[routines]",
        "routine",
        "[delayed calls]",
        "delayed call",
        "[physics]",
        "[animation]",
        "[particles]",
        "[camera placement]",
        "[UI layout]",
        "[draw]",
        "interface pass over 1 laid-out canvas",
        "[overlay]",
        "overlay hook",
        "[end of frame]",
        "end-of-frame routine",
        "[destroy]",
        "doomed destroyed",
        "[audio]",
        "[present]",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(uiSystem.layoutCount() - layoutsBefore, 1) << "the UI lays out once per frame";
}

}  // namespace
