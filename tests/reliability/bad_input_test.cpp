// Every loader against damaged input. Each loader gets a table of truncated, malformed, wrongly
// typed, oversized and empty inputs, and each must end the same way: an error that names the file
// and the place in it, what was loaded before still in use, nothing that was saved lost, no crash.
// The loaders' own tests cover their formats in detail; this file holds them all to one rule.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/framework/framework_error.h"
#include "game/framework/game_entry_base.h"
#include "game/framework/string_class.h"
#include "game/framework/xml_extend.h"
#include "game/framework/zub_kit.h"
#include "game/levels/level_order.h"
#include "platform/anim/controller_library.h"
#include "platform/core/asset_source.h"
#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/input/scripted_input.h"
#include "platform/media/audio_clip.h"
#include "platform/media/media_error.h"
#include "platform/media/texture.h"
#include "platform/media/wav_writer.h"
#include "platform/runtime/engine.h"
#include "platform/store/pref_store.h"
#include "tests/shop/shop_fixture.h"
#include "tests/support/memory_assets.h"
#include "tests/support/temp_folder.h"
// The media tests' builder of small valid Ogg Vorbis streams (no encoder is linked); this executable
// does not link the media tests, so its one source file is compiled in here.
#include "tests/media/vorbis_stream.cpp"

namespace gg::testing {
namespace {

using ::testing::HasSubstr;

// ------------------------------------------------------------------ the table's shape

enum class Damage { Truncated, Malformed, WronglyTyped, Oversized, Empty };

// There is no default case, so a compiler that warns about unhandled enumerators points here when
// a kind of damage is added.
const char* damageName(Damage d) {
    switch (d) {
        case Damage::Truncated:
            return "truncated";
        case Damage::Malformed:
            return "malformed";
        case Damage::WronglyTyped:
            return "wrongly typed";
        case Damage::Oversized:
            return "oversized";
        case Damage::Empty:
            return "empty";
    }
    return "?";
}

// One damaged input and the words its error must carry: the file and the place (line, byte, item,
// key or field). An empty list means the input is acceptable as it is and must load without error.
struct Row {
    // Mostly a label for the failure trace, but the template test also branches on it to leave out
    // empty inputs.
    Damage damage;
    std::string input;
    std::vector<std::string> names;
};

// Cuts the input at 120 bytes and gives its full size instead, because some rows hold hundreds of
// thousands of bytes that would swamp a failure message.
std::string trace(const Row& row) {
    return std::string(damageName(row.damage)) + " input: " +
           (row.input.size() > 120
                ? row.input.substr(0, 120) + "... (" + std::to_string(row.input.size()) + " bytes)"
                : row.input);
}

// Each word must occur somewhere in the message; their order is not checked, and an empty list
// passes.
void expectNames(const std::string& message, const Row& row) {
    for (const std::string& word : row.names) EXPECT_THAT(message, HasSubstr(word));
}

// Runs `load` on the row's input: it must throw E carrying the row's names, or, for an acceptable
// input, not throw at all.
template <class E, class Load>
void expectOutcome(const Row& row, Load load) {
    try {
        load(row.input);
        // Reached only when the load returned. A failed EXPECT records the failure and carries on,
        // so it is not mistaken for an error of the loader.
        EXPECT_TRUE(row.names.empty()) << "no error";
    } catch (const E& e) {
        EXPECT_FALSE(row.names.empty()) << "an error for acceptable input: " << e.what();
        expectNames(e.what(), row);
    } catch (const std::exception& e) {
        // Handlers are tried in order, so this one sees only errors that are not an E: a loader
        // that lets a library's own exception through fails here even if its text is right.
        ADD_FAILURE() << "an error of another kind: " << e.what();
    }
}

// Reserves the full length first, so that 100000 pieces are joined without growing the string
// again and again.
std::string repeat(const std::string& piece, size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Copies by range and not as a C string, so zero bytes inside binary data survive; textBytes does
// the same the other way.
std::string bytesText(const std::vector<unsigned char>& b) {
    return std::string(b.begin(), b.end());
}
std::vector<unsigned char> textBytes(const std::string& s) {
    return std::vector<unsigned char>(s.begin(), s.end());
}

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string and no error.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// The stream is a temporary that is flushed and closed at the end of the statement, so the file is
// complete when this returns. What the file held before is thrown away.
void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}


// A behaviour with one field of each kind that a template sets.
class BadInputHolder : public Behaviour {
public:
    // Templates below set this to 3, so a holder that kept its default of 0 can be told from one
    // that was filled in.
    int score = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    Ref<SceneObject> target;
    Ref<BadInputHolder> peer;
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<Texture> picture;
};
// These names are the keys that the JSON templates use under "fields", and the ones that error
// messages must quote.
GG_REGISTER(BadInputHolder, Behaviour, "BadInputHolder") {
    t.field("score", &BadInputHolder::score)
        .field("speed", &BadInputHolder::speed)
        .field("flag", &BadInputHolder::flag)
        .field("text", &BadInputHolder::text)
        .field("target", &BadInputHolder::target)
        .field("peer", &BadInputHolder::peer)
        .field("clip", &BadInputHolder::clip)
        .field("picture", &BadInputHolder::picture);
}

// ------------------------------------------------------------------ preference store

// Rewrites one row of a closed preference file with a value of a kind the store never writes.
void putForeignValue(const std::filesystem::path& file, const char* key, const char* valueSql) {
    // The value is pasted in as an SQL literal and so chooses the stored type: 2.5 is a real and
    // x'00ff' a blob. The key goes between single quotes as it is, so it must not contain one.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql =
        std::string("INSERT OR REPLACE INTO prefs (key, value) VALUES ('") + key + "', " + valueSql + ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Closed before returning, so the store under test does not meet a lock or an open handle from
    // this connection.
    sqlite3_close(db);
}

TEST(BadInput, PreferenceStoreRefusesADamagedFileAndLeavesItAsItWas) {
    test::TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    {
        // The inner scope closes the store, so that the file read next is complete and no longer
        // in use.
        PrefStore store(folder.path());
        store.setInt("LevelNumber", 9);
        store.setString("COIN_PREF_KEY", "123456789012345678901234567890");
    }
    const std::string good = readFile(file);
    ASSERT_GT(good.size(), 1024u);

    std::string garbledPage = good;
    // Garbles from byte 4096 on and keeps the start, so the file still begins like a database and
    // the damage shows only further in.
    for (size_t i = 4096; i < garbledPage.size(); ++i) garbledPage[i] = static_cast<char>(0xA5 ^ i);
    std::string badMagic = good;
    // The replacement is as long as the six bytes it covers, so nothing after it moves and only
    // the signature is wrong.
    badMagic.replace(0, 6, "SQLXXX");

    // How each damaged file is made from the good one.
    struct PrefRow {
        // In this table the row's input is just a description for the trace; make() puts the
        // damaged bytes on disk, and the loader is given the folder and not the text.
        Row row;
        std::function<void()> make;
    };
    const std::string where = file.string();
    // The rows with a wrong value start from the good file each time, so they differ from it in
    // one key. 4294967297 is 2^32 + 1, which would turn into a believable 1 if it were cut to 32
    // bits.
    const std::vector<PrefRow> rows = {
        {{Damage::Truncated, "first page only", {where, "not a usable preference database"}},
         [&] { writeFile(file, good.substr(0, 4096 + 100)); }},
        {{Damage::Malformed, "second page garbled", {where, "not a usable preference database"}},
         [&] { writeFile(file, garbledPage); }},
        {{Damage::Malformed, "header magic damaged", {where}}, [&] { writeFile(file, badMagic); }},
        {{Damage::WronglyTyped, "a real number", {where, "key 'LevelNumber'"}},
         [&] { writeFile(file, good), putForeignValue(file, "LevelNumber", "2.5"); }},
        {{Damage::WronglyTyped, "a blob", {where, "key 'COIN_PREF_KEY'"}},
         [&] { writeFile(file, good), putForeignValue(file, "COIN_PREF_KEY", "x'00ff'"); }},
        {{Damage::Oversized, "an integer beyond 32 bits", {where, "key 'LevelNumber'"}},
         [&] { writeFile(file, good), putForeignValue(file, "LevelNumber", "4294967297"); }},
        {{Damage::Oversized, "3 MB of noise", {where}},
         [&] {
             std::string noise(3 << 20, '\0');
             // The noise depends only on the position, so each run tests the same bytes and a
             // failure can be repeated.
             for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
             writeFile(file, noise);
         }},
    };
    for (const PrefRow& r : rows) {
        SCOPED_TRACE(trace(r.row));
        r.make();
        // SQLite's side files would belong to an earlier version of the database. Left in place,
        // they could be applied to the damaged file on opening and change what is being tested.
        std::filesystem::remove(folder / "prefs.db-wal");
        std::filesystem::remove(folder / "prefs.db-shm");
        // Taken after the side files are gone and just before opening, so the comparison below
        // covers exactly what the store did.
        const std::string damaged = readFile(file);
        expectOutcome<PrefStoreError>(r.row, [&](const std::string&) { PrefStore store(folder.path()); });
        // Refused before anything was written into it: whatever can be saved from it still can.
        EXPECT_EQ(readFile(file), damaged);
    }

    // An empty file holds nothing to lose: it becomes a new store.
    SCOPED_TRACE("empty file");
    // The one acceptable case of this test, kept out of the table because it must end in a working
    // store without keys and not in an error.
    writeFile(file, "");
    {
        PrefStore store(folder.path());
        EXPECT_TRUE(store.keys().empty());
    }
}

// The store stays open while a second connection changes the file, so what it holds in memory and
// what is on disk differ when reload() runs.
TEST(BadInput, PreferenceStoreKeepsWhatItHoldsWhenAReloadFindsDamage) {
    test::TempFolder folder;
    PrefStore store(folder.path());
    store.setInt("LevelNumber", 9);
    store.setString("COIN_PREF_KEY", "600");
    // Another process leaves a value of a kind this store never writes.
    putForeignValue(folder / "prefs.db", "COIN_PREF_KEY", "1.5");
    try {
        store.reload();
        ADD_FAILURE() << "reload took the damaged row";
    } catch (const PrefStoreError& e) {
        EXPECT_THAT(e.what(), HasSubstr("prefs.db"));
        EXPECT_THAT(e.what(), HasSubstr("key 'COIN_PREF_KEY'"));
    }
    // The reload is all or nothing: the untouched key keeps its value, and the damaged one still
    // gives "600" although the file now says 1.5.
    EXPECT_EQ(store.getInt("LevelNumber"), 9);
    EXPECT_EQ(store.getString("COIN_PREF_KEY"), "600");
}

// ------------------------------------------------------------------ templates and scenes

class TemplateBadInput : public ::testing::Test {
protected:
    // Declared before the world, which is given a pointer to it: members are destroyed in reverse
    // order, so the assets outlive the world.
    gg::testing::MemoryAssets assets;
    World world;

    // Puts two roots in place, Boot from a scene and Good from a template. A scene is asked for by
    // its bare name and found under "Scenes/", while a template is asked for by its full path.
    void SetUp() override {
        world.setAssets(&assets);
        assets.texts["Scenes/Main"] = R"({"objects": [{"name": "Boot"}]})";
        assets.texts["Prefabs/Good"] =
            R"({"name": "Good", "components": [{"type": "BadInputHolder", "fields": {"score": 3}}]})";
        world.loadScene("Main");
        world.instantiate("Prefabs/Good");
    }

    // What the scene held before any damaged file was read.
    void expectSceneAsBefore() {
        EXPECT_EQ(world.sceneName(), "Main");
        // The count catches a half-built object left behind by a failed load. It is fatal, as is
        // the null check for Good, because the lines after them rely on the objects.
        ASSERT_EQ(world.roots().size(), 2u);
        EXPECT_NE(world.findByName("Boot"), nullptr);
        ASSERT_NE(world.findByName("Good"), nullptr);
        EXPECT_EQ(world.findByName("Good")->getComponent<BadInputHolder>()->score, 3);
    }
};

// A chain of objects `depth` deep, each the only child of the one before.
std::string nestedChildren(int depth) {
    // Depth 2 gives an N holding an N holding an empty object: two nested children arrays, closed
    // by the same number of "]}" at the end.
    return repeat(R"({"name": "N", "children": [)", depth) + "{}" + repeat("]}", depth);
}

TEST_F(TemplateBadInput, TemplatesAndScenesNameFileObjectAndFieldAndBuildNothing) {
    const std::string file = "LevelPrefabs/Bad";
    // Stops inside the components array of child C, so a row adds one component and then closes
    // four brackets with "]}]}". Errors in it must name the object as 'L/C'.
    const std::string holder = R"({"name": "L", "children": [{"name": "C", "components": [)";
    // Object paths run from the root down, and an override adds its own key: "" is the template's
    // root 'L/Good', "Nope" gives 'L/Good/Nope'. The oversized numbers are valid JSON that does
    // not fit the field: 4294967297 is too big for a 32-bit int, and 1e39 is a fine double but
    // beyond the largest float, about 3.4e38.
    const std::vector<Row> rows = {
        {Damage::Truncated, R"({"name": "L", "children": [{"name": "C")", {file, "not valid JSON", "line 1"}},
        {Damage::Truncated, "{\"name\": \"L\",\n \"position\": [1, 2", {file, "not valid JSON", "line 2"}},
        {Damage::Malformed,
         R"({"name": "L", "children": [{"name": "C", "colour": 1}]})",
         {file, "object 'L/C'", "unknown key 'colour'"}},
        {Damage::Malformed,
         R"({"name": "L", "children": [{"template": "Prefabs/Good", "overrides": {"Nope": {}}}]})",
         {file, "object 'L/Good/Nope'", "no object 'Nope'"}},
        {Damage::WronglyTyped,
         holder + R"({"type": "BadInputHolder", "fields": {"score": "high"}}]}]})",
         {file, "object 'L/C'", "field 'score'"}},
        {Damage::WronglyTyped,
         holder + R"({"type": "BadInputHolder", "enabled": "yes"}]}]})",
         {file, "object 'L/C'", "enabled"}},
        {Damage::WronglyTyped, R"({"name": "L", "persistent": "yes"})", {file, "object 'L'", "persistent"}},
        {Damage::WronglyTyped,
         holder + R"({"type": "BadInputHolder", "fields": {"peer": {"ref": "", "component": 5}}}]}]})",
         {file, "object 'L/C'", "field 'peer'"}},
        {Damage::WronglyTyped,
         R"({"name": "L", "children": [{"template": "Prefabs/Good", "overrides": {"": {"tag": 5}}}]})",
         {file, "object 'L/Good'", "tag"}},
        {Damage::WronglyTyped,
         R"({"name": "L", "children": [{"template": "Prefabs/Good", "overrides": {"": {"BadInputHolder": {"enabled": "no"}}}}]})",
         {file, "object 'L/Good'", "enabled"}},
        {Damage::Oversized,
         holder + R"({"type": "BadInputHolder", "fields": {"score": 4294967297}}]}]})",
         {file, "object 'L/C'", "field 'score'"}},
        {Damage::Oversized,
         holder + R"({"type": "BadInputHolder", "fields": {"speed": 1e300}}]}]})",
         {file, "object 'L/C'", "field 'speed'"}},
        {Damage::Oversized,
         R"({"name": "L", "children": [{"name": "C", "position": [1e300, 0, 0]}]})",
         {file, "object 'L/C'", "field 'position'"}},
        {Damage::Oversized,
         R"({"name": "L", "children": [{"template": "Prefabs/Good", "overrides": {"": {"scale": [1, 1e39, 1]}}}]})",
         {file, "object 'L/Good'", "scale", "out of range"}},
        {Damage::Oversized,
         R"({"name": "L", "children": [)" + nestedChildren(50000) + "]}",
         {file, "nested"}},
        {Damage::Empty, "", {file, "not valid JSON"}},
        {Damage::Empty, "   \n", {file, "not valid JSON"}},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(trace(row));
        // The World keeps every template it has parsed, so each damaged text gets a file of its own.
        const std::string path = file + std::to_string(++n);
        assets.texts[path] = row.input;
        expectOutcome<TemplateError>(row, [&](const std::string&) { world.instantiate(path); });
        // Checked after each row, so a partly built object is blamed on the input that left it.
        expectSceneAsBefore();
        // A scene made of the same damage leaves the current scene as it was.
        if (row.damage == Damage::Empty) continue;  // an empty list of objects is a valid scene
        // The damaged text becomes the only entry of the objects list. Just the kind of error is
        // checked here, since the words were checked for the template already.
        assets.texts["Scenes/Bad" + std::to_string(n)] = "{\"objects\": [" + row.input + "]}";
        EXPECT_THROW(world.loadScene("Bad" + std::to_string(n)), TemplateError);
        expectSceneAsBefore();
    }
    // A file that failed to parse is not kept: once mended, it loads.
    assets.texts[file + "1"] = R"({"name": "Mended"})";
    EXPECT_EQ(world.instantiate(file + "1").name(), "Mended");
}

// ------------------------------------------------------------------ level order

TEST(BadInput, LevelOrderWarnsNamingTheFileAndPlaceAndKeepsThePreviousList) {
    // LoadXml lets no error out, so the captured log is the only sign of a failure.
    LogCapture log;
    gg::testing::MemoryAssets assets;
    World world;
    world.setAssets(&assets);
    SceneObject& o = world.createObject("LevelManager");
    LevelOrder& order = o.addComponent<LevelOrder>();
    // Set by hand to names that differ from the Level3 in the damaged files, so any entry taken
    // over from them would show.
    order.levelOrder = {"Level1", "Level2"};
    const std::string file = "Xml/LevelOrder1";
    // These become children 0 to 99999, so the stray text behind them is child 100000.
    const std::string many = repeat(R"(<Level id="Level1"/>)", 100000);
    // Children are counted from 0 and a comment does not count: after one Level and a comment, the
    // text is child 1.
    const std::vector<Row> rows = {
        {Damage::Truncated, R"(<LevelOrder><Level id="Level3"/><Level id=)", {file, "malformed XML at byte"}},
        {Damage::Malformed,
         R"(<LevelOrder><Level id="Level3"/><!-- later -->later</LevelOrder>)",
         {file, "child 1 of LevelOrder is text"}},
        {Damage::Malformed,
         R"(<LevelOrder><Level id="Level3"></LevelOrder>)",
         {file, "malformed XML at byte"}},
        {Damage::WronglyTyped,
         R"(<Levels><Level id="Level3"/></Levels>)",
         {file, "root element is 'Levels'"}},
        {Damage::WronglyTyped, R"(<LevelOrder>Level3</LevelOrder>)", {file, "child 0 of LevelOrder is text"}},
        {Damage::Oversized,
         "<LevelOrder>" + many + "stray</LevelOrder>",
         {file, "child 100000 of LevelOrder is text"}},
        {Damage::Empty, "", {file, "malformed XML at byte 0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(trace(row));
        assets.texts[file] = row.input;
        // Cleared for each row, so that entry 0 below is this row's warning and the count of one
        // means one per load.
        log.clear();
        order.LoadXml();  // catches every failure itself
        ASSERT_EQ(log.texts(LogLevel::Warning).size(), 1u);
        expectNames(log.texts(LogLevel::Warning)[0], row);
        // Several inputs hold a valid Level3 ahead of the damage; it must not get in, so the list
        // is replaced as a whole or not at all.
        EXPECT_EQ(order.levelOrder, (std::vector<std::string>{"Level1", "Level2"}));
    }
    // A missing file is one more failure of the same kind.
    assets.texts.erase(file);
    log.clear();
    order.LoadXml();
    ASSERT_EQ(log.texts(LogLevel::Warning).size(), 1u);
    EXPECT_THAT(log.texts(LogLevel::Warning)[0], HasSubstr(file));
    EXPECT_EQ(order.levelOrder, (std::vector<std::string>{"Level1", "Level2"}));
}

// ------------------------------------------------------------------ string table

class StringTableBadInput : public ::testing::Test {
protected:
    test::TempFolder data, resources;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        // The string table is static and outlives a single test, so it is reset before and after
        // each one; otherwise the result would depend on the order of the tests.
        StringClass::ResetStatics();
        ZubKit::ResetStatics();
        EngineOptions o;
        o.headless = true;
        o.dataDir = data.path().string();
        o.language = "en";
        // The engine looks for resources in this temporary folder, so a file written to
        // Xml/String.xml there is the one LoadStringXml reads.
        o.resourceRoots = {resources.path().string()};
        engine = std::make_unique<Engine>(o);
    }
    void TearDown() override {
        // The engine goes first, while the statics and the temporary folders it was set up with
        // are still there.
        engine.reset();
        StringClass::ResetStatics();
        ZubKit::ResetStatics();
    }
};

TEST_F(StringTableBadInput, ABrokenTableNamesTheElementAndKeepsWhatTheRulesKeep) {
    const std::string good = R"(<Strings><S id="1" etext="Start"/><S id="2" etext="Quit"/></Strings>)";
    const std::map<int32_t, std::string> before = {{1, "Start"}, {2, "Quit"}};
    const std::string file = "resource 'Xml/String'";
    // A document that does not parse never touches the table; a bad element stops the load there,
    // keeping the pairs read before it, as the bootstrap's rules have it.
    struct TableRow {
        // The pairs the table must hold after the failed load; the outcome differs from row to
        // row.
        Row row;
        std::map<int32_t, std::string> kept;
    };
    // Ids run from 10 to 100009, then 10 comes again as element 100001. All 100000 pairs before it
    // are expected to stay.
    std::string large = "<Strings>\n";
    std::map<int32_t, std::string> largeKept;
    for (int i = 0; i < 100000; ++i) {
        large += "<S id=\"" + std::to_string(i + 10) + "\" etext=\"t\"/>\n";
        largeKept[i + 10] = "t";
    }
    large += "<S id=\"10\" etext=\"again\"/>\n</Strings>";
    // The old pairs survive only if the document parses badly or has no Strings root. Once the
    // elements are being read, the old table is gone: a bad second element leaves just id 7, and a
    // bad first one leaves nothing. Positions count from 1 and include comments, which makes the
    // stray text child 3.
    const std::vector<TableRow> rows = {
        {{Damage::Truncated, "<Strings>\n<S id=\"7\" etext=\"Go\"/>\n<S id=", {file, "line 3"}}, before},
        {{Damage::Malformed,
          R"(<Strings><S id="7" etext="Go"/><!-- note -->note</Strings>)",
          {file, "/Strings[1]/node() (child 3)"}},
         {{7, "Go"}}},
        {{Damage::Malformed, R"(<Table><S id="7"/></Table>)", {file, "'Strings' selects no node"}}, before},
        {{Damage::WronglyTyped,
          R"(<Strings><S id="7" etext="Go"/><S id="seven"/></Strings>)",
          {file, "/Strings[1]/S[2]", "attribute 'id'"}},
         {{7, "Go"}}},
        {{Damage::Oversized,
          R"(<Strings><S id="99999999999" etext="Go"/></Strings>)",
          {file, "/Strings[1]/S[1]", "attribute 'id'"}},
         {}},
        {{Damage::Oversized, large, {file, "/Strings[1]/S[100001]", "id 10 is used twice"}}, largeKept},
        {{Damage::Empty, "", {file, "line 1"}}, before},
    };
    for (const TableRow& r : rows) {
        SCOPED_TRACE(trace(r.row));
        // The good table is written and loaded again for each row, because some rows leave the
        // table cut down or empty.
        resources.write("Xml/String.xml", good);
        GameEntryBase entry;  // not in a scene: its loader alone
        entry.LoadStringXml();
        ASSERT_EQ(StringClass::stringDict, before);
        resources.write("Xml/String.xml", r.row.input);
        expectOutcome<XmlError>(r.row, [&](const std::string&) { entry.LoadStringXml(); });
        EXPECT_EQ(StringClass::stringDict, r.kept);
    }
}

// The XML files the game saves into the persistent data folder and reads back by name.
TEST_F(StringTableBadInput, ASavedXmlFileThatDoesNotParseNamesItsLineAndLeavesTheDocument) {
    pugi::xml_document doc;
    // Content parses the string given as XML, while Local, used further down, takes the name of a
    // saved file. The same document object serves both, so a failed read could spoil it.
    XmlExtend::GetXmlNodeList(doc, "<Weapons><Weapon id=\"0\"/></Weapons>", "Weapons", XmlPathType::Content);
    XmlExtend::SaveToLocal(doc, "Weapon");
    const std::string file = XmlExtend::localPath("Weapon");
    const std::string saved = readFile(file);
    const std::vector<Row> rows = {
        {Damage::Truncated, saved.substr(0, saved.size() - 15), {file, "not well-formed XML at line"}},
        {Damage::Malformed, "<Weapons>\n<Weapon id=\"0\">\n</Weapons>", {file, "line 3"}},
        {Damage::WronglyTyped, "<Armour><Weapon id=\"0\"/></Armour>", {file, "'Weapons' selects no node"}},
        {Damage::Oversized,
         "<Weapons>" + repeat("<Weapon id=\"1\"/>\n", 100000) + "<Weapon id=\"2\">",
         {file, "line 100001"}},
        {Damage::Empty, "", {file, "line 1, column 1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(trace(row));
        writeFile(file, row.input);
        expectOutcome<XmlError>(row, [&](const std::string&) {
            XmlExtend::GetXmlNodeList(doc, "Weapon", "Weapons", XmlPathType::Local);
        });
        // The document in memory still holds what was read before.
        EXPECT_EQ(doc.child("Weapons").child("Weapon").attribute("id").as_int(-1), 0);
        // A failed read must not repair, replace or delete the file.
        EXPECT_EQ(readFile(file), row.input);
    }
}

// ------------------------------------------------------------------ shop catalogue and save

class ShopBadInput : public ShopTest {
protected:
    // Four entries, numbered from 0, so the first one that a damaged catalogue adds behind them is
    // entry 4.
    const std::vector<Entry> kItems = {{0, 0, 0, 0, true, ItemType::Type1},
                                       {1, 500, 0, 0, false, ItemType::Type1},
                                       {2, 0, 0, 2, true, ItemType::Type2},
                                       {3, 900, 3, 0, true, ItemType::Type3}};

    // A first run that saved the shop, with coins and a level beside it.
    void playedBefore() {
        // Runs once per row and first wipes the store, since the row before may have left a
        // damaged save. The final check is fatal, because a test that does not begin with a good
        // save proves nothing.
        start();
        store().deleteAll();
        store().setInt("LevelNumber", 12);
        store().setString("COIN_PREF_KEY", "98765");
        createManager(catalogueXml(kItems));
        ASSERT_EQ(saved(), saveJson(kItems));
    }
    // The coins and the level share the store with the shop's save, so dealing with a damaged save
    // must not cost the player either of them.
    void expectOtherValuesKept() {
        EXPECT_EQ(store().getInt("LevelNumber"), 12);
        EXPECT_EQ(store().getString("COIN_PREF_KEY"), "98765");
    }
};

TEST_F(ShopBadInput, ADamagedSaveIsReportedByItemAndMemberAndKeptAsItWas) {
    const std::string good = saveJson(kItems);
    // 30000 valid items and then one whose type 9 is refused, so the error has to give an index
    // far into the list.
    std::string large = "[";
    for (int i = 0; i < 30000; ++i)
        large += "{\"id\":" + std::to_string(i) +
                 ",\"price\":0,\"unLockLevel\":0,\"videoCount\":0,\"equiped\":false,\"type\":0},";
    large += "{\"id\":30000,\"price\":0,\"unLockLevel\":0,\"videoCount\":0,\"equiped\":false,\"type\":9}]";
    // Columns count from 1. A save cut to its first half, say 100 bytes, ends just before column
    // 101, and in [{"id":0,,}] the second comma is the tenth character.
    const std::vector<Row> rows = {
        {Damage::Truncated,
         good.substr(0, good.size() / 2),
         {"SHOP_PREF_KEY", "not valid JSON", "column " + std::to_string(good.size() / 2 + 1)}},
        {Damage::Malformed, "[{\"id\":0,,}]", {"SHOP_PREF_KEY", "not valid JSON", "column 10"}},
        {Damage::Malformed, R"({"items": []})", {"SHOP_PREF_KEY", "expected a JSON array"}},
        {Damage::WronglyTyped,
         R"([{"id":0,"price":"free","unLockLevel":0,"videoCount":0,"equiped":true,"type":0}])",
         {"SHOP_PREF_KEY", "item 0: member \"price\""}},
        {Damage::Oversized, large, {"SHOP_PREF_KEY", "item 30000: member \"type\""}},
        {Damage::Oversized, repeat("[", 100000) + repeat("]", 100000), {"SHOP_PREF_KEY", "item 0"}},
        {Damage::Empty, "", {}},  // no save yet: the shop starts from the catalogue
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(trace(row));
        playedBefore();
        // Put in through the store itself, so the store is sound and only the text under the
        // shop's key is damaged.
        store().setString(ShopManager::SHOP_PREF_KEY, row.input);
        start();  // the next run finds the damaged save
        // Whatever the setup logged is dropped, so the count of errors below covers the manager's
        // start alone.
        log.clear();
        ShopManager& m = createManager(catalogueXml(kItems));
        const auto errors = log.texts(LogLevel::Error);
        // An empty save counts as none at all: no error is logged, and the catalogue is saved in
        // its place.
        if (row.names.empty()) {
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(saved(), good);
        } else {
            ASSERT_EQ(errors.size(), 1u);
            expectNames(errors[0], row);
            EXPECT_EQ(saved(), row.input);  // kept for recovery until the player changes something
        }
        // Whether or not the save could be read, the shop offers all four catalogue items.
        EXPECT_EQ(m.shopItems.size(), 4u);
        expectOtherValuesKept();
    }
}

TEST_F(ShopBadInput, ADamagedCatalogueNamesTheEntryAndSavesNothing) {
    const std::string item4 =
        R"(<Item id="4" price="10" unlocklevel="0" videocount="0" equiped="false" type="Type1"/>)";
    // The catalogue without its closing tag, so each row can add an entry and then close the list
    // or leave it open.
    const std::string body = catalogueXml(kItems).substr(0, catalogueXml(kItems).rfind("</Items>"));
    std::string large = body;
    // Entries 4 to 4999 are valid, so the bad type is found at entry 5000 after a long good run.
    for (int i = 4; i < 5000; ++i)
        large += "<Item id=\"" + std::to_string(i) +
                 "\" price=\"1\" unlocklevel=\"0\" videocount=\"0\" equiped=\"false\" type=\"Type1\"/>\n";
    large +=
        R"(<Item id="5000" price="1" unlocklevel="0" videocount="0" equiped="false" type="Type9"/></Items>)";
    const std::string catalogue = "shop catalogue 'TestItems'";
    // Entries count from 0: with item4 as entry 4, the stray text behind it is entry 5.
    const std::vector<Row> rows = {
        {Damage::Truncated, body + R"(<Item id="4" price=)", {catalogue, "not well-formed XML at byte"}},
        {Damage::Malformed, body + item4 + "stray text</Items>", {catalogue, "entry 5 is not an element"}},
        {Damage::WronglyTyped,
         body +
             R"(<Item id="4" price="ten" unlocklevel="0" videocount="0" equiped="false" type="Type1"/></Items>)",
         {catalogue, "entry 4 <Item>: attribute 'price'"}},
        {Damage::WronglyTyped,
         body +
             R"(<Item id="4" price="1" unlocklevel="0" videocount="0" equiped="maybe" type="Type1"/></Items>)",
         {catalogue, "entry 4 <Item>: attribute 'equiped'"}},
        {Damage::Oversized,
         body +
             R"(<Item id="4" price="99999999999" unlocklevel="0" videocount="0" equiped="false" type="Type1"/></Items>)",
         {catalogue, "entry 4 <Item>: attribute 'price'"}},
        {Damage::Oversized, large, {catalogue, "entry 5000 <Item>: attribute 'type'"}},
        {Damage::Empty, "", {catalogue, "not well-formed XML"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(trace(row));
        playedBefore();
        // A second run, so the damaged catalogue meets a good save from the first.
        start();
        log.clear();
        createManager(row.input);
        const auto errors = log.texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        expectNames(errors[0], row);
        // If the manager went on with an empty or partial catalogue and saved it, the player's
        // purchases would be overwritten; the save must still match the first run.
        EXPECT_EQ(saved(), saveJson(kItems));
        expectOtherValuesKept();
    }
}

// ------------------------------------------------------------------ animation controllers

TEST(BadInput, AnimationControllersNameFileStateAndFieldAndKeepWhatWasLoaded) {
    gg::testing::MemoryAssets assets;
    assets.texts["Animations/Run"] = R"({"name": "Run", "length": 1, "loop": true})";
    // Uses the clip Run, so loading this controller also loads one clip; that is the one clip
    // counted at the end of the test.
    assets.texts["Animations/Good"] =
        R"({"flags": {"isRun": false}, "entry": "Idle", "states": [{"name": "Idle"}, {"name": "Run", "clip": "Animations/Run"}],
            "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"flag": "isRun", "is": true}]}]})";
    ControllerLibrary library(assets);
    const auto good = library.controller("Animations/Good");
    ASSERT_NE(good, nullptr);

    const std::string file = "Animations/Bad";
    std::string manyStates = R"({"entry": "S0", "states": [)";
    // S0 to S2999 take the indices 0 to 2999, so the second S5 is states[3000].
    for (int i = 0; i < 3000; ++i) manyStates += "{\"name\": \"S" + std::to_string(i) + "\"},";
    manyStates += R"({"name": "S5"}]})";
    const std::vector<Row> rows = {
        {Damage::Truncated, R"({"entry": "Idle", "states": [{"name": "Idle")", {file, "not valid JSON"}},
        {Damage::Malformed,
         R"({"entry": "Idle", "states": [{"name": "Idle", "speeed": 2}]})",
         {file, "state 'Idle'", "field 'speeed'"}},
        {Damage::Malformed, R"({"entry": "Walk", "states": [{"name": "Idle"}]})", {file, "field 'entry'"}},
        {Damage::WronglyTyped,
         R"({"entry": "Idle", "states": [{"name": "Idle", "speed": "fast"}]})",
         {file, "state 'Idle'", "field 'speed'"}},
        {Damage::WronglyTyped,
         R"({"flags": {"isRun": 1}, "entry": "Idle", "states": [{"name": "Idle"}]})",
         {file, "field 'flags.isRun'"}},
        {Damage::WronglyTyped,
         R"({"entry": "Idle", "states": [{"name": "Idle", "clip": "Animations/Bad"}]})",
         {file, "clip"}},
        {Damage::Oversized,
         R"({"entry": "Idle", "states": [{"name": "Idle", "speed": 1e300}]})",
         {file, "state 'Idle'", "field 'speed'"}},
        {Damage::Oversized, manyStates, {file, "states[3000].name", "a second state named 'S5'"}},
        {Damage::Empty, "", {file, "not valid JSON"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(trace(row));
        // All rows use the same name. A library that kept a failed controller would not read the
        // new text and would give the wrong result for the next row.
        assets.texts[file] = row.input;
        expectOutcome<AnimDataError>(row, [&](const std::string&) { library.controller(file); });
        // Compares pointers: the good controller must be the very same object and not one loaded
        // again.
        EXPECT_EQ(library.controller("Animations/Good"), good);
        EXPECT_EQ(library.controllerCount(), 1u);
    }
    // A damaged clip is named by its own file, whichever controller reached it.
    assets.texts["Animations/Jump"] = R"({"name": "Jump", "length": "long"})";
    // This controller is valid in itself; only the clip it names is damaged, so the message has to
    // lead to Jump and not stop at Bad.
    assets.texts[file] = R"({"entry": "Idle", "states": [{"name": "Idle", "clip": "Animations/Jump"}]})";
    try {
        library.controller(file);
        ADD_FAILURE() << "a damaged clip loaded";
    } catch (const AnimDataError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Animations/Jump"));
        EXPECT_THAT(e.what(), HasSubstr("field 'length'"));
    }
    // Only Run is held; the damaged Jump was not kept.
    EXPECT_EQ(library.clipCount(), 1u);
}

// ------------------------------------------------------------------ audio clips

std::string goodWav() {
    // A ramp from -0.5 to 0.45 that repeats every 20 samples, so the clip is not silent and stays
    // within -1 to 1.
    std::vector<float> samples(200);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i % 20) / 20.0f - 0.5f;
    return bytesText(encodeWav(AudioClip("Tone", 8000, 1, samples)));
}
std::string goodOgg() {
    VorbisStreamShape shape;
    shape.packets = 6;
    shape.frames = 4 * 128 + 60;
    return bytesText(makeVorbisStream(shape));
}

// Writes the lowest byte first, as WAV headers need: 0xFFFFFFF0 becomes F0 FF FF FF. All four
// bytes must already exist, because the string is not made longer.
void putU32(std::string& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

TEST(BadInput, AudioClipsNameTheClipAndTheByteAndKeepTheLoadedClip) {
    const std::string wav = goodWav();
    const std::string ogg = goodOgg();
    // Both undamaged files must load, otherwise the refusals below could come from the test's own
    // builders and not from the damage.
    ASSERT_NO_THROW(AudioClip::fromBytes("Tone", textBytes(wav)));
    ASSERT_NO_THROW(AudioClip::fromBytes("Tone", textBytes(ogg)));
    // Header fields at their fixed places in the writer's output: format tag at 20, data size at 40.
    std::string mp3Tag = wav;
    // 0x55 is 85, the number the error has to quote. Only the low byte of the two-byte tag is
    // changed.
    mp3Tag[20] = 0x55;
    std::string hugeData = wav;
    // The size becomes 4294967280. Added to the 44 header bytes in 32 bits it would wrap round to
    // 28 and look as if it fitted, so the loader must not compare it that way.
    putU32(hugeData, 40, 0xFFFFFFF0u);
    std::string flipped = ogg;
    // One flipped bit halfway through the file keeps its length and leaves the error to be found
    // by the page's checksum.
    flipped[ogg.size() / 2] = static_cast<char>(flipped[ogg.size() / 2] ^ 0x40);

    // A WAV starts with 12 bytes of RIFF header, which is why the fmt chunk is named at byte 12,
    // and 30 bytes end inside that chunk. The data chunk follows at byte 36.
    const std::vector<Row> rows = {
        {Damage::Truncated, wav.substr(0, wav.size() - 51), {"Audio/Bad", "data", "at byte 36"}},
        {Damage::Truncated, wav.substr(0, 30), {"Audio/Bad", "fmt"}},
        {Damage::Truncated, ogg.substr(0, ogg.size() - 20), {"Audio/Bad", "OGG", "cut short", "page"}},
        {Damage::Malformed, flipped, {"Audio/Bad", "OGG", "checksum mismatch", "at byte"}},
        {Damage::WronglyTyped, mp3Tag, {"Audio/Bad", "sample format 85", "byte 12"}},
        {Damage::WronglyTyped, bytesText(Texture(2, 2).encodePng()), {"Audio/Bad", "unknown signature"}},
        {Damage::Oversized, hugeData, {"Audio/Bad", "'data' at byte 36", "declares 4294967280 bytes"}},
        {Damage::Empty, "", {"Audio/Bad", "unknown signature"}},
    };
    gg::testing::MemoryAssets assets;
    World world;
    world.setAssets(&assets);
    assets.setBytes("Audio/Tone", wav);
    const auto tone = world.loadAsset(typeid(AudioClip), "Audio/Tone");
    ASSERT_NE(tone, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(trace(row));
        assets.setBytes("Audio/Bad", row.input);
        expectOutcome<MediaError>(
            row, [&](const std::string&) { world.loadAsset(typeid(AudioClip), "Audio/Bad"); });
        // The same pointer must come back, so failed loads neither drop nor replace the clip
        // loaded earlier.
        EXPECT_EQ(world.loadAsset(typeid(AudioClip), "Audio/Tone"), tone);
    }
}

// ------------------------------------------------------------------ images

TEST(BadInput, ImagesThatDoNotDecodeLeaveTheTextureAsItWas) {
    // A PNG begins with an 8-byte signature and a 25-byte IHDR chunk, so the chunk after them
    // starts at byte 33, the position the error for the cut file must give.
    const std::string png = bytesText(Texture(8, 8).encodePng());
    std::string garbledData = png;
    const size_t idat = png.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // Skips the four letters of the chunk type and spoils the first ten bytes behind them, so the
    // chunks still line up and only the compressed pixels are bad.
    for (size_t i = idat + 4; i < idat + 14; ++i) garbledData[i] = static_cast<char>(0xFF);
    std::string huge = png;  // the header claims 16385 x 100, one column beyond the largest texture
    // Width and height are big-endian at byte 16, after the signature and the chunk's length and
    // type: 0x4001 is 16385 and 0x64 is 100. The bytes are listed one by one because a string
    // literal would end at its first zero.
    huge.replace(16, 8, std::string{'\0', '\0', 0x40, 0x01, '\0', '\0', '\0', 0x64});
    std::string jpeg;
    {
        std::vector<unsigned char> pixels(32 * 32 * 3);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7);
        // The encoder may hand over its output in several pieces, so each is appended. The
        // callback is a plain function pointer that cannot capture, so the string travels through
        // the context argument.
        stbi_write_jpg_to_func(
            [](void* out, void* data, int size) {
                static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
            },
            &jpeg, 32, 32, 3, pixels.data(), 90);
    }
    {
        Texture t;
        // Shows that the whole JPEG decodes, so the refusal of its first half is due to the cut.
        ASSERT_TRUE(t.loadImage(textBytes(jpeg)));
    }
    // Here the names are what the decoder's refusal must say.
    const std::vector<Row> rows = {
        {Damage::Truncated,
         png.substr(0, png.size() - 20),
         {"chunk 'IDAT' at byte 33 declares", "cut short"}},
        {Damage::Truncated, png.substr(0, 8), {"PNG ends at byte 8 without its IEND chunk"}},
        {Damage::Truncated, jpeg.substr(0, jpeg.size() / 2), {"do not decode"}},
        {Damage::Malformed, garbledData, {"the pixels do not decode"}},
        {Damage::WronglyTyped, goodWav(), {"not a PNG or JPEG file"}},
        {Damage::WronglyTyped, "GIF89a" + std::string(40, '\0'), {"not a PNG or JPEG file"}},
        {Damage::Oversized, huge, {"the image is 16385x100"}},
        {Damage::Empty, "", {"the file is empty"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(trace(row));
        Texture t(2, 2);
        t.fill({1, 2, 3, 4});
        // Brings the revision to 1, the value that must still stand after the failed load.
        t.apply();
        std::string problem;
        // Here a refusal is a false result with the reason in problem; the throw comes only from
        // the world's loader further down.
        EXPECT_FALSE(t.loadImage(textBytes(row.input), &problem));
        expectNames(problem, row);
        EXPECT_EQ(t.width(), 2);
        EXPECT_EQ(t.height(), 2);
        EXPECT_EQ(t.pixel(1, 1), (Rgba8{1, 2, 3, 4}));
        // An unchanged revision means that nothing watching the texture is told of new pixels that
        // never came.
        EXPECT_EQ(t.revision(), 1u);
    }
    // Through the resource store, the error names the picture.
    gg::testing::MemoryAssets assets;
    World world;
    world.setAssets(&assets);
    for (const Row& row : rows) {
        SCOPED_TRACE(trace(row));
        assets.setBytes("UI/Bad", row.input);
        // Takes the same bytes but asks only for the asset's path, since the decoder's own wording
        // was checked above.
        expectOutcome<std::runtime_error>(Row{row.damage, row.input, {"UI/Bad"}}, [&](const std::string&) {
            world.loadAsset(typeid(Texture), "UI/Bad");
        });
    }
}

// A damaged asset behind a template field is reported with the template's file, object and field
// as well as the asset's own file and place.
TEST_F(TemplateBadInput, ADamagedAssetBehindAFieldNamesTheTemplateAndTheAsset) {
    assets.setBytes("Audio/Bad", goodWav().substr(0, 30));
    // Forty bytes end seven bytes into the chunk that starts at 33, before its length and type are
    // complete.
    assets.setBytes("UI/Bad", bytesText(Texture(8, 8).encodePng()).substr(0, 40));
    struct AssetRow {
        std::string field, asset;
    };
    for (const AssetRow& r : {AssetRow{"clip", "Audio/Bad"}, AssetRow{"picture", "UI/Bad"}}) {
        SCOPED_TRACE(r.field);
        // The field's name goes into both the path and the fields, so each of the two templates
        // has its own file and differs only in the asset it points to.
        assets.texts["Prefabs/With" + r.field] = R"({"name": "L", "children": [{"name": "C", "components": [
            {"type": "BadInputHolder", "fields": {")" +
                                                 r.field + R"(": {"asset": ")" + r.asset + R"("}}}]}]})";
        try {
            world.instantiate("Prefabs/With" + r.field);
            ADD_FAILURE() << "a damaged asset loaded";
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), HasSubstr("Prefabs/With" + r.field));
            EXPECT_THAT(e.what(), HasSubstr("object 'L/C'"));
            EXPECT_THAT(e.what(), HasSubstr("field '" + r.field + "'"));
            EXPECT_THAT(e.what(), HasSubstr(r.asset));
        }
        // The holder C had been reached when its asset failed, so this checks that the half-built
        // template is not left in the scene.
        expectSceneAsBefore();
    }
}

// ------------------------------------------------------------------ input script

TEST(BadInput, InputScriptsNameTheirLine) {
    std::string large;
    for (int i = 0; i < 200000; ++i) large += std::to_string(i) + " move 10 20\n";
    large += "200000 move 10\n";
    // Only a label for the messages: parse() gets the text itself, and no such file is opened.
    const std::string file = "bot.txt";
    // "nan", "inf" and 1e60 are here because common number parsers accept them, though none is a
    // usable position. The frame of twenty nines is beyond 64 bits. An empty script and one with
    // only comments are valid and do nothing.
    const std::vector<Row> rows = {
        {Damage::Truncated, "0 down 10 20\n5 up 10", {"bot.txt:2:", "'up' takes x and y"}},
        {Damage::Truncated, "0 down 10 20\n5", {"bot.txt:2:", "missing the event"}},
        {Damage::Malformed, "0 down 10 20\nfive up 10 20", {"bot.txt:2:", "frame number"}},
        {Damage::Malformed, "0 jump 10 20", {"bot.txt:1:", "unknown event 'jump'"}},
        {Damage::WronglyTyped, "0 down ten 20", {"bot.txt:1:", "numbers"}},
        {Damage::WronglyTyped, "0 down nan 20", {"bot.txt:1:", "numbers"}},
        {Damage::WronglyTyped, "0 move 10 inf", {"bot.txt:1:", "numbers"}},
        {Damage::WronglyTyped, "0 key Q sideways", {"bot.txt:1:", "key <KEY> down|up"}},
        {Damage::Oversized, large, {"bot.txt:200001:", "'move' takes x and y"}},
        {Damage::Oversized, "99999999999999999999 quit", {"bot.txt:1:", "frame number"}},
        {Damage::Oversized, "0 down 1e60 20", {"bot.txt:1:", "numbers"}},
        {Damage::Empty, "", {}},
        {Damage::Empty, "# nothing but a comment\n\n", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(trace(row));
        expectOutcome<InputScriptError>(row,
                                        [&](const std::string& text) { ScriptedInput::parse(text, file); });
    }
    // A script that cannot be read is an error too, never an empty run.
    test::TempFolder folder;
    // The second path is a folder. On some systems it can be opened like a file and fails only
    // when read, so checking the opening alone would pass it off as an empty script.
    for (const std::filesystem::path& unreadable : {folder / "missing.txt", folder.path()}) {
        SCOPED_TRACE(unreadable.string());
        try {
            ScriptedInput::load(unreadable.string());
            ADD_FAILURE() << "an unreadable script loaded";
        } catch (const InputScriptError& e) {
            EXPECT_THAT(e.what(), HasSubstr(unreadable.string()));
        }
    }
}

}  // namespace
}  // namespace gg::testing
