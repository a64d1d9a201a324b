// XML loading from the three sources, typed attributes, building and saving documents, and TestScript.
#include <gtest/gtest.h>

#include "framework_fixture.h"
#include "game/framework/test_script.h"
#include "game/framework/xml_extend.h"
#include "platform/core/log.h"
#include "platform/store/file_system.h"

namespace {

using gg::XmlError;
using gg::XmlExtend;
using gg::XmlPathType;

class XmlTest : public gg::testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        start();
    }
    // Where a local save of this name lands: the name goes directly into the data folder, with
    // ".xml" added.
    std::string localFile(const std::string& name) { return data.str() + "/" + name + ".xml"; }
    // Returns the message of the error that f throws. When nothing is thrown it returns a fixed
    // text, so a search for the expected words fails and prints a readable reason.
    template <class F>
    std::string errorOf(F&& f) {
        try {
            f();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "(no error)";
    }
};

// Items has three child nodes: an element, a comment and an element. The second Item has just an
// id, and the comment above Shop means the root is not the first node of the document.
const char* kItems = R"(<?xml version="1.0"?>
<!-- before the root -->
<Shop>
  <Items kind="all">
    <Item id="1" name="Crown" price="2.5" owned="True"/>
    <!-- a note -->
    <Item id="2"/>
  </Items>
</Shop>)";

TEST_F(XmlTest, ContentIsTheTextItselfAndTheRootIsAnXPath) {
    pugi::xml_document doc;
    gg::XmlNodeList items = XmlExtend::GetXmlNodeList(doc, kItems, "/Shop/Items", XmlPathType::Content);
    // Neither white space nor comments are entries (the comment stays in the document).
    ASSERT_EQ(items.count(), 2);
    EXPECT_EQ(items.at(0).type(), pugi::node_element);
    EXPECT_STREQ(items.at(1).attribute("id").value(), "2");
    EXPECT_THROW(items.at(2), XmlError);
    std::vector<std::string> ids;
    for (pugi::xml_node n : items) ids.emplace_back(n.attribute("id").value());
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(items.parent().first_child().next_sibling().type(), pugi::node_comment);
    // The list is live: a child added later shows.
    items.parent().append_child("Item");
    EXPECT_EQ(items.count(), 3);
    // A plain name selects the root element of that name; a predicate works too.
    EXPECT_EQ(XmlExtend::GetXmlNodeList(doc, kItems, "Shop", XmlPathType::Content).count(), 1);
    EXPECT_EQ(XmlExtend::GetXmlNodeList(doc, kItems, "//Item[@id='1']", XmlPathType::Content).count(), 0);
}

TEST_F(XmlTest, ResourcesReadFromTheXmlFolderOfTheResourceStore) {
    writeResource("Xml/FwShop.xml", kItems);
    pugi::xml_document doc;
    auto items = XmlExtend::GetXmlNodeList(doc, "FwShop", "Shop/Items", XmlPathType::Resources);
    EXPECT_EQ(items.count(), 2);  // the two items; the comment between them is no entry
    // The shipped string table is an ordinary resource.
    EXPECT_GT(XmlExtend::GetXmlNodeList(doc, "String", "Strings", XmlPathType::Resources).count(), 30);
}

TEST_F(XmlTest, ALocalLoadReadsBackWhatASaveWroteUnderTheSameName) {
    pugi::xml_document doc;
    auto weapons = XmlExtend::GetXmlNodeList(doc, "<Weapons/>", "Weapons", XmlPathType::Content).parent();
    // CreateXmlElement leaves the new element at document level, and AddTo moves it below weapons.
    // XeSetAttribute returns the element, which lets the calls nest. The ids are 0, 1 and 2.
    for (int i = 0; i < 3; ++i)
        XmlExtend::AddTo(
            XmlExtend::XeSetAttribute(XmlExtend::CreateXmlElement(weapons, doc, "Weapon"), "id", i), weapons);
    XmlExtend::SaveToLocal(doc, "Weapon");
    EXPECT_TRUE(gg::files::exists(localFile("Weapon")));

    pugi::xml_document back;
    // Reading into a second document makes the checks depend on the file and not on what doc still
    // holds in memory.
    auto list = XmlExtend::GetXmlNodeList(back, "Weapon", "Weapons", XmlPathType::Local);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(XmlExtend::GetAttribute<int>(list.at(2), "id"), 2);
    EXPECT_STREQ(list.at(0).name(), "Weapon");

    // Saving again replaces the file whole and leaves no temporary file beside it.
    weapons.remove_children();
    XmlExtend::SaveToLocal(doc, "Weapon");
    // Weapons is still in the file but has no children, which gives an empty list and no error.
    EXPECT_EQ(XmlExtend::GetXmlNodeList(back, "Weapon", "Weapons", XmlPathType::Local).count(), 0);
    int filesInFolder = 0;
    for (auto& e : std::filesystem::directory_iterator(data.path))
        filesInFolder += e.path().extension() == ".xml";
    EXPECT_EQ(filesInFolder, 1);
}

TEST_F(XmlTest, LoadFailuresNameTheSourceAndLeaveTheDocumentAsItWas) {
    pugi::xml_document doc;
    XmlExtend::GetXmlNodeList(doc, "<Keep><A/></Keep>", "Keep", XmlPathType::Content);
    struct Case {
        const char* path;
        const char* root;
        XmlPathType type;
        const char* mentions;
        bool loadFails;  // rather than the selection
    };
    for (Case c : {Case{"<Shop>\n  <Item>\n</Shop>", "Shop", XmlPathType::Content, "line 3", true},
                   Case{"NoSuchFile", "Shop", XmlPathType::Resources, "resource 'Xml/NoSuchFile'", true},
                   Case{"NoSuchFile", "Shop", XmlPathType::Local, "NoSuchFile.xml", true},
                   Case{"../escape", "Shop", XmlPathType::Local, "'../escape' is not a file name", true},
                   Case{"<Shop/>", "Items", XmlPathType::Content, "'Items' selects no node", false},
                   Case{"<Shop/>", "Shop[", XmlPathType::Content, "is malformed", false}}) {
        const std::string e = errorOf([&] { XmlExtend::GetXmlNodeList(doc, c.path, c.root, c.type); });
        EXPECT_NE(e.find(c.mentions), std::string::npos) << c.path << ": " << e;
        if (c.loadFails) {
            EXPECT_TRUE(doc.child("Keep").child("A")) << c.path;
        }
    }
    // An unlisted source loads nothing, so the root is looked for in the document as it is.
    XmlExtend::GetXmlNodeList(doc, "<Keep><A/></Keep>", "Keep", XmlPathType::Content);
    // The 1 is the child A of Keep. "ignored" is neither parsed nor opened as a file, and Shop
    // fails on the next line because the document still holds Keep.
    EXPECT_EQ(XmlExtend::GetXmlNodeList(doc, "ignored", "Keep", static_cast<XmlPathType>(7)).count(), 1);
    EXPECT_THROW(XmlExtend::GetXmlNodeList(doc, "ignored", "Shop", static_cast<XmlPathType>(7)), XmlError);
}

TEST_F(XmlTest, AttributesConvertToTheirTypeAndAMissingOneIsEmptyText) {
    pugi::xml_document doc;
    pugi::xml_node item = XmlExtend::GetXmlNodeList(doc, kItems, "/Shop/Items", XmlPathType::Content).at(0);
    EXPECT_EQ(XmlExtend::GetAttribute<int>(item, "id"), 1);
    EXPECT_EQ(XmlExtend::GetAttribute<std::string>(item, "name"), "Crown");
    EXPECT_FLOAT_EQ(XmlExtend::GetAttribute<float>(item, "price"), 2.5f);
    EXPECT_TRUE(XmlExtend::GetAttribute<bool>(item, "owned"));
    EXPECT_EQ(XmlExtend::GetAttribute<std::string>(item, "missing"), "");
    // A missing attribute reads as empty text, which is a valid string but not a number. The same
    // lookup therefore succeeds as std::string and throws as int.
    const std::string e = errorOf([&] { XmlExtend::GetAttribute<int>(item, "missing"); });
    // Positions in the path count from 1 among siblings of the same name, as in XPath, so the node
    // from at(0) is Item[1].
    EXPECT_NE(e.find("/Shop[1]/Items[1]/Item[1]: attribute 'missing': '' is not a decimal whole number"),
              std::string::npos)
        << e;
    EXPECT_THROW(XmlExtend::GetAttribute<int>(item, "name"), XmlError);
}

TEST_F(XmlTest, SetAttributeWritesTheTextFormOfTheValue) {
    pugi::xml_document doc;
    // The parent is a null node here; the element is made in doc all the same.
    pugi::xml_node e = XmlExtend::CreateXmlElement({}, doc, "E");
    XmlExtend::XeSetAttribute(e, "i", 60);
    // The float nearest to 0.1 is about 0.10000000149. The text must be the short form "0.1", not
    // those digits.
    XmlExtend::XeSetAttribute(e, "f", 0.1f);
    XmlExtend::XeSetAttribute(e, "b", false);
    XmlExtend::XeSetAttribute(e, "s", std::string("x"));
    XmlExtend::XeSetAttribute(e, "i", -7);  // replaces, does not add a second "i"
    EXPECT_STREQ(e.attribute("i").value(), "-7");
    EXPECT_STREQ(e.attribute("f").value(), "0.1");
    EXPECT_STREQ(e.attribute("b").value(), "false");
    EXPECT_STREQ(e.attribute("s").value(), "x");
    // Five calls set four names, since "i" is written twice: i, f, b and s.
    EXPECT_EQ(std::distance(e.attributes_begin(), e.attributes_end()), 4);
    // A typed variable is needed, because a bare nullptr would be deduced as std::nullptr_t and
    // not as a text pointer.
    const char* none = nullptr;
    EXPECT_THROW(XmlExtend::XeSetAttribute(e, "n", none), XmlError);
}

TEST_F(XmlTest, SaveRefusesADocumentWithAnElementNeverAddedAndKeepsTheFileItHad) {
    pugi::xml_document doc;
    auto root = XmlExtend::GetXmlNodeList(doc, "<R/>", "R", XmlPathType::Content).parent();
    // Puts a good version on disk first, so that the refused save below has a file it could
    // damage.
    XmlExtend::SaveToLocal(doc, "Kept");
    // Stray now stands beside R at document level. An XML document may have just one root element,
    // so saving is refused until AddTo moves it below R.
    XmlExtend::CreateXmlElement(root, doc, "Stray");
    EXPECT_THROW(XmlExtend::SaveToLocal(doc, "Kept"), XmlError);
    EXPECT_EQ(gg::files::readAllText(localFile("Kept")).find("Stray"), std::string::npos);
    // An element cannot go into another document or below itself.
    pugi::xml_document other;
    other.append_child("O");
    // The element not yet added is the last child of the document, after R.
    pugi::xml_node stray = doc.last_child();
    EXPECT_THROW(XmlExtend::AddTo(stray, other.first_child()), XmlError);
    EXPECT_THROW(XmlExtend::AddTo(root, root), XmlError);
    XmlExtend::AddTo(stray, root);
    EXPECT_NO_THROW(XmlExtend::SaveToLocal(doc, "Kept"));
}

TEST_F(XmlTest, TestScriptRebuildsTheWeaponsAndSavesThemLocally) {
    writeResource("Xml/FwWeapons.xml", R"(<!-- kept --><Weapons version="1"><Old/><Old/></Weapons>)");
    writeResource(
        "Prefabs/FwWriter.json",
        R"({"name": "Writer", "components": [{"type": "TestScript", "fields": {"xmltext": {"asset": "Xml/FwWeapons"}}}]})");
    // The capture starts before the prefab is created, so messages logged during its creation are
    // caught too.
    gg::LogCapture log;
    world().instantiate("Prefabs/FwWriter");
    frames(1);
    // The streamed part is evaluated only when the check fails, and then texts() is not empty, so
    // front() is valid.
    EXPECT_TRUE(log.texts().empty()) << log.texts().front();
    pugi::xml_document doc;
    // The script saves under the name "Weapon", while the root element inside is "Weapons".
    auto list = XmlExtend::GetXmlNodeList(doc, "Weapon", "Weapons", XmlPathType::Local);
    ASSERT_EQ(list.count(), gg::TestScript::kWeaponCount);
    EXPECT_FALSE(list.parent().attribute("version"));  // the old attributes and children are gone
    EXPECT_STREQ(doc.find_child([](pugi::xml_node n) { return n.type() == pugi::node_comment; }).value(),
                 " kept ");  // the rest of the document is kept
    // The price is 30 times the id: 162 * 30 = 4860. The count is asserted above because at()
    // throws past the end.
    const pugi::xml_node last = list.at(162);
    EXPECT_EQ(XmlExtend::GetAttribute<int>(last, "id"), 162);
    EXPECT_EQ(XmlExtend::GetAttribute<int>(last, "price"), 4860);
    EXPECT_STREQ(last.attribute("equiped").value(), "false");
    EXPECT_STREQ(last.attribute("buy").value(), "false");
    EXPECT_STREQ(list.at(0).name(), "Weapon");

    // A text without "Weapons" is an error naming the object and the asset; the saved file stays.
    writeResource("Xml/FwNoWeapons.xml", "<Armour/>");
    writeResource(
        "Prefabs/FwBadWriter.json",
        R"({"name": "BadWriter", "components": [{"type": "TestScript", "fields": {"xmltext": {"asset": "Xml/FwNoWeapons"}}}]})");
    world().instantiate("Prefabs/FwBadWriter");
    frames(1);
    // The first script logged nothing, so this single error belongs to BadWriter.
    ASSERT_EQ(log.texts(gg::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.texts(gg::LogLevel::Error)[0].find("TestScript on 'BadWriter': xmltext 'FwNoWeapons'"),
              std::string::npos)
        << log.texts(gg::LogLevel::Error)[0];
    // The file from the first script is still whole: the failing one stopped before it saved
    // anything.
    EXPECT_EQ(XmlExtend::GetXmlNodeList(doc, "Weapon", "Weapons", XmlPathType::Local).count(),
              gg::TestScript::kWeaponCount);
}

}  // namespace
