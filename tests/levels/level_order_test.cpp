/*
 * Checks how LevelOrder fills levelOrder from a numbered XML text asset, and when it keeps the
 * list given by the scene instead. The fixture joins an in-memory asset store, a world that reads
 * from it and a log capture. A test puts its text into the store first, then calls make, which
 * activates the object and so runs the load, and then looks at the list and the warnings. The
 * table of cases shares one test body; the other tests cover loading on request and the order file
 * in the source tree.
 */
#include "game/levels/level_order.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "tests/support/memory_assets.h"

namespace {

using gg::LevelOrder;

struct Case {
    const char* name;
    const char* file;  // text of Xml/LevelOrder3, or null for none
    std::vector<std::string> expected;
    const char* warning;  // a piece of the warning, or null when the load succeeds
};

class LevelOrderTest : public ::testing::Test {
protected:
    // Declared before world, so it is destroyed after it: the world is given a pointer to this
    // store.
    gg::testing::MemoryAssets assets;
    gg::World world;
    gg::LogCapture log;
    LevelOrderTest() { world.setAssets(&assets); }

    // The catalogue is created when its object is first shown, after the fields are set.
    LevelOrder& make(bool autoLoad, int orderId, std::vector<std::string> list) {
        gg::SceneObject& o = world.createObject("LevelManager");
        o.setActive(false);
        auto& order = o.addComponent<LevelOrder>();
        order.autoLoadOrder = autoLoad;
        order.orderId = orderId;
        order.levelOrder = std::move(list);
        // With autoLoad on, this activation does the load, so asset text has to be in place before
        // make is called.
        o.setActive(true);
        return order;
    }
};

class LevelOrderFiles : public LevelOrderTest, public ::testing::WithParamInterface<Case> {};

TEST_P(LevelOrderFiles, LoadsTheNumberedFileOrKeepsTheSceneListWithAWarning) {
    const Case& c = GetParam();
    // A null file leaves the key out of the store, which is a missing asset and not an empty one.
    if (c.file) assets.texts["Xml/LevelOrder3"] = c.file;
    LevelOrder& order = make(true, 3, {"FromScene"});
    // A successful load replaces the scene's list instead of adding to it: EmptyRoot expects no
    // entries at all, although FromScene was set.
    EXPECT_EQ(order.levelOrder, c.expected);
    const auto warnings = log.texts(gg::LogLevel::Warning);
    if (c.warning) {
        // An assertion, because the next lines index warnings[0].
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("Xml/LevelOrder3"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    } else {
        EXPECT_TRUE(warnings.empty());
    }
}

// Children are counted from 0 in the message: in CdataAmongChildren, L is child 0 and the CDATA
// section is child 1. One bad child rejects the whole file, so the valid entry before it is not
// kept either.
INSTANTIATE_TEST_SUITE_P(
    Files, LevelOrderFiles,
    ::testing::Values(
        Case{"ThreeInOrder",
             R"(<LevelOrder><Level id="a"/><Level id="b"/><Level id="c"/></LevelOrder>)",
             {"a", "b", "c"},
             nullptr},
        Case{"AnyElementNameRepeatsAndMissingId",
             "<?xml version=\"1.0\"?>\n<LevelOrder>\n  <L id=\"a\"/>\n  <Other id=\"a\"/>\n  "
             "<L/>\n</LevelOrder>\n",
             {"a", "a", ""},
             nullptr},
        Case{"EmptyRoot", "<LevelOrder/>", {}, nullptr},
        Case{"MissingFile", nullptr, {"FromScene"}, "no such text asset"},
        // Comments, processing instructions and white space are not entries, wherever they stand.
        Case{"CommentsAndInstructionsAreNoEntries",
             "<?xml version=\"1.0\"?>\n<!-- the order -->\n<LevelOrder>\n  <!-- first -->\n  <L id=\"a\"/>"
             "<?note x?>\n  <!-- <L id=\"hidden\"/> -->\n\t<L id=\"b\"/>\n  <!-- last -->\n</LevelOrder>\n"
             "<!-- after -->\n",
             {"a", "b"},
             nullptr},
        Case{"OnlyAComment", "<LevelOrder><!-- nothing yet --></LevelOrder>", {}, nullptr},
        Case{"CdataAmongChildren", "<LevelOrder><L id=\"a\"/><![CDATA[b]]></LevelOrder>", {"FromScene"},
             "child 1 of LevelOrder is a CDATA section"},
        Case{"TextAmongChildren", "<LevelOrder><L id=\"a\"/>oops</LevelOrder>", {"FromScene"}, "is text"},
        Case{"OtherRoot", "<Levels><L id=\"a\"/></Levels>", {"FromScene"}, "root element is 'Levels'"},
        Case{"Malformed", "<LevelOrder><L id=\"a\"></LevelOrder>", {"FromScene"}, "malformed XML"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelOrderTest, WithoutAutoLoadTheFileIsNeverRead) {
    assets.texts["Xml/LevelOrder1"] = R"(<LevelOrder><L id="x"/></LevelOrder>)";
    LevelOrder& order = make(false, 1, {"FromScene"});
    EXPECT_EQ(order.levelOrder, std::vector<std::string>{"FromScene"});
    // An explicit call loads even though autoLoadOrder is still false.
    order.LoadXml();  // called again later, e.g. after orderId changed
    EXPECT_EQ(order.levelOrder, std::vector<std::string>{"x"});
}

TEST_F(LevelOrderTest, TheShippedOrderListsRunnerLevelsThatExist) {
    // The shipped file through the same parser: every entry names a template in LevelPrefabs/.
    std::ifstream in(std::string(GG_SOURCE_DIR) + "/assets/Xml/LevelOrder1.xml");
    ASSERT_TRUE(in.good());
    assets.texts["Xml/LevelOrder1"] = std::string(std::istreambuf_iterator<char>(in), {});
    // The scene list is empty here, so a failed load could not pass the size check below.
    LevelOrder& order = make(true, 1, {});
    ASSERT_GE(order.levelOrder.size(), 6u);
    for (const std::string& name : order.levelOrder)
        EXPECT_TRUE(
            std::filesystem::exists(std::string(GG_SOURCE_DIR) + "/assets/LevelPrefabs/" + name + ".json"))
            << name;
}

}  // namespace
