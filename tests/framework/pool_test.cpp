// The object pool: containers and lists at creation, reuse, growth and the automatic hide.
#include <gtest/gtest.h>

#include "framework_fixture.h"
#include "game/framework/object_pool_manager.h"
#include "platform/core/type_registry.h"

using namespace gallop;

namespace {

using gallop::ObjectBase;
using gallop::ObjectPoolError;
using gg::vec3;

class FwTestSpark : public gallop::ObjectBase {};
GG_REGISTER(FwTestSpark, gallop::ObjectBase, "FwTestSpark") {}

class PoolTest : public gg::testing::FrameworkTest {
protected:
    gallop::ObjectPoolManager* pool = nullptr;
    gg::SceneObject* host = nullptr;
    void SetUp() override {
        FrameworkTest::SetUp();
        start();
        host = &world().instantiate("Prefabs/FwPoolHost");
        pool = host->getComponent<gallop::ObjectPoolManager>();
        frames(1);
    }
    gg::SceneObject& container(int i) { return *host->child(i); }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(PoolTest, CreationListsTheObjectsAlreadyUnderEachContainer) {
    ASSERT_EQ(pool->objectList.size(), 5u);  // four template containers and one extra
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(pool->objectList[i].empty()) << i;
    ASSERT_EQ(pool->objectList[4].size(), 2u);  // "NotPooled" has no ObjectBase
    EXPECT_EQ(pool->objectList[4][0]->object().name(), "PlacedBusy");
    EXPECT_EQ(pool->objectList[4][1]->object().name(), "PlacedFree");

    // A manager with fewer containers than templates makes the missing ones, named "TempPool".
    gg::SceneObject& shortHost = world().instantiate("Prefabs/FwShortPoolHost");
    ASSERT_EQ(shortHost.childCount(), 2);
    EXPECT_EQ(shortHost.child(0)->name(), "OwnContainer");
    EXPECT_EQ(shortHost.child(1)->name(), "TempPool");
    EXPECT_EQ(shortHost.getComponent<gallop::ObjectPoolManager>()->objectList.size(), 2u);
}

TEST_F(PoolTest, ShownObjectsAreBusyUntilTheirHideThenReused) {
    ObjectBase& first = pool->GetEffect(0);
    EXPECT_EQ(first.object().parent(), &container(0));
    EXPECT_EQ(first.object().localScale(), vec3(2));  // the template's local placement, under the container
    EXPECT_EQ(first.initParent.get(), &container(0));
    first.Show(vec3(1, 2, 3), -1, 1.0f);
    ObjectBase& second = pool->GetEffect(0);
    EXPECT_NE(&second, &first);
    // A new object from an active template is shown, so it counts as busy even before its Show.
    EXPECT_NE(&pool->GetEffect(0), &second);
    EXPECT_EQ(pool->objectList[0].size(), 3u);

    frames(59);
    EXPECT_TRUE(first.active);
    frames(1);  // one second of game time after the Show
    EXPECT_FALSE(first.active);
    EXPECT_FALSE(first.object().activeSelf());
    EXPECT_EQ(first.object().parent(), &container(0));  // Show leaves it where it was
    EXPECT_EQ(&pool->GetEffect(0), &first);
}

TEST_F(PoolTest, AnObjectOfAnInactiveTemplateStaysFreeUntilShown) {
    ObjectBase& a = pool->GetEffect(1);
    EXPECT_FALSE(a.object().activeSelf());
    EXPECT_EQ(&pool->GetEffect(1), &a);
    EXPECT_EQ(pool->objectList[1].size(), 1u);
    a.Show(vec3(0), 1, 0.5f);
    EXPECT_NE(&pool->GetEffect(1), &a);
}

TEST_F(PoolTest, ShowScaleAndDurationRules) {
    ObjectBase& o = pool->GetEffect(1);
    o.object().setLocalScale(vec3(3));
    o.Show(vec3(5, 0, 0), -1, 0);  // -1 keeps the scale; a duration of 0 never hides
    EXPECT_EQ(o.object().localScale(), vec3(3));
    EXPECT_EQ(o.object().position(), vec3(5, 0, 0));
    seconds(10);
    EXPECT_TRUE(o.active);
    EXPECT_TRUE(o.object().activeSelf());

    ObjectBase& z = pool->GetEffect(1);
    z.Show(vec3(0), 0, 1);
    EXPECT_EQ(z.object().localScale(), vec3(0));

    // A second Show before the hide replaces it: the hide comes a duration after the second call.
    frames(30);
    z.Show(vec3(0), 1, 1);
    frames(59);
    EXPECT_TRUE(z.active);
    frames(1);
    EXPECT_FALSE(z.active);
}

TEST_F(PoolTest, ShowInAnotherParentReturnsToTheContainerOnHide) {
    gg::SceneObject& holder = world().createObject("Holder");
    holder.setPosition(vec3(100, 0, 0));
    ObjectBase& o = pool->GetEffect(1);
    o.ShowInParnet(&holder, vec3(1, 0, 0), true, 2, 0.5f);
    EXPECT_EQ(o.object().parent(), &holder);
    EXPECT_EQ(o.object().position(), vec3(101, 0, 0));
    EXPECT_EQ(o.object().localScale(), vec3(2));
    EXPECT_TRUE(o.active);
    frames(30);
    EXPECT_FALSE(o.active);
    EXPECT_EQ(o.object().parent(), &container(1));
    EXPECT_EQ(o.object().position(), vec3(101, 0, 0));  // the world position is kept
    EXPECT_FALSE(o.object().activeSelf());

    o.ShowInParnet(&holder, vec3(7, 8, 9), false, -1, 1);  // a world position
    EXPECT_EQ(o.object().position(), vec3(7, 8, 9));
}

TEST_F(PoolTest, APrePlacedActiveObjectIsBusyUntilShownAndHiddenOnce) {
    ObjectBase* busy = pool->objectList[4][0].get();
    ObjectBase* free = pool->objectList[4][1].get();
    EXPECT_EQ(&pool->GetEffect(4), free);
    free->Show(vec3(0), 1, 1);
    // Pool 4 has no template: with every object busy it cannot grow.
    EXPECT_THROW(pool->GetEffect(4), ObjectPoolError);
    busy->Show(vec3(0), 1, 0.25f);
    frames(15);
    EXPECT_EQ(&pool->GetEffect(4), busy);
}

TEST_F(PoolTest, BadIndexesAndTemplatesFailClearly) {
    for (int index : {5, -1}) {
        try {
            pool->GetEffect(index);
            ADD_FAILURE() << index;
        } catch (const ObjectPoolError& e) {
            EXPECT_NE(std::string(e.what()).find("there are 5 pools"), std::string::npos) << e.what();
        }
    }
    try {
        pool->GetEffect(2);
        ADD_FAILURE();
    } catch (const ObjectPoolError& e) {
        EXPECT_NE(std::string(e.what()).find("'Prefabs/FwPlain' has no ObjectBase"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(container(2).childCount(), 0);  // the object it could not pool is not left behind

    EXPECT_NE(&pool->GetEffect<FwTestSpark>(3), nullptr);
    EXPECT_THROW(pool->GetEffect<FwTestSpark>(1), ObjectPoolError);
}

TEST_F(PoolTest, ThePoolIsAManagerOfTheRegistry) {
    writeResource(
        "Prefabs/FwRegistry.json",
        R"({"name": "LManager", "components": [{"type": "LManager"}], "children": [{"template": "Prefabs/FwShortPoolHost"}]})");
    gg::SceneObject& reg = world().instantiate("Prefabs/FwRegistry");
    auto& found = gallop::LManager::GetManager<gallop::ObjectPoolManager>();
    EXPECT_EQ(&found.object(), reg.child(0));
    EXPECT_EQ(found.GetEffect(1).object().name(), "SparkHidden");
}

}  // namespace
