// What a shop item view shows and plays when the player taps it: a refused tap (coins short) shakes
// the view with a short sound; a purchase plays the upgrade sound and bursts stars from the view;
// a video item without a video service says so in a toast. Only looks and sounds: the item's
// record is the shop's business.
#pragma once
#include "platform/core/scene_object.h"

namespace gg::Zub {

inline constexpr int kRefusedSfx = 2;   // "Bad" in the sound list
inline constexpr int kPurchaseSfx = 4;  // "Upgrade"
inline constexpr int kBurstStars = 8;

void RefuseTap(SceneObject& view);
void CelebratePurchase(SceneObject& view);
void SayNoVideoService(SceneObject& view);

}  // namespace gg::Zub
