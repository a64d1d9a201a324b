// StarImage: an image element drawn as a five-pointed star filling its rectangle, tinted by its colour
// (the rate prompt's stars), cut out by the UI shader so its edges stay smooth at every size. Hits
// count over the whole rectangle, as a finger is wider than a tip.
#pragma once
#include "platform/ui/ui_image.h"

namespace gg {

class StarImage : public UiImage {
public:
    StarImage() { shape = UiShapeKind::Star; }
};

}  // namespace gg
