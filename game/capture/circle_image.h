// CircleImage: a UI image drawn as a filled disc or a ring of `thickness` around the element's pivot,
// built from `segements` slices of which the fraction fillPercent is drawn, with the picture mapped
// across the element's rectangle. Only points inside the built shape take hits (ring: between the
// rims). The outer radius is the element's width times its pivot's x.
#pragma once
#include <vector>

#include "game/capture/base_image.h"
#include "game/framework/game_namespace.h"

namespace gallop {

class CircleImage : public BaseImage {
public:
    float fillPercent = 1.0f;
    bool fill = true;
    float thickness = 5.0f;  // kept between 0 and half the element's width
    int32_t segements = 30;
    static constexpr int kMaxSlices = 1 << 16;
    std::vector<vec3> innerVertices;   // inner rim of the last built ring, empty for a disc
    std::vector<vec3> outterVertices;  // outer rim of the last built shape

    // Clamps thickness.
    void everyFrame() override;
    // Disc: the centre, then rim vertices k = 0..n-1 at angle k * 2 pi / segements counter-clockwise
    // from +x, triangles (k, 0, k + 1), closed by (n, 0, 1) when fillPercent is exactly 1. Ring: inner
    // vertex 2k and outer vertex 2k + 1 at each angle, two triangles per slice, closed likewise. No
    // shape when fewer than one slice is built.
    void buildMesh(UiMeshBuilder& builder) override;
    // Without a picture every point inside the rectangle hits; with one, Contains decides.
    bool hitTest(vec2 screenPoint, const ViewCamera* eventCamera) const override;

    // Odd-even test over both rims, so a ring's hole does not hit.
    static bool Contains(vec2 p, const std::vector<vec3>& outterVertices,
                         const std::vector<vec3>& innerVertices);
    // Adds the edges of the closed polygon `vertices` that a ray from p towards +x crosses.
    static void RayCrossing(vec2 p, const std::vector<vec3>& vertices, int& crossNumber);

protected:
    bool contentChanged() const override;
    void rememberContent() override;

private:
    struct Shape {
        float fillPercent, thickness;
        int32_t segements;
        bool fill;
        const Sprite* picture;
        bool operator==(const Shape&) const = default;
    };
    Shape shape() const { return {fillPercent, thickness, segements, fill, overrideSprite().get()}; }
    Shape built_{};
};

}  // namespace gallop
