// The shared design of the moving props on the track: a spin about the world vertical axis, a bob of
// one unit down and back, and for some a sway along the track (world z) to an end marker and back.
// Fruit and Mushroom (eaten by the runner controller) and PropMotion (which shrinks and hides itself
// when the player touches it) differ only in when they set up, their clocks and their reaction.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_handle.h"

namespace gallop {

namespace props {

constexpr float kSpinSeconds = 3.0f;
constexpr float kBobSeconds = 1.0f;
constexpr float kSwaySeconds = 2.5f;

// The spin (when `spin`) and the bob; returns the lower end of the bob.
vec3 StartSpinAndBob(SceneObject& prop, const vec3& offsetY, bool spin, bool unscaled);
// Re-parents the marker beside the prop, remembers where the prop stands, and loops it along world z
// to the marker and back (always on real time).
TweenHandle StartSway(SceneObject& prop, SceneObject& endMarker, vec3& startPos);

}  // namespace props

}  // namespace gallop
