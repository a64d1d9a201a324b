/*
 * Checks generated meshes, the mesh data rules, loading from text assets and the component that
 * draws them. The primitive and ribbon meshes pass through one shared surface check, and each test
 * adds its own counts, sizes or error text. The display tests change fields on live components and
 * compare the shared pointers drawnMesh() hands back: equal pointers mean a mesh was reused, and
 * expired weak pointers that its last user let it go.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/log.h"
#include "platform/render/mesh_asset.h"
#include "platform/render/mesh_display.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/render_error.h"
#include "render_test_support.h"

namespace {

using gg::Mesh;
using gg::vec3;

// Every triangle winds counter-clockwise about the outward side its vertex normals give, and every
// normal has unit length.
void expectConsistentSurface(const Mesh& m, const std::string& what) {
    // The loops below use the indices without bounds checks, so an invalid mesh has to stop here.
    // A failed ASSERT only returns from this helper; the calling test carries on.
    ASSERT_NO_THROW(m.validate(what));
    ASSERT_EQ(m.normals.size(), m.vertexCount()) << what;
    ASSERT_EQ(m.uvs.size(), m.vertexCount()) << what;
    for (const vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << what;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                   c = m.positions[m.indices[t + 2]];
        // The length is twice the triangle's area, so zero means corners that coincide or lie on
        // one line. Swapping two indices flips the direction.
        const vec3 face = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(face), 0.0f) << what << ": degenerate triangle " << t / 3;
        // The sum is not normalised because only the sign of the dot product counts.
        const vec3 n = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        ASSERT_GT(glm::dot(face, n), 0.0f) << what << ": triangle " << t / 3 << " faces inwards";
    }
}

struct PrimitiveCase {
    const char* name;
    std::function<Mesh()> make;
    size_t vertices, triangles;
    vec3 size;
    bool convex;  // every normal points away from the centre
};

TEST(MeshPrimitives, CountsSizesAndNormals) {
    // The sphere's counts fit a grid of 8 segments by 6 rings with a repeated seam column: 9 x 7 =
    // 63 vertices, and 8 x 6 x 2 = 96 triangles less 16 at the poles = 80. The torus has no poles:
    // 13 x 9 = 117 vertices, 12 x 8 x 2 = 192 triangles, and a width of 2 x (1 + 0.25) = 2.5.
    const PrimitiveCase cases[] = {
        {"box",
         [] {
             return gg::makeBox({2, 1, 3});
         },
         24,
         12,
         {2, 1, 3},
         true},
        {"plane",
         [] {
             return gg::makePlane({4, 2}, 3);
         },
         16,
         18,
         {4, 0, 2},
         false},
        {"sphere", [] { return gg::makeSphere(0.5f, 8, 6); }, 63, 80, {1, 1, 1}, true},
        {"capsule", [] { return gg::makeCapsule(0.5f, 3, 8, 4); }, 90, 128, {1, 3, 1}, true},
        {"cylinder", [] { return gg::makeCylinder(1, 2, 12); }, 54, 48, {2, 2, 2}, true},
        {"cone", [] { return gg::makeCone(1, 2, 12); }, 40, 24, {2, 2, 2}, true},
        {"torus", [] { return gg::makeTorus(1, 0.25f, 12, 8); }, 117, 192, {2.5f, 0.5f, 2.5f}, false},
    };
    for (const auto& c : cases) {
        const Mesh m = c.make();
        EXPECT_EQ(m.vertexCount(), c.vertices) << c.name;
        EXPECT_EQ(m.triangleCount(), c.triangles) << c.name;
        expectConsistentSurface(m, c.name);
        EXPECT_NEAR(glm::distance(m.bounds().size(), c.size), 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(glm::length(m.bounds().center()), 0.0f, 1e-4f) << c.name;
        // Measuring from the origin works because the bounds were just checked to be centred
        // there. The torus is left out since its inner side faces the centre: at (0.75, 0, 0) the
        // normal is (-1, 0, 0) and the product -0.75.
        if (c.convex) {
            for (size_t i = 0; i < m.vertexCount(); ++i)
                ASSERT_GE(glm::dot(m.normals[i], m.positions[i]), 0.0f) << c.name << " vertex " << i;
        }
    }
    // The torus's normals point away from the ring's centre line.
    const Mesh torus = gg::makeTorus(1, 0.25f, 12, 8);
    for (size_t i = 0; i < torus.vertexCount(); ++i) {
        const vec3 p = torus.positions[i];
        // The centre line has radius 1, so normalising the horizontal part lands on it. For (0.75,
        // 0, 0) that is (1, 0, 0), and 0.25 times the normal (-1, 0, 0) leads back to the point.
        const vec3 ring = glm::normalize(vec3(p.x, 0, p.z));
        EXPECT_NEAR(glm::distance(ring + 0.25f * torus.normals[i], p), 0.0f, 1e-4f);
    }
}

TEST(MeshPrimitives, RibbonFollowsTheTrackAndFacesUp) {
    // A track going along +z, then bending towards +x; left is on the left looking along it.
    const std::vector<vec3> left{{-1, 0, 0}, {-1, 0, 4}, {1, 0, 8}};
    const std::vector<vec3> right{{1, 0, 0}, {1, 0, 4}, {3, 0, 7}};
    const Mesh m = gg::makeRibbon(left, right, 2.0f);
    EXPECT_EQ(m.vertexCount(), 6u);
    EXPECT_EQ(m.triangleCount(), 4u);
    expectConsistentSurface(m, "ribbon");
    for (const vec3& n : m.normals) EXPECT_GT(n.y, 0.9f);
    EXPECT_FLOAT_EQ(m.uvs[0].x, 0.0f);
    EXPECT_FLOAT_EQ(m.uvs[1].x, 1.0f);
    EXPECT_FLOAT_EQ(m.uvs[2].y, 2.0f);  // 4 units along, v scale 2

    // One point a side leaves no stretch to fill, and sides of 3 and 2 points cannot be paired.
    EXPECT_THROW(gg::makeRibbon(std::span(left).first(1), std::span(right).first(1)), gg::RenderError);
    EXPECT_THROW(gg::makeRibbon(left, std::span(right).first(2)), gg::RenderError);
}

TEST(MeshPrimitives, UnusableParametersNameThePrimitive) {
    const std::pair<std::function<Mesh()>, const char*> bad[] = {
        {[] { return gg::makeSphere(0, 8, 6); }, "Sphere: radius"},
        {[] { return gg::makeSphere(1, 2, 6); }, "Sphere: segments"},
        {[] {
             return gg::makeBox({1, -1, 1});
         },
         "Box: height"},
        {[] { return gg::makeTorus(1, 0.2f, 12, 2); }, "Torus: sides"},
        {[] { return gg::makeCone(1, 0, 8); }, "Cone: height"},
    };
    for (const auto& [make, message] : bad) {
        // EXPECT_THROW would check just the type. Catching by hand lets the text be searched for
        // the primitive and parameter, whatever wording follows them.
        try {
            make();
            ADD_FAILURE() << "no error for " << message;
        } catch (const gg::RenderError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(MeshModel, FlatShadingFacetsAndKeepsBlendShapes) {
    Mesh m = gg::makeSphere(1, 6, 4);
    // A blend shape needs one offset per vertex, here 7 x 5 = 35. Flat shading has to expand the
    // offsets along with the vertices: 36 triangles give 108 of each.
    m.blendShapes.push_back({"Up", std::vector<vec3>(m.vertexCount(), vec3(0, 1, 0)), {}});
    const Mesh flat = gg::flatShaded(m);
    EXPECT_EQ(flat.vertexCount(), 3 * m.triangleCount());
    EXPECT_EQ(flat.triangleCount(), m.triangleCount());
    ASSERT_EQ(flat.blendShapes.size(), 1u);
    EXPECT_EQ(flat.blendShapes[0].positionOffsets.size(), flat.vertexCount());
    EXPECT_NO_THROW(flat.validate("flat"));
    for (size_t t = 0; t < flat.indices.size(); t += 3)
        EXPECT_EQ(flat.normals[flat.indices[t]], flat.normals[flat.indices[t + 2]]);

    // Each defect starts from a new copy of m, so an error has one cause: 109 indices do not
    // divide by three, 999 lies beyond the 35 vertices, and 34 offsets are one short.
    Mesh broken = m;
    broken.indices.push_back(0);
    EXPECT_THROW(broken.validate("broken"), gg::RenderError);
    broken = m;
    broken.indices[5] = 999;
    EXPECT_THROW(broken.validate("broken"), gg::RenderError);
    broken = m;
    broken.blendShapes[0].positionOffsets.pop_back();
    EXPECT_THROW(broken.validate("broken"), gg::RenderError);
}

TEST(MeshModel, AssetsFromTheResourceStore) {
    gg::testing::RenderWorld rw;
    gg::testing::TextAssets assets;
    rw.world.setAssets(&assets);
    // No normals are given, so they must come from the winding. For triangle 0, 2, 1 the cross
    // product of (1, 0, 1) and (1, 0, 0) is (0, 1, 0), which is up; the order 0, 1, 2 would give
    // down.
    assets.texts["Meshes/Quad"] =
        R"({"positions": [[0,0,0],[1,0,0],[1,0,1],[0,0,1]], "indices": [0,2,1, 0,3,2],
        "colours": ["#FF0000", "#00FF00", "#0000FF", "#FFFFFF"],
        "blendShapes": [{"name": "Lift", "positions": [[0,1,0],[0,1,0],[0,1,0],[0,1,0]]}]})";
    assets.texts["Meshes/Ring"] = R"({"primitive": "Torus", "radius": 2, "segments": 6, "rings": 4,
        "verticalColours": ["#000000", "#FFFFFF"]})";
    assets.texts["Meshes/BadIndex"] = R"({"positions": [[0,0,0]], "indices": [0, 0, "x"]})";
    assets.texts["Meshes/BadPrimitive"] = R"({"primitive": "Sphere", "radius": -1})";
    assets.texts["Prefabs/Prop"] = R"({"name": "Prop", "components": [{"type": "MeshDisplay", "fields": {
        "mesh": {"asset": "Meshes/Quad"}, "shading": "Unlit", "colour": "#808080"}}]})";

    auto& prop = rw.world.instantiate("Prefabs/Prop");
    auto* display = prop.getComponent<gg::MeshDisplay>();
    ASSERT_TRUE(display && display->mesh);
    EXPECT_EQ(display->shading, gg::Shading::Unlit);
    EXPECT_EQ(display->mesh->triangleCount(), 2u);
    EXPECT_EQ(display->mesh->findBlendShape("Lift"), 0);
    for (const vec3& n : display->mesh->normals) EXPECT_NEAR(n.y, 1.0f, 1e-5f);  // computed, facing up

    // static_pointer_cast checks nothing at run time, so the typeid asked for and the type cast to
    // must agree.
    auto ring = std::static_pointer_cast<Mesh>(rw.world.loadAsset(typeid(Mesh), "Meshes/Ring"));
    EXPECT_EQ(ring->vertexCount(), 35u);
    EXPECT_EQ(ring->colours.size(), ring->vertexCount());

    // The asset's path comes before the cause, so the sphere generator's own complaint reappears
    // behind it. Array positions count from 0, which makes the string indices[2].
    const std::pair<const char*, const char*> failures[] = {
        {"Meshes/BadIndex", "Mesh 'Meshes/BadIndex': indices[2]: expected a number"},
        {"Meshes/BadPrimitive", "Mesh 'Meshes/BadPrimitive': Sphere: radius must be above 0"},
    };
    for (const auto& [path, message] : failures) {
        try {
            rw.world.loadAsset(typeid(Mesh), path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const gg::RenderError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(MeshDisplayTest, PrimitiveFromFieldsRebuildsWhenTheyChange) {
    gg::testing::RenderWorld rw;
    auto& display = rw.world.createObject("Ball").addComponent<gg::MeshDisplay>();
    EXPECT_EQ(display.drawnMesh(), nullptr);
    display.primitive = gg::PrimitiveShape::Sphere;
    display.segments = 8;
    display.rings = 6;
    auto first = display.drawnMesh();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->triangleCount(), 80u);
    EXPECT_EQ(display.drawnMesh(), first);  // built once
    display.shading = gg::Shading::Flat;
    EXPECT_EQ(display.drawnMesh()->vertexCount(), 240u);
    display.shading = gg::Shading::Lit;
    display.segments = 2;  // no shape: logged once, nothing drawn
    // The capture must exist before the failing build. Two requests with unchanged fields may log
    // only one error, so a failed build has to be remembered as a finished one is.
    gg::LogCapture log;
    EXPECT_EQ(display.drawnMesh(), nullptr);
    EXPECT_EQ(display.drawnMesh(), nullptr);
    ASSERT_EQ(log.texts(gg::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.texts()[0].find("MeshDisplay on 'Ball': Sphere: segments"), std::string::npos);
    // The fields still ask for a sphere of 2 segments, yet a mesh that was set wins. Under Lit
    // shading it is handed out itself, not a copy.
    auto own = std::make_shared<const Mesh>(gg::makeBox());
    display.setMesh(own);
    EXPECT_EQ(display.drawnMesh(), own);
}

TEST(MeshDisplayTest, DisplaysOfOneRecipeShareOneMeshUntilTheLastGoes) {
    gg::testing::RenderWorld rw;
    // The reference return type is spelled out because a lambda would otherwise deduce a value and
    // copy the component.
    auto display = [&](gg::PrimitiveShape shape, float radius, gg::Shading shading,
                       std::shared_ptr<const Mesh> mesh = nullptr) -> gg::MeshDisplay& {
        auto& d = rw.world.createObject("Prop").addComponent<gg::MeshDisplay>();
        d.primitive = shape;
        d.radius = radius;
        d.shading = shading;
        d.mesh = std::move(mesh);
        return d;
    };
    auto& a = display(gg::PrimitiveShape::Sphere, 0.37f, gg::Shading::Lit);
    auto& b = display(gg::PrimitiveShape::Sphere, 0.37f, gg::Shading::Lit);
    auto& c = display(gg::PrimitiveShape::Sphere, 0.38f, gg::Shading::Lit);
    auto& d = display(gg::PrimitiveShape::Sphere, 0.37f, gg::Shading::Flat);
    auto asset = std::make_shared<const Mesh>(gg::makeBox());
    auto& e = display(gg::PrimitiveShape::None, 0.5f, gg::Shading::Flat, asset);
    auto& f = display(gg::PrimitiveShape::None, 0.5f, gg::Shading::Flat, asset);
    EXPECT_EQ(a.drawnMesh(), b.drawnMesh());
    EXPECT_NE(a.drawnMesh(), c.drawnMesh()) << "another radius";
    EXPECT_NE(a.drawnMesh(), d.drawnMesh()) << "faceted";
    EXPECT_EQ(d.drawnMesh()->vertexCount(), 3 * d.drawnMesh()->triangleCount());
    EXPECT_EQ(e.drawnMesh(), f.drawnMesh()) << "one faceted copy of one mesh";
    EXPECT_NE(e.drawnMesh(), asset);

    // When the props go, so do their meshes: nothing keeps them alive for the next level.
    std::weak_ptr<const Mesh> sphere = a.drawnMesh(), faceted = e.drawnMesh();
    // Nothing else in this test holds the drawn meshes now. All six displays must go, since b and
    // f share what a and e drew, and the references must not be used afterwards. The local asset
    // lives on, but its faceted copy must not.
    for (gg::MeshDisplay* p : {&a, &b, &c, &d, &e, &f}) rw.world.destroyNow(p->object());
    EXPECT_TRUE(sphere.expired());
    EXPECT_TRUE(faceted.expired());
}

}  // namespace
