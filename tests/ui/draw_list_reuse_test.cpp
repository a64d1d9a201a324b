// The draw list is kept from frame to frame and only what changed is written again: each kind of
// change must show in the next frame's list exactly as a list built afresh shows it.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/media/sprite.h"
#include "platform/ui/ui_text.h"
#include "ui_fixture.h"

namespace {

using gg::vec2;

// The first difference between two draw lists, or "" when they are the same.
std::string difference(const gg::UiDrawList& a, const gg::UiDrawList& b) {
    // Checks run from coarse to fine and the first mismatch ends the search, so the returned
    // string names one cause only. Counts are compared before each loop, which is what lets an
    // index taken from a be used on b.
    if (a.screenWidth != b.screenWidth || a.screenHeight != b.screenHeight) return "screen size";
    if (a.canvases.size() != b.canvases.size()) return "canvas count";
    for (size_t c = 0; c < a.canvases.size(); ++c) {
        const gg::UiCanvasDraw &x = a.canvases[c], &y = b.canvases[c];
        const std::string where = "canvas " + std::to_string(c);
        // Objects and cameras are compared by identity, so the two lists must describe the same
        // living scene; lists from two equal scenes would differ here.
        if (x.object != y.object || x.renderMode != y.renderMode || x.sortingOrder != y.sortingOrder ||
            x.scaleFactor != y.scaleFactor || x.camera != y.camera)
            return where + " settings";
        if (x.items.size() != y.items.size()) return where + " item count";
        for (size_t i = 0; i < x.items.size(); ++i) {
            const gg::UiDrawItem &p = x.items[i], &q = y.items[i];
            const std::string item = where + " item " + std::to_string(i) + " ";
            if (p.object != q.object) return item + "object";
            // Placement, rectangles, colour and alpha are compared without a tolerance: a kept
            // item has to hold the very values a new calculation gives, not merely close ones.
            if (p.localToWorld != q.localToWorld) return item + "placement";
            if (p.rect.min != q.rect.min || p.rect.size != q.rect.size) return item + "rectangle";
            if (!(p.screenRect == q.screenRect)) return item + "screen rectangle";
            // Vertices are not looked at here. The revision stored in the item tells apart two
            // states of a mesh that was rewritten at the same address.
            if (p.mesh != q.mesh || p.revision != q.revision) return item + "mesh";
            if (p.texture != q.texture) return item + "texture";
            if (!(p.color == q.color)) return item + "colour";
            if (p.alpha != q.alpha) return item + "alpha";
            // Must come before the field comparison below, which tests only p.text and then reads
            // q.text as well.
            if (p.text.has_value() != q.text.has_value()) return item + "text presence";
            if (p.text &&
                (p.text->text != q.text->text || p.text->fontSize != q.text->fontSize ||
                 p.text->font != q.text->font || p.text->alignment != q.text->alignment ||
                 p.text->lineSpacing != q.text->lineSpacing || !(p.text->outline == q.text->outline)))
                return item + "text";
        }
    }
    return "";
}

// A graphic whose texture is picked when drawn, without a rebuild.
class PickedTexture : public gg::UiGraphic {
public:
    // Assigning this field tells nobody about the change, so the list shows a new picture only if
    // mainTexture() is asked again for each frame.
    std::shared_ptr<const gg::Texture> picture = gg::Texture::white();
    std::shared_ptr<const gg::Texture> mainTexture() const override { return picture; }
};

// Two canvases; the first holds a panel (with a group control) with an image and a label, and a
// hidden box; the second one box.
struct Scene : gg::testing::UiWorld {
    // Members are initialised in the order they are declared, and each one builds on those above
    // it: canvases, then the panel, then its children. Moving a line up past its parent would use
    // a reference that is not yet bound. The UiWorld base is complete before the first of them.
    gg::Canvas& main = canvas("[UI]");
    gg::Canvas& second = canvas("Second", 1);
    gg::UiRect& panel = box(main.object(), "Panel", vec2(0), 400);
    gg::UiGroup& group = panel.object().addComponent<gg::UiGroup>();
    gg::UiRect& leaf = box(panel.object(), "Leaf", vec2(50, 0), 100);
    gg::UiImage& leafImage = *leaf.object().getComponent<gg::UiImage>();
    // The last argument leaves out the UiImage, so the UiText added next is the graphic the helper
    // did not already supply.
    gg::UiRect& labelRect =
        element(panel.object(), "Label", vec2(0), vec2(1), vec2(0.5f), vec2(-20), vec2(0), false);
    gg::UiText& label = labelRect.object().addComponent<gg::UiText>();
    gg::UiRect& hidden = box(panel.object(), "Hidden", vec2(-50, 0), 80);
    gg::UiRect& other = box(second.object(), "Other", vec2(0, 300), 120);
    PickedTexture& picked =
        element(second.object(), "Picked", vec2(0.5f), vec2(0.5f), vec2(0.5f), vec2(50), vec2(0, -300), false)
            .object()
            .addComponent<PickedTexture>();
    Scene() {
        // UiWorld starts at 1080 x 1920, the same size the "screen size" case sets. Starting from
        // 720 x 1600 makes that case a real change.
        setScreen(720, 1600);
        label.text = "A";
        hidden.object().setActive(false);
    }
};

// One row of the table: the name labels failures, and apply makes a single change to a scene that
// has already been drawn.
struct Change {
    const char* name;
    std::function<void(Scene&)> apply;
};

TEST(DrawListReuse, EachKindOfChangeShowsInTheNextFrameAsInAFreshList) {
    // Some rows assign fields directly and others go through setters, and both routes must be
    // noticed; the label's text is changed each way. Starting values matter, since a row that
    // changes nothing fails. Leaf is child 0 of Panel, before Label and Hidden, so sibling index 2
    // moves it past the visible Label. Second has sorting order 1, so -1 takes it from above the
    // main canvas's 0 to below it. "marked for rebuild" alters no visible value and shows only
    // through the mesh comparison.
    const std::vector<Change> changes = {
        {"anchors", [](Scene& s) { s.leaf.anchorMin = s.leaf.anchorMax = vec2(1); }},
        {"size", [](Scene& s) { s.leaf.sizeDelta = vec2(150); }},
        {"pivot", [](Scene& s) { s.leaf.pivot = vec2(0); }},
        {"anchored position",
         [](Scene& s) {
             s.leaf.setAnchoredPosition({-30, 20});
         }},
        {"world position",
         [](Scene& s) {
             s.leaf.object().setPosition({100, 200, 0});
         }},
        {"parent moved",
         [](Scene& s) {
             s.panel.setAnchoredPosition({10, -10});
         }},
        {"parent turned",
         [](Scene& s) {
             s.panel.object().setLocalEulerAngles({0, 0, 30});
         }},
        {"parent resized", [](Scene& s) { s.panel.sizeDelta = vec2(300); }},
        {"new parent", [](Scene& s) { s.leaf.object().setParent(&s.other.object(), false); }},
        {"deactivated", [](Scene& s) { s.leaf.object().setActive(false); }},
        {"activated", [](Scene& s) { s.hidden.object().setActive(true); }},
        {"sibling order", [](Scene& s) { s.leaf.object().setSiblingIndex(2); }},
        {"screen size", [](Scene& s) { s.setScreen(1080, 1920); }},
        {"canvas scale", [](Scene& s) { s.main.matchWidthOrHeight = 1; }},
        {"reference resolution", [](Scene& s) { s.main.referenceResolution = vec2(540, 960); }},
        {"sorting order", [](Scene& s) { s.second.sortingOrder = -1; }},
        {"canvas hidden", [](Scene& s) { s.second.object().setActive(false); }},
        {"text set", [](Scene& s) { s.label.setText("B"); }},
        {"text written", [](Scene& s) { s.label.text = "C"; }},
        {"font size", [](Scene& s) { s.label.fontSize = 60; }},
        {"text alignment", [](Scene& s) { s.label.alignment = gg::TextAlign::LowerRight; }},
        {"colour",
         [](Scene& s) {
             s.leafImage.color = {1, 0, 0, 1};
         }},
        {"group alpha", [](Scene& s) { s.group.alpha = 0.5f; }},
        {"group alpha zero", [](Scene& s) { s.group.alpha = 0; }},
        {"graphic disabled", [](Scene& s) { s.leafImage.setEnabled(false); }},
        {"sprite",
         [](Scene& s) {
             auto tex = std::make_shared<gg::Texture>(2, 2);
             s.leafImage.sprite = std::make_shared<gg::Sprite>(gg::Sprite::fromTexture(tex));
         }},
        {"texture picked", [](Scene& s) { s.picked.picture = std::make_shared<gg::Texture>(2, 2); }},
        {"marked for rebuild", [](Scene& s) { s.leafImage.markMeshDirty(); }},
    };
    // Each row gets its own Scene, so changes never add up and a failure belongs to the row named
    // in the trace.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Scene s;
        s.frame();
        s.frame();
        // Taken by value, because the next frame updates the kept list in place; a reference would
        // compare the new list with itself.
        const gg::UiDrawList before = s.ui().drawList();
        const uint64_t revision = s.ui().drawListRevision();
        change.apply(s);
        s.frame();
        const gg::UiDrawList after = s.ui().drawList();
        // The revision and the contents are checked separately: a changed list with an old
        // revision would look unchanged to a reader that goes by the number alone.
        EXPECT_GT(s.ui().drawListRevision(), revision) << "the list changed";
        EXPECT_NE(difference(before, after), "") << "the change shows";
        // No frame runs between forgetting and building, so both lists describe the same moment.
        // Since meshes are compared by address and revision, this also requires that dropping the
        // list leaves the meshes themselves alone.
        s.ui().forgetDrawList();
        const gg::UiDrawList& fresh = s.ui().buildDrawList();
        EXPECT_EQ(difference(after, fresh), "") << "the kept list is what a fresh one would be";
        // The meshes were built for the rectangles the layout found.
        for (auto& c : after.canvases)
            for (auto& i : c.items) {
                // The comparison above cannot notice a mesh left over from an old size, because
                // the kept and the fresh list would both point at it. Measuring the vertices
                // against the rectangle does. Text items and empty meshes are passed over.
                if (i.text || i.mesh->vertices.empty()) continue;
                // The bounds start inverted, so the first vertex replaces both corners and every
                // later one can only widen them.
                vec2 lo(1e9f), hi(-1e9f);
                for (auto& v : i.mesh->vertices) {
                    lo = glm::min(lo, vec2(v.position));
                    hi = glm::max(hi, vec2(v.position));
                }
                EXPECT_EQ(lo, i.rect.min) << i.object->name();
                EXPECT_EQ(hi, i.rect.max()) << i.object->name();
            }
    }
}

// Pointers into the list are held across two frames and read again afterwards. That works only
// while the items stay where they are, so a list that is cleared and refilled on a quiet frame
// breaks what this test relies on.
TEST(DrawListReuse, AnUnchangedFrameKeepsTheItemsAsTheyWere) {
    Scene s;
    s.frame();
    const uint64_t revision = s.ui().drawListRevision();
    const gg::UiDrawItem* labelItem = nullptr;
    for (auto& i : s.ui().drawList().canvases[0].items)
        if (i.object == &s.labelRect.object()) labelItem = &i;
    ASSERT_TRUE(labelItem && labelItem->text);
    const char* textBytes = labelItem->text->text.data();
    s.frame();
    s.frame();
    EXPECT_EQ(s.ui().drawListRevision(), revision);
    EXPECT_EQ(labelItem->text->text.data(), textBytes) << "the text was not copied again";
    EXPECT_EQ(s.ui().lastRebuildCount(), 0);
}

// Nothing in the canvas changes here, only the camera's object, so watching the UI elements alone
// would leave the screen rectangles stale. With the camera at the origin the canvas is 500 deep:
// half the view is 500 * tan(30°) = 288.7 high and 288.7 * 1080 / 1920 = 162.4 wide. Moving the
// camera 50 to the right therefore shifts a point at that depth by 50 / 162.4 * 540, about 166
// pixels to the left.
TEST(DrawListReuse, ScreenRectanglesFollowACameraThatMovesOnItsOwn) {
    gg::testing::UiWorld w;
    gg::SceneObject& camObj = w.world.createObject("Camera");
    auto& cam = camObj.addComponent<gg::testing::TestCamera>();
    gg::Canvas& c = w.canvas("[UI]");
    c.renderMode = gg::CanvasRenderMode::WorldSpace;
    c.camera = gg::Ref<gg::ViewCamera>(&cam);
    c.object().getOrAddComponent<gg::UiRect>().sizeDelta = vec2(400);
    c.object().setPosition({0, 0, -500});
    w.box(c.object(), "Box", vec2(0), 100);
    w.frame();
    const gg::Rect before = w.ui().drawList().canvases.at(0).items.at(0).screenRect;
    camObj.setPosition({50, 0, 0});
    w.frame();
    const gg::UiDrawList after = w.ui().drawList();
    // This shows only that the rectangle moved; the comparison with a fresh list below shows that
    // it moved to the right place.
    EXPECT_FALSE(after.canvases.at(0).items.at(0).screenRect == before);
    w.ui().forgetDrawList();
    EXPECT_EQ(difference(after, w.ui().buildDrawList()), "");
}

}  // namespace
