// The visual tools: the reflected ray between parallel walls and its budget, the Bezier mover's timing,
// the remote image (served from 127.0.0.1) with its failures, and the circular image's mesh and hit test.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "capture_fixture.h"
#include "game/capture/base_image.h"
#include "game/capture/bezier.h"
#include "game/capture/circle_image.h"
#include "game/capture/load_from_git.h"
#include "game/capture/ray_reflect.h"
#include "platform/render/line_display.h"
#include "platform/ui/ui_system.h"
#include "tests/support/local_http_server.h"

namespace {

using gg::vec2;
using gg::vec3;
using gg::testing::CaptureTest;

// ---------------------------------------------------------------- RayReflect

class RayReflectTest : public CaptureTest {
protected:
    // Each wall is a box 1 wide centred on x = -5.5 or 5.5, so half its width brings the inner
    // face to -5 or 5. The walls reach from y = -10 to 10 and z = -100 to 100. The turn of 90
    // about y takes the emitter's forward axis from +z to +x.
    void SetUp() override {
        CaptureTest::SetUp();
        // Walls whose inner faces stand at x = -5 and x = +5, the emitter between them facing +x.
        loadScene(
            R"({"name": "WallL", "position": [-5.5, 0, 0], "components": [{"type": "BoxCollider", "fields": {"size": [1, 20, 200]}}]},
                     {"name": "WallR", "position": [5.5, 0, 0], "components": [{"type": "BoxCollider", "fields": {"size": [1, 20, 200]}}]},
                     {"name": "Laser", "rotation": [0, 90, 0], "components": [{"type": "LineDisplay"}, {"type": "RayReflect"}]})");
    }
    // The component is looked up on each call, so the tests change the live object and keep no
    // pointer to it.
    gg::RayReflect& ray() { return comp<gg::RayReflect>("Laser"); }
    // Returns a copy of the line's points, which later frames cannot change under the assertions.
    std::vector<vec3> drawn() { return comp<gg::LineDisplay>("Laser").points; }
};

// The four cases separate the two limits. With 52, nine hits leave 52 - 45 = 7, too little for the
// next 10. With 100, ten hits cost only 50, so the count ends the line, as it does with a count of
// 1. With 4, even the first wall, 5 away, is out of reach.
TEST_F(RayReflectTest, BouncesBetweenParallelWallsUntilTheHitCountOrTheBudgetMeasuredFromTheEmitterEnds) {
    struct Case {
        float maxDistance;
        int times;
        size_t hits;
    };
    // Each hit costs 5 (its distance from the emitter) while the next wall is 10 away: 52 allows 9 hits,
    // where charging the segments' lengths would allow 5.
    for (Case c : {Case{52, 10, 9}, Case{100, 10, 10}, Case{100, 1, 1}, Case{4, 10, 0}}) {
        SCOPED_TRACE("maxDistance " + std::to_string(c.maxDistance) + ", times " + std::to_string(c.times));
        ray().maxDistance = c.maxDistance;
        ray().maxReflectTimes = c.times;
        // The new limits show in the line only after a frame has run.
        frames();
        const std::vector<vec3> points = drawn();
        // The emitter takes a point of its own, hence one more than the hits. The assertion ends
        // the test here on a mismatch, before points[0] is read.
        ASSERT_EQ(points.size(), c.hits + 1);
        EXPECT_LT(glm::length(points[0]), 1e-5f);  // the emitter first
        for (size_t i = 1; i < points.size(); ++i) {
            // The first hit is on the right wall and the sides then alternate: odd points lie at
            // +5, even ones at -5.
            const float wallX = i % 2 == 1 ? 5.0f : -5.0f;
            EXPECT_NEAR(points[i].x, wallX, 1e-3f) << "point " << i;
            EXPECT_NEAR(points[i].y, 0.0f, 1e-4f);
        }
        // The ray's own list and the line's list must agree exactly, not just within a tolerance.
        EXPECT_EQ(ray()._renderPoints, points);
    }
}

TEST_F(RayReflectTest, AimedAtEmptySpaceTheLineIsTheEmitterAlone) {
    // Moving the emitter off the origin shows that the single point is its position and not a
    // default zero.
    at("Laser").setPosition({0, 0, 3});
    at("Laser").setEulerAngles({-90, 0, 0});  // straight up, above the walls
    frames();
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_EQ(drawn()[0], vec3(0, 0, 3));
}

// At 45 degrees x and z grow alike: from x = 0 to the wall at 5, z reaches 5. Crossing the 10
// between the walls adds 10 to z and makes a leg of 10 * sqrt 2 = 14.1.
TEST_F(RayReflectTest, AnAngledRayZigZagsAndItsBudgetShrinksByEachHitsReachFromTheEmitter) {
    at("Laser").setEulerAngles({0, 45, 0});  // along (1, 0, 1) / sqrt 2
    ray().maxDistance = 30;
    frames();
    const std::vector<vec3> points = drawn();
    // Hits at z = 5, 15, 25, ... with reach sqrt(25 + z^2): 7.07, 15.8 (budget 30 - 7.07 = 22.9 covers the
    // 14.1 leg), then 22.9 - 15.8 = 7.1 cannot cover the next 14.1.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[1].z, 5.0f, 1e-3f);
    EXPECT_NEAR(points[2].x, -5.0f, 1e-3f);
    EXPECT_NEAR(points[2].z, 15.0f, 1e-3f);
}

// ---------------------------------------------------------------- Bezier

class BezierTest : public CaptureTest {
protected:
    static constexpr double kStep = 0.25;  // exact in binary, so the curve parameter steps exactly
    // The scene holds three marker objects whatever the argument; markers only sets how many of
    // them the mover refers to, so it must not exceed 3. The mover starts at (9, 9, 9), off the
    // curve, so that idling can be told from standing at a marker.
    void loadMover(float ztime, int markers = 3) {
        std::string refs;
        for (int i = 0; i < markers; ++i)
            refs += std::string(i ? "," : "") + R"({"ref": "M)" + std::to_string(i) + "\"}";
        loadScene(R"({"name": "M0", "position": [0, 0, 0]}, {"name": "M1", "position": [2, 4, 0]},
                     {"name": "M2", "position": [4, 0, 0]},
                     {"name": "Mover", "position": [9, 9, 9], "components": [{"type": "Bezier",
                       "fields": {"ztime": )" +
                  std::to_string(ztime) + R"(, "trans": [)" + refs + "]}}]}");
    }
    // Press and release both fall in the one frame stepped here. On return the click has been
    // seen, but the mover has not yet moved.
    void middleClick() {
        // The input has to be queued before the frame is stepped, since it applies to the next
        // one.
        onNextFrame([](gg::InputState& s) {
            s.pressButton(2);
            s.releaseButton(2);
        });
        frames(1, kStep);
    }
    vec3 where() { return at("Mover").position(); }
};

// With ztime 2 each frame of 0.25 s moves the curve parameter by 0.125, which is exact in binary,
// so positions are compared with ==. Halfway, x = (0 + 2 * 2 + 4) / 4 = 2 and y = (0 + 2 * 4 + 0)
// / 4 = 2.
TEST_F(BezierTest, IdlesUntilAMiddleClickThenRunsFromStartToEndInZtimeSecondsAndCanRestart) {
    loadMover(2);
    frames(3, kStep);
    EXPECT_EQ(where(), vec3(9, 9, 9));
    middleClick();
    EXPECT_EQ(where(), vec3(9, 9, 9));  // the run starts in the next frame
    frames(1, kStep);
    EXPECT_EQ(where(), vec3(0, 0, 0));
    frames(4, kStep);                   // 1 s into the run
    EXPECT_EQ(where(), vec3(2, 2, 0));  // (p0 + 2 p1 + p2) / 4
    frames(4, kStep);                   // 2 s
    EXPECT_EQ(where(), vec3(4, 0, 0));
    // Frames after the end must neither overshoot the last marker nor start the run again.
    frames(3, kStep);
    EXPECT_EQ(where(), vec3(4, 0, 0));
    // A finished run leaves timer at 10, and this must not keep the next click from starting a new
    // one.
    EXPECT_EQ(comp<gg::Bezier>("Mover").timer, 10.0f);
    middleClick();
    frames(1, kStep);
    EXPECT_EQ(where(), vec3(0, 0, 0));  // restarted from p0
    EXPECT_EQ(comp<gg::Bezier>("Mover").speed, 1.0f);
}

// Elapsed time over a ztime of 0 gives no usable fraction, yet the mover must stand exactly on the
// last marker two frames after the click. The exact comparison would also fail on a NaN.
TEST_F(BezierTest, ZeroZtimeJumpsToTheEndAndAFrozenGameHoldsTheMover) {
    loadMover(0);
    middleClick();
    frames(2, kStep);
    EXPECT_EQ(where(), vec3(4, 0, 0));

    loadMover(2);
    middleClick();
    // The freeze comes after the click's frame and before the run's first one. The run still
    // begins, placing the mover at p0, but no time passes for it in the five frames.
    world().time().timeScale = 0;
    frames(5, kStep);
    EXPECT_EQ(where(), vec3(0, 0, 0));
    world().time().timeScale = 1;
    // Five frames make 1 s of movement here: one at p0 and four of 0.25 s, which is half of ztime
    // and so the middle of the curve.
    frames(5, kStep);  // the first of these still places it at p0
    EXPECT_EQ(where(), vec3(2, 2, 0));
}

// No frame is stepped: loading the scene alone must report the error, with the object's name and
// the count found.
TEST_F(BezierTest, FewerThanThreeMarkersIsAnErrorAtCreation) {
    loadMover(1, 2);
    const auto errors = log.texts(gg::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Bezier on 'Mover': trans has 2 markers"), std::string::npos) << errors[0];
}

// ---------------------------------------------------------------- LoadFromGit

std::string pngBytes() {
    // The picture is encoded anew on each call. The tests compare the server's body with a later
    // call, so equal pixels must give equal bytes.
    gg::Texture t(5, 3);
    t.fill({255, 0, 128, 255});
    const auto png = t.encodePng();
    return std::string(png.begin(), png.end());
}

// Each test gets its own server, so the list of requested paths starts empty. The tests also rely
// on its answer to a path not in the table, "no such path: " followed by the path.
class LoadFromGitTest : public CaptureTest {
protected:
    gg::test::LocalHttpServer server{
        {{"/img/unicorn.png", {200, pngBytes()}},
         {"/img/page.jpg", {200, "<html>not an image</html>"}},
         // 7.8 KB announcing 8000 x 8000 pixels (a 256 MB decode)
         {"/img/wide.png",
          {200,
           gg::files::readAllText(std::string(GG_SOURCE_DIR) + "/tests/capture/fixtures/wide_8000.png")}}}};

    // The address is put into the JSON text as it is, so a backslash in it must already be escaped
    // for JSON by the caller.
    void loadLoader(const std::string& url) {
        loadScene(R"({"name": "Loader", "components": [{"type": "LoadFromGit", "fields": {"url": ")" + url +
                  R"("}}]})");
    }
    gg::LoadFromGit& loader() { return comp<gg::LoadFromGit>("Loader"); }
    // Downloads go to a folder below the data folder, apart from the game's own files.
    std::filesystem::path downloads() const { return data / "Downloads"; }
    // Steps frames until the download's routine has ended, or 10 s have passed.
    void runDownload() {
        // The limit is in real time because the answer comes over a socket, whose delay does not
        // follow the game's frame time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // A frame runs before the first count, because a routine that has not started yet would
        // count as zero and end the wait at once.
        frames();
        while (loader().runningRoutines("IELoadFromGit") > 0 && std::chrono::steady_clock::now() < deadline) {
            // The short sleep gives the server time to answer instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            frames();
        }
        // A failed ASSERT leaves only this helper, not the calling test, whose own checks still
        // run.
        ASSERT_EQ(loader().runningRoutines("IELoadFromGit"), 0) << "the download did not finish";
    }
};

TEST_F(LoadFromGitTest, DownloadsTheImageKeepsItAsATextureAndSavesItsBytesUnderTheAddressesLastPart) {
    loadLoader(server.url("/img/unicorn.png"));
    runDownload();
    ASSERT_TRUE(loader().tex);
    EXPECT_EQ(loader().tex->width(), 5);
    // (4, 2) is the last pixel of the 5 x 3 picture, so the whole image must have been decoded.
    EXPECT_EQ(loader().tex->pixel(4, 2), (gg::Rgba8{255, 0, 128, 255}));
    EXPECT_EQ(gg::files::readAllText(downloads() / "unicorn.png"), pngBytes());
    // One load makes exactly one request.
    EXPECT_EQ(server.paths(), std::vector<std::string>{"/img/unicorn.png"});
    // The body is logged as text, its control bytes but line feeds escaped.
    const std::string line = gg::LoadFromGit::LogText(pngBytes());
    EXPECT_TRUE(log.contains(line));
    // The PNG signature has a carriage return, a line feed, byte 0x1a and another line feed after
    // its letters. The first and third appear as escapes, while the line feeds stay as they are.
    EXPECT_NE(line.find("PNG\\x0d\n\\x1a\n"), std::string::npos) << line.substr(0, 16);
    EXPECT_FALSE(loggedError());
}

// A server that answers, even with an error page, leaves a texture object that is empty. A failed
// connection leaves no texture at all, as the network failure test checks.
TEST_F(LoadFromGitTest, ServerAnswersThatAreNotImagesStillSaveTheirBytesAndLeaveTheTextureEmpty) {
    for (const std::string path : {"/img/page.jpg", "/img/missing.jpg"}) {
        SCOPED_TRACE(path);
        loadLoader(server.url(path));
        runDownload();
        ASSERT_TRUE(loader().tex);
        EXPECT_TRUE(loader().tex->empty());
        // The first path is in the server's table; the second is not and gets the server's own
        // text as its body.
        const std::string body =
            path == "/img/page.jpg" ? "<html>not an image</html>" : "no such path: " + path;
        EXPECT_EQ(gg::files::readAllText(downloads() / std::filesystem::path(path).filename()), body);
        EXPECT_TRUE(log.contains(body));
    }
}

// The announced size counts, not the file's: 8000 * 8000 * 4 bytes is 256 MB. Refusing to decode
// must not stop the save.
TEST_F(LoadFromGitTest, APictureAnnouncingTooManyPixelsIsNotDecodedButItsBytesAreSaved) {
    loadLoader(server.url("/img/wide.png"));
    runDownload();
    ASSERT_TRUE(loader().tex);
    EXPECT_TRUE(loader().tex->empty());
    EXPECT_TRUE(gg::files::exists(downloads() / "wide.png"));
    bool named = false;
    for (const std::string& t : log.texts(gg::LogLevel::Warning))
        named = named || t.find("8000x8000") != std::string::npos;
    EXPECT_TRUE(named) << "the warning gives the announced size";
}

// With no answer there is nothing to save or decode, so the texture stays null and no file
// appears. The failure is looked for among the Info lines, not the errors.
TEST_F(LoadFromGitTest, ANetworkFailureIsLoggedAndChangesNothing) {
    gg::test::RefusingPort refused;
    const std::string url = "http://127.0.0.1:" + std::to_string(refused.port()) + "/img/unicorn.png";
    loadLoader(url);
    runDownload();
    EXPECT_FALSE(loader().tex);
    EXPECT_FALSE(gg::files::exists(downloads() / "unicorn.png"));
    bool named = false;
    for (const std::string& t : log.texts(gg::LogLevel::Info))
        named = named || t.find(url) != std::string::npos;
    EXPECT_TRUE(named) << "the error text names the address";
}

TEST_F(LoadFromGitTest, AnAddressWhoseLastPartIsNoPlainFileNameIsRefusedBeforeAnyRequest) {
    // The last parts are "..", a name with backslashes and nothing at all. The four backslashes in
    // the source become two in the JSON and one in the address. On Windows that character
    // separates folders, so the name would climb two levels.
    for (const std::string path : {"/img/..", "/img/..\\\\..\\\\escape.jpg", "/img/"}) {
        SCOPED_TRACE(path);
        // Clearing the log first lets each round expect exactly one error of its own.
        log.clear();
        loadLoader(server.url(path));
        // A fixed number of frames is enough, as no download is expected to start.
        frames(3);
        const auto errors = log.texts(gg::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("LoadFromGit on 'Loader'"), std::string::npos) << errors[0];
        EXPECT_FALSE(loader().tex);
    }
    EXPECT_TRUE(server.paths().empty());
    EXPECT_EQ(fileNames(data.path(), "*.jpg"), std::vector<std::string>{});
    EXPECT_FALSE(gg::files::exists(app / "escape.jpg"));
}

// An address may end in any name; downloads have a folder of their own, so none can replace the
// preference store, its companions or any other file the game keeps in the data folder.
TEST_F(LoadFromGitTest, ADownloadNamedLikeAFileTheGameKeepsLandsInTheDownloadsFolderOnly) {
    gg::prefs().setString("COIN_PREF_KEY", "123456");
    // The store is read after the preference is set, so the later comparison covers a store
    // already in use.
    const std::string store = gg::files::readAllText(data / "prefs.db");
    for (const std::string name : {"prefs.db", "prefs.db-wal", "prefs.db-shm", "Weapon.xml"}) {
        SCOPED_TRACE(name);
        loadLoader(server.url("/img/" + name));
        runDownload();
        const std::string body = "no such path: /img/" + name;
        EXPECT_EQ(gg::files::readAllText(downloads() / name), body);
        // The companion files and Weapon.xml may be absent from the data folder. If one is there,
        // it must not hold the downloaded body.
        if (gg::files::exists(data / name)) {
            EXPECT_NE(gg::files::readAllText(data / name), body);
        }
    }
    EXPECT_EQ(gg::files::readAllText(data / "prefs.db"), store);
    EXPECT_EQ(gg::prefs().getString("COIN_PREF_KEY", ""), "123456");
}

// ---------------------------------------------------------------- BaseImage and CircleImage

class CircleImageTest : public CaptureTest {
protected:
    // One shared sprite serves the whole test, so setting it twice passes the same pointer and
    // counts as no change.
    std::shared_ptr<const gg::Sprite> picture = [] {
        auto t = std::make_shared<gg::Texture>(64, 32);
        return std::make_shared<const gg::Sprite>(gg::Sprite::fromTexture(t));
    }();

    void SetUp() override {
        CaptureTest::SetUp();
        // A 100 x 100 element in the middle (60, 100) of a 120 x 200 screen, one UI unit a pixel.
        loadScene(
            R"({"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [120, 200]}}, {"type": "UiRect"}],
                      "children": [{"name": "Circle", "components": [{"type": "UiRect", "fields": {"sizeDelta": [100, 100]}},
                                                                     {"type": "CircleImage"}]}]})");
        // This frame lays out the canvas and clears the first dirty flags; the hit tests and the
        // redraw test depend on it.
        frames();
    }
    gg::CircleImage& circle() { return comp<gg::CircleImage>("Canvas/Circle"); }
    // Rebuilds the mesh without stepping a frame.
    void rebuild() { circle().rebuildIfNeeded(); }
    // Takes a point in polar form about the element's centre, with 0 degrees at +x and 90 at +y:
    // (20, 90) is the screen point (60, 120). The question goes through the UI system, so the
    // rectangle and the image's own test both count.
    bool hits(float radius, float degrees) {
        const float a = glm::radians(degrees);
        const vec2 p(60 + radius * std::cos(a), 100 + radius * std::sin(a));
        return gg::UiSystem::of(world()).topAt(p) == &circle();
    }
};

// A disc has a centre vertex and one per rim step: 30 steps give 31 vertices and 30 triangles.
// Half of it has 15 rim vertices and, being open, 14 triangles. A ring has two vertices per step
// and two triangles between neighbouring steps: 60 and 60 when closed, 30 and 14 * 2 = 28 for the
// half. Zero segements give an empty mesh.
TEST_F(CircleImageTest, BuildsTheVerticesAndTrianglesOfADiscOrARingForAFillFraction) {
    struct Case {
        bool fill;
        float fillPercent;
        int segements;
        int vertices, triangles;
        size_t inner, outer;
    };
    for (Case c : {Case{true, 1.0f, 30, 31, 30, 0, 30}, Case{true, 0.5f, 30, 16, 14, 0, 15},
                   Case{false, 1.0f, 30, 60, 60, 30, 30}, Case{false, 0.5f, 30, 30, 28, 15, 15},
                   Case{true, 1.0f, 3, 4, 3, 0, 3}, Case{false, 1.0f, 0, 0, 0, 0, 0}}) {
        SCOPED_TRACE(std::string(c.fill ? "disc" : "ring") + " " + std::to_string(c.fillPercent) + " of " +
                     std::to_string(c.segements));
        circle().fill = c.fill;
        circle().fillPercent = c.fillPercent;
        circle().segements = c.segements;
        rebuild();
        const gg::UiMesh& mesh = *circle().mesh();
        EXPECT_EQ(static_cast<int>(mesh.vertices.size()), c.vertices);
        EXPECT_EQ(static_cast<int>(mesh.indices.size() / 3), c.triangles);
        EXPECT_EQ(circle().innerVertices.size(), c.inner);
        EXPECT_EQ(circle().outterVertices.size(), c.outer);
    }
    EXPECT_FALSE(loggedError());  // every triangle names vertices that exist
}

// The outer radius is 100 * 0.5 = 50, and the inner one is 5 less, the thickness the image starts
// with. The texture runs across the rectangle, so the inner vertex at x = 45 gets u = (45 + 50) /
// 100 = 0.95. Inner and outer vertices alternate in the mesh, the inner one first.
TEST_F(CircleImageTest, ARingsRimsFollowWidthPivotAndThicknessAndThePictureSpansTheRectangle) {
    circle().fill = false;
    circle().setSprite(picture);
    rebuild();
    const gg::UiMesh& mesh = *circle().mesh();
    EXPECT_EQ(circle().innerVertices[0], vec3(45, 0, 0));
    EXPECT_EQ(circle().outterVertices[0], vec3(50, 0, 0));
    EXPECT_NEAR(glm::length(circle().outterVertices[7]), 50.0f, 1e-4f);
    EXPECT_EQ(mesh.vertices[1].uv, vec2(1.0f, 0.5f));  // outer vertex at +x: the picture's right edge
    EXPECT_EQ(mesh.vertices[0].uv, vec2(0.95f, 0.5f));
    EXPECT_EQ(mesh.vertices[0].color, circle().color);

    circle().uiRect().pivot = {0.25f, 0.5f};  // the outer radius is width x pivot x
    rebuild();
    EXPECT_EQ(circle().outterVertices[0], vec3(25, 0, 0));
}

// The rims are polygons with a vertex every 12 degrees. At 6 degrees, midway between two vertices,
// the outer edge is only 50 * cos 6 = 49.7 from the centre, so 49.9 misses although it is less
// than the radius.
TEST_F(CircleImageTest, ARingTakesHitsBetweenItsRimsOnlyAndWithoutAPictureEverywhereInItsRectangle) {
    circle().fill = false;
    frames();
    EXPECT_TRUE(hits(20, 0));  // no picture: the whole rectangle
    circle().setSprite(picture);
    frames();
    struct Case {
        float radius, degrees;
        bool hit;
    };
    for (Case c : {Case{47, 0, true}, Case{47, 6, true}, Case{47, 100, true}, Case{47, 200, true},
                   Case{20, 0, false}, Case{0, 0, false}, Case{44, 0, false}, Case{49.9f, 6, false}})
        EXPECT_EQ(hits(c.radius, c.degrees), c.hit) << c.radius << " at " << c.degrees << " degrees";
}

// The 15 rim vertices run from 0 to 168 degrees, and the closing edge joins the last to the first
// without passing through the centre. The point at 45 and 175 degrees lies below that edge.
TEST_F(CircleImageTest, AHalfDiscTakesHitsInsideItsRimPolygonClosedStraightAcross) {
    circle().fillPercent = 0.5f;
    circle().setSprite(picture);
    frames();
    EXPECT_TRUE(hits(20, 90));
    EXPECT_TRUE(hits(40, 150));
    EXPECT_FALSE(hits(20, 270));
    EXPECT_FALSE(hits(45, 175));  // beyond the last rim vertex at 168 degrees
}

// thickness is a plain field that takes any value; the frame brings it into 0 to 50, half the
// width of 100.
TEST_F(CircleImageTest, ThicknessIsBroughtBackWithinHalfTheWidthInTheNextFrame) {
    circle().thickness = 80;
    frames();
    EXPECT_EQ(circle().thickness, 50.0f);
    circle().thickness = -3;
    frames();
    EXPECT_EQ(circle().thickness, 0.0f);
}

TEST_F(CircleImageTest, PictureSettersMarkARedrawOnlyOnARealChangeAndTheOverrideShowsInstead) {
    gg::BaseImage& image = circle();
    EXPECT_EQ(image.dirtyFlags(), 0u);
    image.setSprite(picture);
    EXPECT_EQ(image.dirtyFlags(), static_cast<unsigned>(gg::UiDirtyAll));
    // The rebuild clears the flags, so the next check sees only what the second setSprite does.
    rebuild();
    image.setSprite(picture);
    EXPECT_EQ(image.dirtyFlags(), 0u);

    // The second sprite has 200 pixels per unit, so the preferred size depends on which picture
    // supplies that number.
    auto other =
        std::make_shared<const gg::Sprite>(gg::Sprite::fromTexture(std::make_shared<gg::Texture>(8, 8), 200));
    image.setOverrideSprite(other);
    EXPECT_NE(image.dirtyFlags(), 0u);
    EXPECT_EQ(image.overrideSprite(), other);
    EXPECT_EQ(image.mainTexture(), other->texture());
    // Preferred size: the shown picture's pixels over the base picture's pixels per unit (100 / 100).
    EXPECT_EQ(image.layoutValues().preferredWidth, 8.0f);
    // With this sprite as the base too, 200 / 100 gives 2 pixels per unit, and its 8 pixels make a
    // preferred width of 4.
    image.setSprite(other);
    EXPECT_EQ(image.pixelsPerUnit(), 2.0f);
    EXPECT_EQ(image.layoutValues().preferredWidth, 4.0f);
    EXPECT_EQ(image.layoutValues().flexibleWidth, -1.0f);
    // The override goes first and then the base; with neither left, the image draws with the
    // shared white texture and asks for no size.
    image.setOverrideSprite(nullptr);
    image.setSprite(nullptr);
    EXPECT_EQ(image.mainTexture(), gg::Texture::white());
    EXPECT_EQ(image.layoutValues().preferredHeight, 0.0f);
}

}  // namespace
