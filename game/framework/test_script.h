// TestScript: the framework's developer sample of the XML write helpers. Before its first frame it
// rebuilds the "Weapons" element of the text asset `xmltext` with 163 "Weapon" entries and saves the
// document as "Weapon.xml" in the persistent data folder.
#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"

namespace gg {

class TestScript : public Behaviour {
public:
    static constexpr int kWeaponCount = 163;

    void beforeFirstFrame() override;

    TextAsset xmltext;
};

}  // namespace gg
