// Mesh assets: meshes stored as JSON in the resource store, loaded for fields such as
// {"mesh": {"asset": "Meshes/Carpet"}}. A file is either a primitive with its parameters,
//   {"primitive": "Torus", "radius": 1, "tubeRadius": 0.2, "segments": 24, "rings": 12,
//    "verticalColours": ["#FFE0F0", "#A0D8FF"]}
// or the arrays of a mesh (normals are computed when absent),
//   {"positions": [[x, y, z], ...], "normals": [...], "colours": ["#RRGGBB", ...], "uvs": [[u, v], ...],
//    "indices": [0, 1, 2, ...], "blendShapes": [{"name": "Rolled", "positions": [[dx, dy, dz], ...]}]}
#pragma once
#include <string>
#include <string_view>

#include "platform/render/mesh.h"

namespace gg {

// Throws RenderError naming `path` and the entry when the text is not a usable mesh.
Mesh parseMeshAsset(std::string_view path, const std::string& text);

}  // namespace gg
