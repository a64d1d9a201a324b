// The behaviour base's helpers and the manager registry.
#include <gtest/gtest.h>

#include "framework_fixture.h"
#include "game/framework/l_manager.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

using namespace gallop;

namespace {

using gallop::LManager;
using gallop::ManagerRegistryError;

class FwTestManagerA : public gallop::ManagerBase {};
GG_REGISTER(FwTestManagerA, gallop::ManagerBase, "FwTestManagerA") {}
class FwTestManagerB : public gallop::ManagerBase {};
GG_REGISTER(FwTestManagerB, gallop::ManagerBase, "FwTestManagerB") {}
class FwTestManagerSub : public FwTestManagerA {};  // a distinct type, keyed by its own name
GG_REGISTER(FwTestManagerSub, FwTestManagerA, "FwTestManagerSub") {}

// Calls TimerDo every frame and records the frames it fired in.
class FwTestTimed : public gallop::LBehaviour {
public:
    float interval = 1;
    bool second = false;  // a second TimerDo call per frame, with another interval
    std::vector<int64_t> fired, secondFired;
    void everyFrame() override {
        const int64_t f = world().time().frameCount;
        TimerDo(interval, [&] { fired.push_back(f); });
        if (second) TimerDo(0.25f, [&] { secondFired.push_back(f); });
    }
};
GG_REGISTER(FwTestTimed, gallop::LBehaviour, "FwTestTimed") {}

TEST(LBehaviour, OnceDoRunsOnlyTheFirstCall) {
    gg::World w;
    auto& b = w.createObject("O").addComponent<gallop::LBehaviour>();
    int a = 0, c = 0;
    b.OnceDo([&] { ++a; });
    b.OnceDo([&] { ++c; });
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 0);

    auto& empty = w.createObject("P").addComponent<gallop::LBehaviour>();
    empty.OnceDo(nullptr);  // used up, with nothing run
    empty.OnceDo([&] { ++c; });
    EXPECT_EQ(c, 0);
    EXPECT_TRUE(empty.onceDid);
}

TEST(LBehaviour, TimerDoAtSixtyFramesPerSecondFiresInTheFirstFrameThenAboutOncePerSecond) {
    gg::World w;
    auto& t = w.createObject("O").addComponent<FwTestTimed>();
    for (int i = 0; i < 600; ++i) w.step(1.0 / 60);
    // Rearmed with 1 s, it fires once the countdown is strictly below 0: 60 steps of 1/60 s bring it to
    // about 0, so the next fire comes 61 frames later.
    std::vector<int64_t> expected;
    for (int64_t f = 1; f <= 600; f += 61) expected.push_back(f);
    EXPECT_EQ(t.fired, expected);
}

TEST(LBehaviour, TimerDoCallsOnOneObjectShareOneCountdownAndStopAtTimeScaleZero) {
    gg::World w;
    auto& t = w.createObject("O").addComponent<FwTestTimed>();
    t.second = true;
    // Steps of 1/64 s are exact in binary, so the shared countdown can be followed by hand: each frame
    // takes two steps off it; the call that takes it below 0 fires and rearms it with its own interval
    // (1 s after the first call, 0.25 s after the second).
    for (int i = 0; i < 120; ++i) w.step(1.0 / 64);
    EXPECT_EQ(t.fired, (std::vector<int64_t>{1, 42, 83}));
    EXPECT_EQ(t.secondFired, (std::vector<int64_t>{33, 74, 115}));

    w.time().timeScale = 0;
    for (int i = 0; i < 300; ++i) w.step(1.0 / 64);
    EXPECT_EQ(t.fired.size() + t.secondFired.size(), 6u);
}

class RegistryTest : public gg::testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        start();
    }
    // A registry object, not yet shown, with managers below it.
    gg::SceneObject& registryObject(const std::string& name = "LManager") {
        gg::SceneObject& r = world().createObject(name);
        r.setActive(false);
        r.addComponent<LManager>();
        return r;
    }
};

TEST_F(RegistryTest, CollectsEveryManagerBelowItHiddenOnesIncludedInHierarchyOrder) {
    gg::SceneObject& r = registryObject();
    auto& own = r.addComponent<FwTestManagerB>();
    gg::SceneObject& group = world().createObject("Group", &r);
    gg::SceneObject& hidden = world().createObject("Hidden", &group);
    hidden.setActive(false);
    auto& a = hidden.addComponent<FwTestManagerA>();
    auto& sub = world().createObject("Sub", &r).addComponent<FwTestManagerSub>();
    r.setActive(true);

    auto& reg = *LManager::shared()._instance;
    ASSERT_EQ(reg._managers.size(), 3u);
    EXPECT_EQ(reg._managers[0].get(), &own);
    EXPECT_EQ(reg._managers[1].get(), &a);
    EXPECT_EQ(reg._managers[2].get(), &sub);
    EXPECT_EQ(&LManager::GetManager<FwTestManagerA>(), &a);  // the exact type, not the subclass
    EXPECT_EQ(&LManager::GetManager<FwTestManagerB>(), &own);
    EXPECT_EQ(&LManager::GetManager<FwTestManagerSub>(), &sub);
    EXPECT_EQ(reg._managerDict.count("FwTestManagerA"), 1u);
    // A base class is not a key.
    EXPECT_THROW(LManager::GetManager<gallop::ManagerBase>(), ManagerRegistryError);
    // Managers added later are not registered.
    world().createObject("Late", &r).addComponent<FwTestManagerA>();
    EXPECT_EQ(&LManager::GetManager<FwTestManagerA>(), &a);
}

TEST_F(RegistryTest, ASecondManagerOfOneTypeStopsRegistrationThere) {
    gg::SceneObject& r = registryObject();
    auto& b = world().createObject("B", &r).addComponent<FwTestManagerB>();
    world().createObject("B2", &r).addComponent<FwTestManagerB>();
    world().createObject("A", &r).addComponent<FwTestManagerA>();
    gg::LogCapture log;
    r.setActive(true);
    ASSERT_EQ(log.texts(gg::LogLevel::Error).size(), 1u);
    const std::string line = log.texts(gg::LogLevel::Error)[0];
    EXPECT_NE(line.find("second manager of type 'FwTestManagerB' on 'LManager/B2'"), std::string::npos)
        << line;
    EXPECT_EQ(&LManager::GetManager<FwTestManagerB>(), &b);
    EXPECT_THROW(LManager::GetManager<FwTestManagerA>(), ManagerRegistryError);
}

TEST_F(RegistryTest, LookUpsFailClearlyWithoutARegistryOrAManager) {
    try {
        LManager::GetManager<FwTestManagerA>();
        FAIL() << "no registry yet";
    } catch (const ManagerRegistryError& e) {
        EXPECT_NE(std::string(e.what()).find("no manager registry"), std::string::npos) << e.what();
    }
    gg::SceneObject& empty = registryObject("Empty");
    empty.setActive(true);
    EXPECT_TRUE(LManager::shared()._instance->_managerDict.empty());
    try {
        LManager::GetManager<FwTestManagerA>();
        FAIL() << "nothing registered";
    } catch (const ManagerRegistryError& e) {
        EXPECT_NE(std::string(e.what()).find("FwTestManagerA"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("'Empty'"), std::string::npos) << e.what();
    }
    // A registry that is gone (its scene was unloaded) is no registry.
    world().destroyNow(empty);
    EXPECT_THROW(LManager::GetManager<FwTestManagerA>(), ManagerRegistryError);
}

TEST_F(RegistryTest, TheMostRecentRegistryAnswersAndTheFirstKeepsItsOwnMap) {
    gg::SceneObject& first = registryObject("First");
    auto& a1 = world().createObject("A", &first).addComponent<FwTestManagerA>();
    first.setActive(true);
    gg::SceneObject& second = registryObject("Second");
    auto& a2 = world().createObject("A", &second).addComponent<FwTestManagerA>();
    second.setActive(true);
    EXPECT_EQ(&LManager::GetManager<FwTestManagerA>(), &a2);
    EXPECT_EQ(first.getComponent<LManager>()->_managerDict.at("FwTestManagerA").get(), &a1);
}

}  // namespace
