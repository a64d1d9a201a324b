// Text conversions, the string table by device language, and the per-language visibility switch.
#include <gtest/gtest.h>

#include "framework_fixture.h"
#include "game/framework/language_active.h"
#include "game/framework/string_extend.h"

namespace {

using gg::ConversionError;
using gg::StringExtend;
using gg::SystemLanguage;

// Pear is 3 rather than 1, so a conversion that used the position in the list instead of the
// registered value would be caught.
enum class FwFruit { Apple = 0, Pear = 3 };
GG_ENUM(FwFruit, {"Apple", 0}, {"Pear", 3});

TEST(StringExtend, WholeNumbers) {
    struct Case {
        const char* text;
        int value;
    };
    // Surrounding spaces and one leading sign are accepted, and both ends of the int range
    // convert. The minimum is written as -2147483647 - 1 because 2147483648 by itself does not fit
    // an int.
    for (Case c : {Case{"42", 42}, Case{" -7 ", -7}, Case{"+3", 3}, Case{"2147483647", 2147483647},
                   Case{"-2147483648", -2147483647 - 1}})
        EXPECT_EQ(StringExtend::ToInt(c.text), c.value) << c.text;
    // The whole text must be one decimal number, so trailing characters, a hex prefix, a doubled
    // sign and an inner space all fail. 2147483648 is one past the maximum and fails instead of
    // wrapping.
    for (const char* bad : {"", " ", "abc", "1.5", "12a", "2147483648", "0x10", "--1", "+-1", "1 2"})
        EXPECT_THROW(StringExtend::ToInt(bad), ConversionError) << bad;
    EXPECT_EQ(StringExtend::ToT<int16_t>("-300"), -300);
    // The range is that of the target type: 40000 is above the int16_t maximum of 32767, and -1
    // must not wrap round to 4294967295 as a uint32_t.
    EXPECT_THROW(StringExtend::ToT<int16_t>("40000"), ConversionError);
    EXPECT_THROW(StringExtend::ToT<uint32_t>("-1"), ConversionError);
}

TEST(StringExtend, RealNumbersTruthValuesTextAndEnums) {
    EXPECT_FLOAT_EQ(StringExtend::ToFloat("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(StringExtend::ToFloat(" -2e3"), -2000.0f);
    EXPECT_DOUBLE_EQ(StringExtend::ToT<double>("0.125"), 0.125);
    // A comma is no decimal point, 1e999 is an error rather than infinity, and the hex float
    // 0x1p3, which strtof would read as 8, is refused.
    for (const char* bad : {"", "abc", "1,5", "1.5x", "1e999", "0x1p3"})
        EXPECT_THROW(StringExtend::ToFloat(bad), ConversionError) << bad;

    EXPECT_TRUE(StringExtend::ToT<bool>("True"));
    EXPECT_FALSE(StringExtend::ToT<bool>(" false"));
    EXPECT_THROW(StringExtend::ToT<bool>("yes"), ConversionError);
    // Text is returned unchanged, spaces included, unlike the numbers and truth values, which
    // ignore them.
    EXPECT_EQ(StringExtend::ToT<std::string>(" as is "), " as is ");

    EXPECT_EQ(StringExtend::ToEnum<FwFruit>("Pear"), FwFruit::Pear);
    EXPECT_EQ(StringExtend::ToT<SystemLanguage>("ChineseSimplified"), SystemLanguage::ChineseSimplified);
    try {
        StringExtend::ToEnum<FwFruit>("pear");  // names match case-sensitively
        FAIL();
    } catch (const ConversionError& e) {
        // The message lists the names that would have been accepted, which helps whoever has to
        // correct the content.
        EXPECT_NE(std::string(e.what()).find("(Apple, Pear)"), std::string::npos) << e.what();
    }
}

TEST(StringExtend, LowerCamelCaseLowersOnlyTheFirstCharacter) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Only a leading ASCII capital changes: ABC becomes aBC, not abc. Text that starts with a
    // multi-byte character must come back with its bytes intact.
    for (Case c : {Case{"ShopItem", "shopItem"}, Case{"ABC", "aBC"}, Case{"X", "x"},
                   Case{"already", "already"}, Case{"中文Name", "中文Name"}})
        EXPECT_EQ(StringExtend::ToLowerCamelCase(c.in), c.out) << c.in;
    // Empty text has no first character to lower, so it is an error and not an empty result.
    EXPECT_THROW(StringExtend::ToLowerCamelCase(""), ConversionError);
}

class StringTableTest : public gg::testing::FrameworkTest {
protected:
    // Loads the table through a bootstrap created in code, on a device of `language`.
    void load(const std::string& language) {
        // The statics go first because the language is read once per process; without the reset,
        // every later load would keep the language of the first.
        gg::testing::resetFrameworkStatics();
        start(language);
        world().createObject("Entry").addComponent<gg::GameEntryBase>();
    }
};

TEST_F(StringTableTest, TheDeviceLanguagePicksTheTextAttribute) {
    writeResource("Xml/String.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<!-- notes may sit above the root -->
<Strings>
  <String id="1" etext="Start" ctext="开始"/>
  <!-- comments among the strings are not entries -->
  <Line id="-2" etext="Only English"/>
</Strings>)");
    struct Case {
        const char* code;
        const char* text1;
        const char* text2;
    };
    // The Chinese codes read ctext and the others, Japanese included, read etext. Entry -2 has no
    // ctext, so Chinese gets an empty string and not the English text. It also shows that an
    // entry's element name does not matter and that ids may be negative.
    for (Case c : {Case{"en", "Start", "Only English"}, Case{"ja", "Start", "Only English"},
                   Case{"zh", "开始", ""}, Case{"zh-Hans", "开始", ""}, Case{"zh-Hant", "开始", ""}}) {
        load(c.code);
        ASSERT_EQ(gg::StringClass::stringDict.size(), 2u) << c.code;
        EXPECT_EQ(gg::StringClass::stringDict.at(1), c.text1) << c.code;
        EXPECT_EQ(gg::StringClass::stringDict.at(-2), c.text2) << c.code;
        engine.reset();
    }
}

TEST_F(StringTableTest, AMalformedTableIsAnErrorNamingTheResourceAndTheElement) {
    struct Case {
        const char* xml;
        const char* mentions;
        size_t keptPairs;
    };
    // Entries read before the faulty one stay in the table, which is what keptPairs counts; text
    // that is not well-formed keeps none. In the first case the comment is child 2 and the stray
    // text child 3, so comments are passed over but still numbered. Indexes in brackets count
    // siblings of the same name, so the second element is T[1].
    for (Case c :
         {Case{"<Strings><S id='1'/><!-- note -->note</Strings>",
               "/Strings[1]/node() (child 3) is not an element", 1},
          Case{"<Strings><S id='1'/><S id='x'/></Strings>", "/Strings[1]/S[2]: attribute 'id': 'x'", 1},
          Case{"<Strings><S etext='no id'/></Strings>", "/Strings[1]/S[1]: attribute 'id'", 0},
          Case{"<Strings><S id='7'/><T id='7'/></Strings>", "/Strings[1]/T[1]: id 7 is used twice", 1},
          Case{"<Strings><S id='1'>", "not well-formed", 0},
          Case{"<Other/>", "'Strings' selects no node", 0}}) {
        writeResource("Xml/String.xml", c.xml);
        gg::testing::resetFrameworkStatics();
        start();
        // Calling the loader directly lets its exception reach the catch below.
        gg::GameEntryBase entry;  // not in a scene: LoadStringXml alone
        try {
            entry.LoadStringXml();
            ADD_FAILURE() << c.xml << " loaded";
        } catch (const gg::XmlError& e) {
            const std::string m = e.what();
            // rfind with position 0 can match only at the start, so the message has to begin with
            // the resource name.
            EXPECT_EQ(m.rfind("resource 'Xml/String'", 0), 0u) << m;
            EXPECT_NE(m.find(c.mentions), std::string::npos) << m;
        }
        EXPECT_EQ(gg::StringClass::stringDict.size(), c.keptPairs) << c.xml;
        engine.reset();
    }
}

TEST_F(StringTableTest, TheLanguageIsReadOncePerProcess) {
    start("ja");
    EXPECT_EQ(gg::ZubKit::Language(), SystemLanguage::Japanese);
    // The device now reports another language, so the unchanged answer below can only come from
    // the kept value.
    world().device().language = SystemLanguage::English;
    EXPECT_EQ(gg::ZubKit::Language(), SystemLanguage::Japanese);
}

TEST_F(StringTableTest, LanguageActiveShowsItsObjectOnlyForTheExactLanguage) {
    struct Case {
        SystemLanguage wanted;
        const char* device;
        bool shown;
    };
    // There is no fallback between related languages: a zh-Hans device is ChineseSimplified, so a
    // label for plain Chinese stays hidden on it.
    for (Case c : {Case{SystemLanguage::Chinese, "zh-Hans", false},
                   Case{SystemLanguage::ChineseSimplified, "zh-Hans", true},
                   Case{SystemLanguage::English, "en", true}, Case{SystemLanguage::English, "ja", false}}) {
        gg::testing::resetFrameworkStatics();
        start(c.device);
        gg::SceneObject& o = world().createObject("Label");
        // The wanted language has to be set before the object is activated, since that is when the
        // component compares it with the device's.
        o.setActive(false);
        o.addComponent<gg::LanguageActive>().language = c.wanted;
        o.setActive(true);  // created now
        EXPECT_EQ(o.activeSelf(), c.shown) << c.device;
        engine.reset();
    }
    // The default is English; content names languages by member name.
    gg::testing::resetFrameworkStatics();
    start("en");
    writeResource(
        "Prefabs/FwLabel.json",
        R"({"name": "L", "components": [{"type": "LanguageActive", "fields": {"language": "ChineseTraditional"}}]})");
    // The field is read from its member name, and ChineseTraditional does not match the en device,
    // so the new object ends up hidden.
    EXPECT_FALSE(world().instantiate("Prefabs/FwLabel").activeSelf());
    EXPECT_EQ(gg::LanguageActive().language, SystemLanguage::English);
}

}  // namespace
