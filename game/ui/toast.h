// Toast: a short message in a rounded badge near the bottom of the screen that fades away by
// itself, for things the player should know but need not act on ("No video service").
#pragma once
#include <string>

namespace gg {

class SceneObject;

// Shows `text` over the canvas that `anyInCanvas` belongs to for `seconds` of unscaled time.
// Returns the toast's object (destroyed when it has faded). Throws when there is no canvas above.
SceneObject& ShowToast(SceneObject& anyInCanvas, const std::string& text, float seconds = 1.6f);

}  // namespace gg
