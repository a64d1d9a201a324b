/*
 * Asks which graphic lies under a screen point and checks how canvas order, sibling order,
 * visibility and groups decide it. Queries go straight to the UI without running a frame, so they
 * have to see changes made just before. The table test rebuilds a two-canvas stage for each case,
 * applies one change and compares the name on top. Ring then supplies its own mesh and hit test,
 * which must describe the same shape for what is drawn and what is hit to agree.
 */
#include <cmath>
#include <functional>

#include "platform/core/log.h"
#include "ui_fixture.h"

namespace {

using gg::vec2;
using gg::vec3;

struct HitTestTest : gg::testing::UiFixture {
    const vec2 centre{540, 960};
    // A miss gives a null graphic; the word "none" lets it be compared like any other name.
    std::string topName(vec2 at) {
        gg::UiGraphic* g = ui().topAt(at);
        return g ? g->object().name() : "none";
    }
};

TEST_F(HitTestTest, CanvasesBySortingOrderAndSiblingsInHierarchyOrder) {
    gg::Canvas& low = canvas("Low", 0);
    gg::Canvas& high = canvas("High", 10);
    box(low.object(), "A", vec2(0));
    box(high.object(), "B", vec2(0));
    EXPECT_EQ(topName(centre), "B");
    // Hits come front to back, so index 1 is the graphic beneath the top one.
    auto hits = ui().hitsAt(centre);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].graphic->object().name(), "A");
    EXPECT_EQ(hits[1].canvas, &low);
    // Takes effect at the next query, with no frame in between: -5 now lies below the 0 of the
    // other canvas.
    high.sortingOrder = -5;
    EXPECT_EQ(topName(centre), "A");

    // Later siblings draw on top, and so take the hit first.
    gg::UiRect& s1 = box(low.object(), "S1", vec2(300, 0));
    box(low.object(), "S2", vec2(320, 0));
    // The point is 10 units right of S1's centre and 10 left of S2's, so both contain it and only
    // their order decides.
    EXPECT_EQ(topName(vec2(540 + 310, 960)), "S2");
    s1.object().setSiblingIndex(low.object().childCount() - 1);
    EXPECT_EQ(topName(vec2(540 + 310, 960)), "S1");
    EXPECT_EQ(topName(vec2(540 + 300 - 60, 960)), "none");  // just outside S1

    // A canvas drawn through a camera lies under every screen overlay, whatever its sorting order.
    auto& cam = world.createObject("Camera").addComponent<gg::testing::TestCamera>();
    gg::Canvas& far = canvas("Far", 1000);
    far.renderMode = gg::CanvasRenderMode::ScreenCamera;
    far.camera = &cam;
    far.planeDistance = 5;
    box(far.object(), "C", vec2(0));
    EXPECT_EQ(topName(centre), "A");
    // With both overlays hidden the camera canvas takes the hit, which shows that it was reachable
    // before and merely lay underneath.
    low.object().setActive(false);
    high.object().setActive(false);
    EXPECT_EQ(topName(centre), "C");
    // Canvases on inactive objects are left out of the list.
    EXPECT_EQ(ui().canvases(), std::vector<gg::Canvas*>{&far});
}

TEST_F(HitTestTest, HiddenObjectsNonTargetsAndGroupControlsDecideWhatTakesTheHit) {
    struct Scene {
        gg::Canvas* topCanvas;
        gg::SceneObject* holder;  // a rectangle without a graphic, between the canvas and Top
        gg::SceneObject* top;
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        const char* expected;
    };
    // Finds the existing group or adds one, so a case may call it twice on the same object and
    // change the same group.
    auto group = [](gg::SceneObject* o) -> gg::UiGroup& { return o->getOrAddComponent<gg::UiGroup>(); };
    // Of the group settings, only blocksHits lets a hit fall through. A group that is not
    // interactable or is fully transparent still takes it, so it covers what lies below.
    const Case cases[] = {
        {"unchanged", [](Scene&) {}, "Top"},
        {"hidden", [](Scene& s) { s.top->setActive(false); }, "Under"},
        {"hidden parent", [](Scene& s) { s.holder->setActive(false); }, "Under"},
        {"not a raycast target", [](Scene& s) { s.top->getComponent<gg::UiImage>()->raycastTarget = false; },
         "Under"},
        {"graphic disabled", [](Scene& s) { s.top->getComponent<gg::UiImage>()->setEnabled(false); },
         "Under"},
        {"canvas disabled", [](Scene& s) { s.topCanvas->setEnabled(false); }, "Under"},
        {"group lets hits through", [&](Scene& s) { group(s.holder).blocksHits = false; }, "Under"},
        {"group not interactable", [&](Scene& s) { group(s.holder).interactable = false; }, "Top"},
        {"group fully transparent", [&](Scene& s) { group(s.holder).alpha = 0; }, "Top"},
        {"group above both canvases",
         [&](Scene& s) { group(s.topCanvas->object().parent()).blocksHits = false; }, "none"},
        {"non-blocking group disabled",
         [&](Scene& s) {
             group(s.holder).blocksHits = false;
             // Disabling the group cancels the blocksHits setting made just before, so Top takes
             // the hit again.
             group(s.holder).setEnabled(false);
         },
         "Top"},
        {"child ignores the parent groups",
         [&](Scene& s) {
             group(s.holder).blocksHits = false;
             // Top's own group still blocks hits and stops the search upwards, so the holder's
             // setting no longer reaches it.
             group(s.top).ignoreParentGroups = true;
         },
         "Top"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A common parent for both canvases: one case puts a group on it to affect both, and
        // destroying it removes the whole case, so the next starts empty.
        gg::SceneObject& stage = world.createObject("Stage");
        box(canvas("Low", 0, &stage).object(), "Under", vec2(0));
        gg::Canvas& high = canvas("High", 1, &stage);
        gg::UiRect& holder =
            element(high.object(), "Holder", vec2(0), vec2(1), vec2(0.5f), vec2(0), vec2(0), false);
        Scene s{&high, &holder.object(), &box(holder.object(), "Top", vec2(0)).object()};
        k.change(s);
        EXPECT_EQ(topName(centre), k.expected);
        world.destroyNow(stage);
    }
}

// A ring: its mesh is the band between two circles, and only the band takes hits.
class Ring : public gg::UiGraphic {
public:
    float inner = 30, outer = 50;
    int segments = 16;
    // Adds two vertices per step round the circle, the inner one at index 2k and the outer one at
    // 2k + 1. Each segment joins its pair to the next pair with two triangles.
    void buildMesh(gg::UiMeshBuilder& b) override {
        b.clear();
        const float step = 2 * glm::pi<float>() / segments;
        for (int k = 0; k < segments; ++k) {
            const vec2 dir(std::cos(k * step), std::sin(k * step));
            b.addVertex(dir * inner, color, vec2(0));
            b.addVertex(dir * outer, color, vec2(1));
        }
        for (int k = 0; k < segments; ++k) {
            // The modulo closes the ring: with 16 segments the last one, k = 15, joins vertices 30
            // and 31 to 0 and 1.
            const int v = 2 * k, next = 2 * ((k + 1) % segments);
            // The two triangles share the diagonal from v to next + 1 and run in the same
            // direction round the band.
            b.addTriangle(v + 1, v, next + 1);
            b.addTriangle(v, next, next + 1);
        }
    }
    bool hitTest(vec2 screenPoint, const gg::ViewCamera* camera) const override {
        const auto local = uiRect().screenToLocal(screenPoint, camera);
        // A point that cannot be mapped onto the rectangle gets -1, which is below any inner
        // radius of zero or more and so counts as a miss.
        const float r = local ? glm::length(*local) : -1;
        return r >= inner && r <= outer;
    }
};

TEST_F(HitTestTest, ACustomHitTestAndMeshMakeARing) {
    gg::Canvas& c = canvas("[UI]");
    box(c.object(), "Under", vec2(0), 300);
    // The rectangle is 100 wide with its pivot in the middle, so the outer radius of 50 just
    // touches its sides and distances are measured from the centre.
    gg::UiRect& r =
        element(c.object(), "RingObj", vec2(0.5f), vec2(0.5f), vec2(0.5f), vec2(100), vec2(0), false);
    r.object().addComponent<Ring>();
    EXPECT_EQ(topName(centre), "Under");                  // the hole
    EXPECT_EQ(topName(centre + vec2(40, 0)), "RingObj");  // the band
    EXPECT_EQ(topName(centre + vec2(0, -35)), "RingObj");
    // (45, 45) is about 63.6 from the centre, beyond the outer radius of 50, though each
    // coordinate is within the rectangle's 50.
    EXPECT_EQ(topName(centre + vec2(45, 45)), "Under");  // inside the rectangle, outside the ring
    EXPECT_EQ(topName(centre + vec2(55, 0)), "Under");   // the hook is asked only inside the rectangle

    // Builds the list directly, without a frame, and brings the ring's mesh up to date on the way.
    const gg::UiDrawList& list = ui().buildDrawList();
    ASSERT_EQ(list.canvases.size(), 1u);
    const gg::UiDrawItem* item = nullptr;
    for (auto& i : list.canvases[0].items)
        if (i.object == &r.object()) item = &i;
    ASSERT_TRUE(item);
    ASSERT_EQ(item->mesh->vertices.size(), 32u);
    EXPECT_EQ(item->mesh->indices.size(), 16u * 2 * 3);
    // Vertex 3 is 2 * 1 + 1, the outer point of step 1, at an angle of 2 pi / 16 = pi / 8.
    const float a = glm::pi<float>() / 8;  // vertex 3: the outer rim, one segment round
    EXPECT_NEAR(glm::distance(item->mesh->vertices[3].position, vec3(std::cos(a), std::sin(a), 0) * 50.0f), 0,
                1e-4f);
    EXPECT_EQ(item->texture, gg::Texture::white());  // no picture

    // A hook that names a vertex it never added is drawn empty, with an error that says where.
    struct Broken : Ring {
        void buildMesh(gg::UiMeshBuilder& b) override {
            // With one vertex added, 0 is the only valid index; the triangle's 1 is the first bad
            // one, and the error names it as "vertex 1 of 1".
            b.addVertex(vec2(0), color, vec2(0));
            b.addTriangle(0, 1, 2);
        }
    };
    auto& broken = box(c.object(), "Broken", vec2(0)).object().addComponent<Broken>();
    // Has to exist before the list is built, because the error is logged during the build.
    gg::LogCapture log;
    ui().buildDrawList();
    EXPECT_TRUE(broken.mesh()->vertices.empty());
    ASSERT_EQ(log.texts(gg::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.texts(gg::LogLevel::Error)[0].find("'[UI]/Broken': mesh names vertex 1 of 1"),
              std::string::npos);
}

}  // namespace
