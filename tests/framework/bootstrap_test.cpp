// The bootstrap: the one-time set-up, its order and guard, the stored data version, and the P key.
#include <gtest/gtest.h>

#include "framework_fixture.h"
#include "game/framework/game_entry.h"
#include "game/framework/object_pool_manager.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/input/input_state.h"
#include "platform/store/file_system.h"

namespace {

using gg::testing::FrameworkTest;

// A bootstrap that counts its version-change hook.
class FwTestEntry : public gg::GameEntryBase {
public:
    // Static because the scene creates the bootstrap, and a reload creates another one: the count
    // has to outlive each instance. SetUp clears it.
    static inline int updates = 0;
    void GameUpdate() override { ++updates; }
};
GG_REGISTER(FwTestEntry, gg::GameEntryBase, "FwTestEntry") {
    // Takes the base bootstrap's creation order, so that the test class is created at the same
    // point of a scene load as a real one.
    t.order(gg::GameEntryBase::kCreationOrder);
}

// A persistent object's behaviour; records whether the string table was there when it was created.
class FwTestKeeper : public gg::Behaviour {
public:
    static inline int made = 0;
    static inline bool sawStrings = false;
    void created() override {
        ++made;
        // Every creation overwrites this, so it is conclusive only together with a count of 1 in
        // made.
        sawStrings = !gg::StringClass::stringDict.empty();
    }
};
GG_REGISTER(FwTestKeeper, gg::Behaviour, "FwTestKeeper") {}

class BootstrapTest : public FrameworkTest {
protected:
    void SetUp() override {
        // The base fixture is prepared first. The counters are process-wide and would otherwise
        // carry over from the test before.
        FrameworkTest::SetUp();
        FwTestEntry::updates = 0;
        FwTestKeeper::made = 0;
        FwTestKeeper::sawStrings = false;
    }
    int rootsNamed(const std::string& name) {
        int n = 0;
        // Counts every match, since a lookup by name returns a single object and would hide a
        // duplicate.
        for (gg::SceneObject* r : world().roots()) n += r->name() == name;
        return n;
    }
    void storeVersion(int v) {
        // Writes through a store of its own on the same data path. With a game already running,
        // gg::prefs() has to be reloaded to pick the value up.
        gg::PrefStore store(data.path);
        store.setInt("versionid", v);
    }
};

TEST_F(BootstrapTest, FirstRunStoresTheVersionLoadsStringsThenMakesPersistentObjectsAndSetsTheEngine) {
    startScene("FwBoot");
    EXPECT_EQ(FwTestEntry::updates, 1);  // absent reads as 0, which differs
    // The default of -1 tells a missing key from a stored value.
    EXPECT_EQ(gg::prefs().getInt("versionid", -1), 20180915);
    EXPECT_EQ(gg::StringClass::stringDict.at(101), "Tap to start");
    // Step 4 after step 3: the persistent object saw the strings at its creation.
    ASSERT_EQ(FwTestKeeper::made, 1);
    EXPECT_TRUE(FwTestKeeper::sawStrings);
    gg::SceneObject* keeper = world().findByName("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->parent(), nullptr);
    EXPECT_TRUE(keeper->isPersistent());
    // This scene expects 30 and no multi-touch, while FwBootEmpty expects 60 and multi-touch, so
    // neither result can be a fixed default.
    EXPECT_EQ(world().time().targetFrameRate, 30);
    EXPECT_FALSE(world().time().multiTouch);
    EXPECT_FALSE(gg::GameEntryBase::firstLoad);
    EXPECT_FALSE(world().findByName("Entry")->isPersistent());  // the bootstrap lives with its scene
}

TEST_F(BootstrapTest, StoredVersionDecidesWhetherTheUpdateHookRuns) {
    struct Case {
        int stored;
        int updates;
    };
    // The versions are compared for being different, not older: 20190101 is higher than the
    // current 20180915 and still runs the hook once, just as 1 does. Only an equal version skips
    // it.
    for (Case c : {Case{20180915, 0}, Case{20190101, 1}, Case{1, 1}}) {
        // Brings back the state of a fresh process. Without it the first-load guard, cleared by
        // the previous case, would skip the set-up.
        gg::testing::resetFrameworkStatics();
        FwTestEntry::updates = 0;
        storeVersion(c.stored);
        startScene("FwBootEmpty");
        EXPECT_EQ(FwTestEntry::updates, c.updates) << "stored " << c.stored;
        EXPECT_EQ(gg::prefs().getInt("versionid"), 20180915) << "stored " << c.stored;
        // Ends this run before the next case resets the statics and writes its own version.
        engine.reset();
    }
}

TEST_F(BootstrapTest, TheFirstSceneLoadedAgainRunsNoSetUp) {
    startScene("FwBoot");
    gg::StringClass::stringDict[101] = "changed";  // a reload of the table would undo this
    storeVersion(5);                               // a second set-up would call GameUpdate again
    // Makes the running game see the 5, so that a repeated set-up would find a version that
    // differs.
    gg::prefs().reload();
    frames(2);
    // Leaving and returning creates a second bootstrap in the same process, the case that the
    // first-load guard exists for.
    world().loadScene("FwOther");
    world().loadScene("FwBoot");
    frames(2);
    EXPECT_EQ(FwTestEntry::updates, 1);
    EXPECT_EQ(FwTestKeeper::made, 1);
    // The persistent object outlived both scene changes and was not made a second time.
    EXPECT_EQ(rootsNamed("Keeper"), 1);
    EXPECT_EQ(gg::StringClass::stringDict.at(101), "changed");
    // A repeated set-up would have written 20180915 over this 5.
    EXPECT_EQ(gg::prefs().getInt("versionid"), 5);
    // The new scene's registry took over.
    EXPECT_EQ(&gg::LManager::GetManager<gg::ObjectPoolManager>().object(), world().findPath("LManager/Pool"));
}

TEST_F(BootstrapTest, AnEmptyPersistentListStillRunsTheOtherSteps) {
    startScene("FwBootEmpty");
    EXPECT_EQ(FwTestKeeper::made, 0);
    // The only root is the scene's own, as an empty list adds no persistent object.
    EXPECT_EQ(world().roots().size(), 1u);
    EXPECT_FALSE(gg::StringClass::stringDict.empty());
    EXPECT_EQ(world().time().targetFrameRate, 60);
    EXPECT_TRUE(world().time().multiTouch);
    EXPECT_FALSE(gg::GameEntryBase::firstLoad);
}

TEST_F(BootstrapTest, ABrokenStringTableEndsTheSetUpWithAnErrorLineAndTheGameGoesOn) {
    // The second element repeats id 1, so loading fails after one good entry. The file has to be
    // in place before the scene starts, because the table is read during set-up.
    writeResource("Xml/String.xml",
                  "<Strings><String id=\"1\" etext=\"a\"/><String id=\"1\" etext=\"b\"/></Strings>");
    gg::LogCapture log;
    startScene("FwBoot");
    frames(3);
    const auto errors = log.texts(gg::LogLevel::Error);
    // Still one line after three frames, so the failed set-up is not tried again on each frame.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("resource 'Xml/String'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("/Strings[1]/String[2]"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("id 1 is used twice"), std::string::npos) << errors[0];
    // Step 2 had finished and stays saved; steps 4 to 7 never ran.
    EXPECT_EQ(gg::prefs().getInt("versionid"), 20180915);
    EXPECT_EQ(gg::StringClass::stringDict.size(), 1u);  // what came before the bad element stays
    EXPECT_EQ(FwTestKeeper::made, 0);
    // The -1 shows that the frame rate was never set, in contrast to the 30 of a full run of this
    // scene.
    EXPECT_EQ(world().time().targetFrameRate, -1);
    // The guard is cleared after the step that failed, so it still reads as a first load.
    EXPECT_TRUE(gg::GameEntryBase::firstLoad);
    // The registry in the same scene was still built.
    EXPECT_NO_THROW(gg::LManager::GetManager<gg::ObjectPoolManager>());
}

TEST_F(BootstrapTest, TheShippedMainSceneBootsAndKeepsItsVersionOnTheSecondRun) {
    startScene("Main");
    frames(2);
    EXPECT_EQ(gg::prefs().getInt("versionid"), 20180915);
    EXPECT_EQ(rootsNamed("GameTimer"), 1);
    EXPECT_TRUE(world().findByName("GameTimer")->isPersistent());
    EXPECT_NO_THROW(gg::LManager::GetManager<gg::ObjectPoolManager>());
    EXPECT_EQ(gg::StringClass::stringDict.at(203), "Next level");
    world().loadScene("Main");
    frames(2);
    // GameTimer survives the reload as a persistent object and gains no twin. GameEntry goes with
    // its scene and is made anew, so it also counts one.
    EXPECT_EQ(rootsNamed("GameTimer"), 1);
    EXPECT_EQ(rootsNamed("GameEntry"), 1);

    // A second process on the same data folder.
    engine.reset();
    // Statics outlive the engine, so they are reset by hand to imitate the new process.
    gg::testing::resetFrameworkStatics();
    startScene("Main", "zh-Hans");
    EXPECT_EQ(gg::prefs().getInt("versionid"), 20180915);
    // The Chinese text shows that the table was loaded afresh for the language given to this run.
    EXPECT_EQ(gg::StringClass::stringDict.at(101), "点击开始");
}

TEST(ScreenshotFolder, IsTheProductFolderOfTheScreenSizeInTheCapturesOfTheDataFolder) {
    EXPECT_EQ(gg::GameEntry::ScreenshotFolder("/home/dev/.local/share/GlitterGallop", 1080, 1920),
              "/home/dev/.local/share/GlitterGallop/Captures/GlitterGallop_Screenshot/1080x1920");
}

// Presses P in frame 2 only, and O in frame 6.
class PressP : public gg::InputSource {
public:
    void sample(int64_t frame, gg::InputState& s) override {
        s.beginFrame();
        if (frame == 1) s.pressKey(gg::Key::P);
        if (frame == 2) s.releaseKey(gg::Key::P);
        if (frame == 5) s.pressKey(gg::Key::O);
        if (frame == 6) s.releaseKey(gg::Key::O);
    }
};

// The shot lands in the data folder, whatever the installed assets folder, and O brings the game back.
TEST_F(BootstrapTest, PFreezesTheGameAndSavesOneScreenshotPerPressAndOResumes) {
    // The application data folder is the installed assets root; point it into the temporary folder.
    const std::string appData = data.str() + "/app/Assets";
    gg::files::createFolder(appData);
    setenv("GG_ASSETS", appData.c_str(), 1);
    startScene("FwGameEntry");
    unsetenv("GG_ASSETS");
    engine->setInput(std::make_unique<PressP>());
    gg::LogCapture log;
    frames(4);
    EXPECT_EQ(world().time().timeScale, 0.0f);
    const auto lines = log.texts(gg::LogLevel::Info);
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    ASSERT_EQ(line.rfind("***Screenshot1080x1920_", 0), 0u) << line;
    ASSERT_EQ(line.size(), std::string("***Screenshot1080x1920_").size() + 36 + 4 + 3) << line;
    const std::string file = line.substr(13, line.size() - 16);
    const std::string folder = data.str() + "/Captures/GlitterGallop_Screenshot/1080x1920";
    EXPECT_TRUE(gg::files::isFolder(folder));
    EXPECT_TRUE(gg::files::exists(folder + "/" + file)) << folder + "/" + file;
    EXPECT_FALSE(gg::files::exists(data.str() + "/app/GlitterGallop_Screenshot"));
    frames(2);
    EXPECT_EQ(world().time().timeScale, 1.0f);
}

}  // namespace
