#include "game/services/star_image.h"

#include <algorithm>
#include <cmath>

#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_rect.h"

namespace gallop {

void StarImage::buildMesh(UiMeshBuilder& builder) {
    builder.clear();
    const UiLocalRect r = uiRect().rect();
    const vec2 centre = r.center();
    const float outer = std::min(r.size.x, r.size.y) * 0.5f;
    const float inner = outer * innerRatio;
    const int hub = builder.addVertex(centre, color, {0.5f, 0.5f});
    int first = -1, previous = -1;
    for (int i = 0; i < 10; ++i) {
        const float angle = glm::radians(90.0f + 36.0f * i);
        const vec2 d = (i % 2 == 0 ? outer : inner) * vec2(std::cos(angle), std::sin(angle));
        const vec2 uv = vec2(0.5f) + (outer > 0 ? d / (2 * outer) : vec2(0.0f));
        const int v = builder.addVertex(centre + d, color, uv);
        if (previous >= 0)
            builder.addTriangle(hub, previous, v);
        else
            first = v;
        previous = v;
    }
    builder.addTriangle(hub, previous, first);
}

GG_REGISTER(StarImage, UiImage, "StarImage") {
    t.field("innerRatio", &StarImage::innerRatio);
}

}  // namespace gallop
