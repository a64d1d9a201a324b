// The kit utilities and the small extension classes.
#include <gtest/gtest.h>

#include <set>

#include "framework_fixture.h"
#include "game/framework/anim_extend.h"
#include "game/framework/array_extend.h"
#include "game/framework/list_extend.h"
#include "game/framework/set_property_utility_ext.h"
#include "game/framework/sprite_extend.h"
#include "game/framework/transform_extend.h"
#include "game/framework/zub_kit.h"
#include "platform/input/input_state.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

using namespace gallop;

namespace {

using gallop::KitError;
using gallop::ZubKit;
using gg::vec2;
using gg::vec3;

// The tolerance is 1e-3 for each component, since the wanted values come from rounded float
// arithmetic. These are EXPECT checks, so a miss on x still lets the other components be reported,
// each with `what` to tell the case.
void expectNear(vec2 got, vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}
void expectNear(vec3 got, vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// Tests that need a world, a screen or a camera use this fixture, whose base must be set up before
// start(). The plain TEST cases further down call pure functions or the file system and need none
// of it.
class KitTest : public gg::testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        start();
    }
    // Makes a parentless UI root whose size is its sizeDelta. The reference is returned so that a
    // test can resize the root afterwards.
    gg::UiRect& uiRoot(vec2 size) {
        auto& rect = world().createObject("[UI]").addComponent<gg::UiRect>();
        rect.sizeDelta = size;
        return rect;
    }
    void screen(int w, int h) {
        world().device().screenWidth = w;
        world().device().screenHeight = h;
    }
};

// 1.7777778 is 1920 / 1080. After the turn to 1920 x 1080, height over width would be 1080 / 1920
// = 0.5625, so an unchanged result shows that the first value is kept.
TEST_F(KitTest, RatioIsReadOnceAndKept) {
    EXPECT_FLOAT_EQ(ZubKit::Ratio(), 1.7777778f);
    screen(1920, 1080);  // a rotation is not seen
    EXPECT_FLOAT_EQ(ZubKit::Ratio(), 1.7777778f);
}

TEST_F(KitTest, ScreenToUguiIsRelativeToTheWholePixelCentre) {
    uiRoot({1080, 1920});
    struct Case {
        int width, height;
        vec3 screen;
        vec2 ui;
    };
    // The expected point is (screen - centre) / screen size * root size, with z ignored. The
    // centre comes from integer division: 1081 / 2 = 540, so x = 1081 gives 541 / 1081 * 1080,
    // about 540.4995. With a centre of 540.5, the point (540, 960) would land near -0.5 instead of
    // 0, well outside the tolerance.
    for (Case c : {Case{1080, 1920, {540, 960, 7}, {0, 0}}, Case{1080, 1920, {1080, 1920, 0}, {540, 960}},
                   Case{1080, 1920, {0, 0, 0}, {-540, -960}},
                   Case{1081, 1921, {540, 960, 0}, {0, 0}},  // the centre of 1081 is 540, not 540.5
                   Case{1081, 1921, {1081, 1921, 0}, {541.0f / 1081 * 1080, 961.0f / 1921 * 1920}}}) {
        screen(c.width, c.height);
        expectNear(ZubKit::ScreenToUgui(c.screen), c.ui, std::to_string(c.width));
    }
}

// Walks through the three states in order: no root is an error, a root of size 0 is reported but
// not kept, and the first non-zero size is kept. The order matters, because once a size is kept,
// later changes to the root no longer show.
TEST_F(KitTest, UISizeWaitsForANonZeroRootAndNeedsOne) {
    EXPECT_THROW(ZubKit::UISize(), KitError);
    gg::UiRect& root = uiRoot({0, 0});
    EXPECT_EQ(ZubKit::UISize(), vec2(0, 0));
    root.sizeDelta = {720, 1280};
    EXPECT_EQ(ZubKit::UISize(), vec2(720, 1280));
    root.sizeDelta = {10, 10};  // cached once it was not 0 wide
    EXPECT_EQ(ZubKit::UISize(), vec2(720, 1280));
}

TEST_F(KitTest, WorldPointsAndTheMouseGoThroughTheMainCamera) {
    uiRoot({1080, 1920});
    // The UI root exists but no camera does yet, so the conversion has to fail. The type of the
    // error is left open here.
    EXPECT_ANY_THROW(ZubKit::WorldToUgui(vec3(0)));
    gg::SceneObject& camObj = world().createObject("Camera");
    // The object is inactive while the camera is added, so mainCamera is already true when the
    // object is first activated.
    camObj.setActive(false);
    camObj.addComponent<gg::Camera>().mainCamera = true;
    camObj.setActive(true);
    camObj.setPosition(vec3(0, 0, -10));  // looking along +z at the origin
    expectNear(ZubKit::WorldToUgui(vec3(0, 0, 0)), vec2(0, 0), "straight ahead");
    // Only the sign of x is checked, because its size depends on the camera's field of view, which
    // this test does not set. The point lies at the camera's own height, so y stays 0.
    const vec2 right = ZubKit::WorldToUgui(vec3(1, 0, 0));
    EXPECT_GT(right.x, 0);
    EXPECT_NEAR(right.y, 0, 1e-3f);

    // The depth is measured from the camera: 10 units ahead of z = -10 is z = 0. The second camera
    // stands at (5, 0, 0), so a depth of 2 gives (5, 0, 2), and it is used without being marked as
    // the main one.
    gg::input().movePointer(vec2(540, 960));
    expectNear(ZubKit::GetMouseWorldPoint(10), vec3(0, 0, 0), "screen centre, 10 ahead");
    gg::SceneObject& other = world().createObject("Other");
    gg::Camera& otherCam = other.addComponent<gg::Camera>();
    other.setPosition(vec3(5, 0, 0));
    expectNear(ZubKit::GetMouseWorldPoint(2, &otherCam), vec3(5, 0, 2), "given camera");
}

// The curve is quadratic, with weights (1-t)^2, 2t(1-t) and t^2. At t = 0.5 they are 1/4, 1/2 and
// 1/4, giving (1.5, 1, 0.5). At t = 2 they are 1, -4 and 4, giving (12, -8, 8), a point beyond the
// end of the curve.
TEST(ZubKit, BezierPoints) {
    const vec3 s(0, 0, 0), c(1, 2, 0), e(4, 0, 2);
    EXPECT_EQ(ZubKit::GetBezierPos(0, s, c, e), s);
    EXPECT_EQ(ZubKit::GetBezierPos(1, s, c, e), e);
    expectNear(ZubKit::GetBezierPos(0.5f, s, c, e), (s + 2.0f * c + e) / 4.0f, "half way");
    expectNear(ZubKit::GetBezierPos(2, s, c, e), s - 4.0f * c + 4.0f * e, "t is not clamped");
}

TEST(ZubKit, CurrentIndexCyclesOverTheTail) {
    struct Case {
        int number, length, start, index;
    };
    // Numbers count from 1. Up to `length` the index is number - 1; after that it cycles over
    // start..length-1 as start + (number - length - 1) % (length - start). For length 10 and start
    // 3, 17 gives 3 + 6 % 7 = 9 and 18 gives 3 + 7 % 7 = 3. Numbers below 1 give -1.
    for (Case c : {Case{1, 10, 3, 0}, Case{10, 10, 3, 9}, Case{11, 10, 3, 3}, Case{17, 10, 3, 9},
                   Case{18, 10, 3, 3}, Case{12, 10, 0, 1}, Case{0, 10, 3, -1}, Case{-10, 10, 3, -1}})
        EXPECT_EQ(ZubKit::GetCurrentIndex(c.number, c.length, c.start), c.index)
            << c.number << "," << c.length << "," << c.start;
    // With start equal to length the tail is empty, so number 11 has no index to fall on. A length
    // of 0 leaves nothing to index even for number 1. Both are errors rather than a modulo by
    // zero.
    EXPECT_THROW(ZubKit::GetCurrentIndex(11, 10, 10), KitError);
    EXPECT_THROW(ZubKit::GetCurrentIndex(1, 0, 0), KitError);
    // The largest int must not overflow on the way: 2147483636 % 7 is 4, so the index is 7.
    EXPECT_EQ(ZubKit::GetCurrentIndex(2147483647, 10, 3), 3 + (2147483647 - 11) % 7);
}

TEST(ZubKit, AlterAngleFoldsOnce) {
    struct Case {
        float in, out;
    };
    // The expected values follow from subtracting 180, then subtracting 180 again if the result is
    // above 0 and adding it back otherwise. So 270 gives 90 and then -90, while 180 gives 0 and
    // stays 180. There is one fold only: 720 ends at 360 and -400 is left as it is.
    for (Case c : {Case{270, -90}, Case{180, 180}, Case{-30, -30}, Case{720, 360}, Case{540, 180}, Case{0, 0},
                   Case{181, -179}, Case{-400, -400}})
        EXPECT_EQ(ZubKit::AlterAngle(c.in), c.out) << c.in;
    // Below 180 the value goes through -180 and back in single precision.
    EXPECT_EQ(ZubKit::AlterAngle(0.1f), (0.1f - 180.0f) + 180.0f);
    // Floats near 180 are about 0.000015 apart, so 0.1 comes back as roughly 0.100006. Returning
    // small angles untouched would look equivalent but would fail here.
    EXPECT_NE(ZubKit::AlterAngle(0.1f), 0.1f);
    EXPECT_NEAR(ZubKit::AlterAngle(0.1f), 0.100006f, 1e-6f);
}

TEST(ZubKit, AllFilePathsListAFoldersFilesBeforeItsSubfolders) {
    namespace fs = std::filesystem;
    gg::test::TempFolder root;
    for (const char* f : {"a.txt", "sub1/b.txt", "sub1/deep/c.txt", "sub1/b2.txt", "sub2/d.txt", "z.txt"}) {
        // The parent folder has to exist before the stream can create the file. The stream is a
        // temporary, so the file is written and closed by the end of the statement.
        fs::create_directories((root.path() / f).parent_path());
        std::ofstream(root.path() / f) << f;
    }
    // Expected: each folder's files in listing order, then each subfolder in listing order.
    std::vector<std::string> expected;
    // The order of a directory listing is unspecified, so the expected list is built by listing
    // the same folders instead of being written out. Subfolders are set aside until the loop ends,
    // which puts every file of a folder ahead of its subfolders' files. std::function is used
    // because the lambda calls itself.
    std::function<void(const fs::path&)> walk = [&](const fs::path& dir) {
        std::vector<fs::path> subs;
        for (auto& e : fs::directory_iterator(dir))
            if (e.is_directory())
                subs.push_back(e.path());
            else
                expected.push_back(fs::absolute(e.path()).lexically_normal().string());
        for (auto& s : subs) walk(s);
    };
    walk(root.path());

    std::optional<std::vector<std::string>> paths;  // none: a list is made
    ZubKit::GetAllFilePath(root.path().string(), paths);
    ASSERT_TRUE(paths);
    EXPECT_EQ(*paths, expected);
    ASSERT_EQ(paths->size(), 6u);
    // Files of the root come before any file of a subfolder.
    EXPECT_EQ(fs::path((*paths)[0]).parent_path(), root.path());
    // The root holds exactly two files, a.txt and z.txt, so the first two entries must be theirs
    // in either order.
    EXPECT_EQ(fs::path((*paths)[1]).parent_path(), root.path());

    // The list now has a value, so it is kept and extended: sub2 holds one file, which takes the
    // count from 6 to 7.
    ZubKit::GetAllFilePath(root.path().string() + "/sub2", paths);  // appends
    EXPECT_EQ(paths->size(), 7u);
    EXPECT_THROW(ZubKit::GetAllFilePath(root.path().string() + "/missing", paths), KitError);
}

TEST_F(KitTest, ListAndArrayHelpersActOnEveryElement) {
    gg::SceneObject& parent = world().createObject("P");
    parent.setPosition(vec3(10, 0, 0));
    std::vector<gg::SceneObject*> objs = {&world().createObject("A", &parent),
                                          &world().createObject("B", &parent)};
    // The parent at x = 10 tells local from world placement: local (1, 2, 3) becomes world (11, 2,
    // 3), and world (0, 5, 0) becomes local (-10, 5, 0).
    gallop::ListExtend::AllToLocalPostion(objs, vec3(1, 2, 3));
    EXPECT_EQ(objs[1]->position(), vec3(11, 2, 3));
    gallop::ListExtend::AllToPostion(objs, vec3(0, 5, 0));
    EXPECT_EQ(objs[0]->localPosition(), vec3(-10, 5, 0));
    gallop::ListExtend::AllToScale(objs, vec3(2));
    EXPECT_EQ(objs[0]->localScale(), vec3(2));

    gg::UiRect& rootRect = uiRoot({1000, 1000});
    std::vector<gg::UiRect*> rects;
    for (const char* n : {"R1", "R2"})
        rects.push_back(&world().createObject(n, &rootRect.object()).addComponent<gg::UiRect>());
    gallop::ListExtend::AllToAnchorPos(rects, vec2(30, -40));
    for (gg::UiRect* r : rects) EXPECT_EQ(r->anchoredPosition(), vec2(30, -40));
    gallop::ListExtend::AllToScale(rects, vec3(0.5f));
    EXPECT_EQ(rects[1]->object().localScale(), vec3(0.5f));
    // A null element is an error, not an entry to skip.
    rects.push_back(nullptr);
    EXPECT_THROW(gallop::ListExtend::AllToAnchorPos(rects, vec2(0)), KitError);

    std::vector<int> numbers(20);
    std::iota(numbers.begin(), numbers.end(), 0);
    std::vector<int> shuffled = numbers;
    gallop::ListExtend::RandomList(shuffled);
    // Equal multisets show that no value was lost or doubled. With 20 distinct values, a uniform
    // shuffle would return the starting order about once in 2.4e18 runs, so the inequality below
    // is a practical check that the order changed.
    EXPECT_EQ(std::multiset<int>(shuffled.begin(), shuffled.end()),
              std::multiset<int>(numbers.begin(), numbers.end()));
    EXPECT_NE(shuffled, numbers);

    const int arr[] = {3, 1, 2};
    EXPECT_EQ(gallop::ArrayExtend::ChangeToList(arr), (std::vector<int>{3, 1, 2}));
}

TEST_F(KitTest, ClearingChildrenLaterOrAtOnce) {
    gg::SceneObject& p = world().createObject("P");
    for (const char* n : {"A", "B", "C"}) world().createObject(n, &p).addComponent<gallop::LBehaviour>();
    EXPECT_EQ(gallop::TransformExtend::ClearChild(&p), &p);
    EXPECT_EQ(p.childCount(), 3);  // until the end of the frame
    frames(1);
    EXPECT_EQ(p.childCount(), 0);

    // Each child gets a child of its own. The object count of 1 below therefore shows that whole
    // subtrees are gone, leaving only P.
    for (const char* n : {"A", "B", "C"}) world().createObject(n, &world().createObject(n, &p));
    EXPECT_EQ(gallop::TransformExtend::ClearChildImmediate(&p), &p);
    EXPECT_EQ(p.childCount(), 0);
    EXPECT_EQ(world().objectCount(), 1u);
    EXPECT_THROW(gallop::TransformExtend::ClearChild(nullptr), KitError);
    EXPECT_THROW(gallop::TransformExtend::ClearChildImmediate(nullptr), KitError);
}

TEST_F(KitTest, SetSpriteRedrawsEvenTheSamePicture) {
    auto texture = std::make_shared<gg::Texture>(4, 4);
    auto sprite = std::make_shared<const gg::Sprite>(gg::Sprite::fromTexture(texture));
    auto& image = world().createObject("Image").addComponent<gg::UiImage>();
    gallop::SpriteExtend::SetSprite(&image, sprite);
    // Uses up the redraw caused by the first SetSprite. Without it, the rebuild checked below
    // could come from the first call and would prove nothing about setting the same sprite again.
    image.rebuildIfNeeded();
    const auto built = image.revision();
    gallop::SpriteExtend::SetSprite(&image, sprite);
    EXPECT_EQ(image.sprite, sprite);
    EXPECT_TRUE(image.rebuildIfNeeded());
    EXPECT_GT(image.revision(), built);
    EXPECT_THROW(gallop::SpriteExtend::SetSprite(nullptr, sprite), KitError);
}

TEST_F(KitTest, PlayingClipIsTheFirstEntryOnLayerZero) {
    gg::SceneObject& model = world().createObject("Unicorn");
    // The controller is assigned while the object is inactive, so it is in place when the animator
    // is first activated.
    model.setActive(false);
    auto& anim = model.addComponent<gg::Animator>();
    anim.controller = "Animations/ExampleUnicorn";
    model.setActive(true);
    try {
        gallop::AnimExtend::GetPlayingClip(&anim);  // the entry state "Idle" plays no clip
        FAIL();
    } catch (const KitError& e) {
        EXPECT_NE(std::string(e.what()).find("'Unicorn' plays no clip"), std::string::npos) << e.what();
    }
    anim.setBool("isRun", true);
    // The parameter alone does not change the state; a frame has to run before the clip of the new
    // state is playing.
    frames(1);
    auto clip = gallop::AnimExtend::GetPlayingClip(&anim);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "ExampleUnicornRun");
    EXPECT_THROW(gallop::AnimExtend::GetPlayingClip(nullptr), KitError);
}

// Each setter returns whether it stored something, so a caller can skip its update on false. A
// change of alpha alone counts as a change of colour.
TEST(SetPropertyUtilityExt, GuardsStoreOnlyRealChanges) {
    gg::Color stored{1, 0, 0, 1};
    EXPECT_FALSE(gallop::SetPropertyUtilityExt::SetColor(stored, {1, 0, 0, 1}));
    EXPECT_EQ(stored, (gg::Color{1, 0, 0, 1}));
    EXPECT_TRUE(gallop::SetPropertyUtilityExt::SetColor(stored, {1, 0, 0, 0.5f}));
    EXPECT_EQ(stored.a, 0.5f);

    // SetClass compares the pointers, not what they point to: a second int of value 1 is a change.
    // Null to null is none, while going from an object to null is stored and reported.
    std::shared_ptr<int> current, none;
    EXPECT_FALSE(gallop::SetPropertyUtilityExt::SetClass(current, none));
    auto a = std::make_shared<int>(1);
    EXPECT_TRUE(gallop::SetPropertyUtilityExt::SetClass(current, a));
    EXPECT_FALSE(gallop::SetPropertyUtilityExt::SetClass(current, a));
    EXPECT_TRUE(
        gallop::SetPropertyUtilityExt::SetClass(current, std::make_shared<int>(1)));  // another object
    EXPECT_TRUE(gallop::SetPropertyUtilityExt::SetClass(current, none));
    EXPECT_EQ(current, nullptr);

    vec2 v(1, 2);
    EXPECT_FALSE(gallop::SetPropertyUtilityExt::SetStruct(v, vec2(1, 2)));
    EXPECT_TRUE(gallop::SetPropertyUtilityExt::SetStruct(v, vec2(1, 3)));
}

}  // namespace
